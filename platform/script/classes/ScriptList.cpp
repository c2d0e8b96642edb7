/*
 * Implements TList over the public Items vector. Each index, count and capacity is checked against
 * the vector and MaxListItems before anything changes, and failures are raised as EListError
 * through ListFailure. The capacity is only a tracked number: Insert grows it in Expand's steps
 * and SetCount raises it, while the vector grows on its own. Sort orders items by SortGroup, then
 * by value inside the numeric and text groups.
 */
#include "platform/script/classes/ScriptList.h"

#include "platform/script/ScriptError.h"
#include "platform/script/classes/ClassBounds.h"
#include "platform/script/classes/ClassSupport.h"

#include <algorithm>

namespace platform::script {
namespace {

[[noreturn]] void ListFailure(const char* what, long long value) {
    throw TScriptFailure(std::string("List ") + what + " out of bounds (" + std::to_string(value) + ")",
                         "EListError");
}

// An empty variant counts as nil, and so does a live object reference that holds no object; a dead
// object reference does not.
bool IsNil(const TVariant& item) {
    return item.Type() == TVarType::Empty ||
           (item.Type() == TVarType::Object && !item.IsDeadObject() && !item.AsObject());
}

// The group an item sorts in: nil, numbers, texts, everything else.
int SortGroup(const TVariant& item) {
    if (IsNil(item))
        return 0;
    if (item.IsNumeric() || item.Type() == TVarType::Boolean)
        return 1;
    if (item.Type() == TVarType::String)
        return 2;
    return 3;
}

bool SortsBefore(const TVariant& a, const TVariant& b) {
    const int ga = SortGroup(a);
    const int gb = SortGroup(b);
    if (ga != gb)
        return ga < gb;
    // Booleans share the numeric group, so they compare with numbers through AsFloat.
    if (ga == 1)
        return a.AsFloat() < b.AsFloat();
    if (ga == 2)
        return a.Text() < b.Text();
    // Nils compare equal to each other, and so do items of the last group, so the stable sort
    // keeps them in their existing order.
    return false;
}

} // namespace

TVariant& TScriptList::At(int index) {
    if (index < 0 || index >= static_cast<int>(Items.size()))
        ListFailure("index", index);
    return Items[static_cast<std::size_t>(index)];
}

int TScriptList::Add(const TVariant& item) {
    Insert(static_cast<int>(Items.size()), item);
    return static_cast<int>(Items.size()) - 1;
}

void TScriptList::Insert(int index, const TVariant& item) {
    if (index < 0 || index > static_cast<int>(Items.size()))
        ListFailure("index", index);
    // This is checked after the index, so a list already at MaxListItems reports the count it
    // would reach, one more than now.
    if (Items.size() >= MaxListItems)
        ListFailure("capacity", static_cast<long long>(Items.size()) + 1);
    if (static_cast<int>(Items.size()) == capacity_)
        Expand();
    Items.insert(Items.begin() + index, item);
}

void TScriptList::Delete(int index) {
    // Called only so that a bad index raises the out-of-bounds failure before anything is erased.
    At(index);
    Items.erase(Items.begin() + index);
}

void TScriptList::Move(int from, int to) {
    if (from == to)
        return;
    // Reading the item checks from, and to is checked before the removal, so both must name
    // existing items.
    const TVariant item = At(from);
    if (to < 0 || to >= static_cast<int>(Items.size()))
        ListFailure("index", to);
    Items.erase(Items.begin() + from);
    Items.insert(Items.begin() + to, item);
}

int TScriptList::IndexOf(const TVariant& item) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (SameItem(Items[i], item))
            return static_cast<int>(i);
    return -1;
}

int TScriptList::Capacity() const {
    return std::max(capacity_, static_cast<int>(Items.size()));
}

void TScriptList::SetCapacity(int capacity) {
    // The capacity can be lowered only down to the current count.
    if (capacity < static_cast<int>(Items.size()) || static_cast<std::size_t>(capacity) > MaxListItems)
        ListFailure("capacity", capacity);
    capacity_ = capacity;
}

void TScriptList::SetCount(int count) {
    if (count < 0 || static_cast<std::size_t>(count) > MaxListItems)
        ListFailure("count", count);
    // New items are nil; a shrink keeps capacity_, which this method only ever raises.
    Items.resize(static_cast<std::size_t>(count), TVariant::Nil());
    capacity_ = std::max(capacity_, count);
}

void TScriptList::Expand() {
    const int capacity = Capacity();
    if (static_cast<int>(Items.size()) < capacity)
        return;
    // Growth steps by the current capacity: 0 gives 4, 4 gives 8, 8 gives 12, 12 gives 28, then
    // 44, 60 and 76, and 76 gives 95 (76 plus 76/4); the result never passes MaxListItems.
    const int delta = capacity > 64 ? capacity / 4 : capacity > 8 ? 16 : 4;
    capacity_ = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(capacity + delta), MaxListItems));
}

void TScriptList::Pack() {
    // capacity_ is left as it was after the nil items are removed.
    std::erase_if(Items, IsNil);
}

void TScriptList::Sort() {
    std::stable_sort(Items.begin(), Items.end(), SortsBefore);
}

} // namespace platform::script
