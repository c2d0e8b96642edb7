#pragma once
// TList: a list of values (the class library's pointers: objects, nil, or
// any value a script stores), bounded by MaxListItems.
#include "platform/script/Variant.h"

#include <vector>

namespace platform::script {

class TScriptList : public TScriptObject {
public:
    std::vector<TVariant> Items;

    // Failures are EListError "List index out of bounds (n)", "List capacity
    // out of bounds (n)" and "List count out of bounds (n)".
    TVariant& At(int index);
    int Add(const TVariant& item);
    void Insert(int index, const TVariant& item);
    void Delete(int index);
    void Move(int from, int to);
    int IndexOf(const TVariant& item) const;
    // Capacity is at least the count.
    int Capacity() const;
    void SetCapacity(int capacity);
    void SetCount(int count);
    // Grows the capacity as adding to a full list does.
    void Expand();
    // Drops the nil items.
    void Pack();
    // Sorts by value: nil first, then numbers, then texts, then the rest in
    // their order.
    void Sort();

private:
    int capacity_ = 0;
};

} // namespace platform::script
