/*
 * Keeps collections and their items in step. A collection owns its items by unique_ptr, in order,
 * and each item keeps a pointer back to its collection and an ID. Insert is the only place items
 * join: it sets the back pointer and hands out the next ID from the collection's counter. Extract
 * clears the back pointer and gives ownership back to the caller. Assigning one collection to
 * another rebuilds the target with new items and new IDs, and copies only the names.
 */
#include "platform/script/classes/ScriptCollection.h"

#include "platform/script/ScriptError.h"
#include "platform/script/classes/ClassBounds.h"

#include <algorithm>

namespace platform::script {

int TScriptCollectionItem::Index() const {
    return collection_ ? collection_->IndexOf(*this) : -1;
}

std::string TScriptCollectionItem::DisplayName(TRunContext& run) const {
    return Name.empty() ? TScriptPersistent::NamePath(run) : Name;
}

// Only Name is copied. A source that is not a collection item gives false, so AssignPersistent
// raises EConvertError.
bool TScriptCollectionItem::AssignFrom(TRunContext&, TScriptObject& source) {
    auto* item = dynamic_cast<TScriptCollectionItem*>(&source);
    if (!item)
        return false;
    Name = item->Name;
    return true;
}

// An item in a collection is named by its collection's path and its index, for example
// "TCollection[2]" for the third item.
std::string TScriptCollectionItem::NamePath(TRunContext& run) const {
    if (!collection_)
        return TScriptPersistent::NamePath(run);
    return collection_->NamePath(run) + "[" + std::to_string(Index()) + "]";
}

TScriptCollection::~TScriptCollection() {
    Clear();
}

TScriptCollectionItem& TScriptCollection::At(int index) const {
    if (index < 0 || index >= Count())
        throw TScriptFailure("List index out of bounds (" + std::to_string(index) + ")", "EListError");
    return *items_[static_cast<std::size_t>(index)];
}

TScriptCollectionItem& TScriptCollection::Add() {
    auto item = std::make_unique<TScriptCollectionItem>(itemClass_);
    TScriptCollectionItem& added = *item;
    Insert(std::move(item));
    return added;
}

void TScriptCollection::Insert(std::unique_ptr<TScriptCollectionItem> item) {
    // At the limit, the message gives the count the insert would have reached, size + 1.
    if (items_.size() >= MaxListItems)
        throw TScriptFailure("List capacity out of bounds (" + std::to_string(items_.size() + 1) + ")",
                             "EListError");
    item->collection_ = this;
    // IDs are not reused within one collection: after IDs 0, 1 and 2, removing 1 and adding again
    // gives 3.
    item->id_ = nextId_++;
    items_.push_back(std::move(item));
}

std::unique_ptr<TScriptCollectionItem> TScriptCollection::Extract(TScriptCollectionItem& item) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &item; });
    if (it == items_.end())
        return nullptr;
    std::unique_ptr<TScriptCollectionItem> taken = std::move(*it);
    items_.erase(it);
    taken->collection_ = nullptr;
    return taken;
}

void TScriptCollection::Move(int from, int to) {
    // At(from) only checks from, raising EListError before anything moves. The target is clamped,
    // so Move(0, 10) on three items puts the first item last.
    At(from);
    to = std::clamp(to, 0, Count() - 1);
    auto item = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
}

void TScriptCollection::Clear() {
    // Items are popped from the back, so they are destroyed from last to first.
    while (!items_.empty())
        items_.pop_back();
}

TScriptCollectionItem* TScriptCollection::FindItemId(int id) const {
    for (const auto& item : items_)
        if (item->id_ == id)
            return item.get();
    return nullptr;
}

int TScriptCollection::IndexOf(const TScriptCollectionItem& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item)
            return static_cast<int>(i);
    return -1;
}

bool TScriptCollection::AssignFrom(TRunContext& run, TScriptObject& source) {
    auto* other = dynamic_cast<TScriptCollection*>(&source);
    if (!other)
        return false;
    // Self-assignment returns before Clear, which would otherwise destroy the items it is about to
    // copy.
    if (other == this)
        return true;
    Clear();
    // Each copy is a new item of this collection's item class with the next ID, and only Name
    // comes over.
    for (const auto& item : other->items_)
        Add().AssignFrom(run, *item);
    return true;
}

} // namespace platform::script
