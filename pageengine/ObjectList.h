#pragma once
// An owning list of objects: removing an item or replacing it frees it, and
// freeing the list frees every item. An index outside the list raises
// core::ListError.
#include "core/ListError.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace pageengine {

template <typename T> class TObjectList {
public:
    TObjectList() = default;
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;
    virtual ~TObjectList() = default;

    int Count() const { return static_cast<int>(items_.size()); }

    // Appends the item and answers its index.
    int Add(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return Count() - 1;
    }

    T& Items(int index) const {
        Check(index);
        return *items_[static_cast<std::size_t>(index)];
    }

    // Replaces the item at index; the one replaced is freed.
    void SetItems(int index, std::unique_ptr<T> item) {
        Check(index);
        items_[static_cast<std::size_t>(index)] = std::move(item);
    }

    int IndexOf(const T* item) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }

    // Inserts before index; index may equal Count().
    void Insert(int index, std::unique_ptr<T> item) {
        if (index < 0 || index > Count())
            throw core::ListError(index);
        items_.insert(items_.begin() + index, std::move(item));
    }

    // Removes and frees the item; answers its former index, or -1 when the
    // list does not hold it (then nothing is freed).
    int Remove(const T* item) {
        const int index = IndexOf(item);
        if (index >= 0)
            items_.erase(items_.begin() + index);
        return index;
    }

    // Takes the item out of the list without freeing it.
    std::unique_ptr<T> Extract(const T* item) {
        const int index = IndexOf(item);
        if (index < 0)
            return nullptr;
        auto owned = std::move(items_[static_cast<std::size_t>(index)]);
        items_.erase(items_.begin() + index);
        return owned;
    }

    // Moves the item at `from` so that it ends at index `to`.
    void Move(int from, int to) {
        Check(from);
        Check(to);
        auto item = std::move(items_[static_cast<std::size_t>(from)]);
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, std::move(item));
    }

    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

protected:
    void Check(int index) const {
        if (index < 0 || index >= Count())
            throw core::ListError(index);
    }

private:
    std::vector<std::unique_ptr<T>> items_;
};

} // namespace pageengine
