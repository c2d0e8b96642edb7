/*
 * Implements TStringList over the public Lines vector, with a parallel objects_ vector that stays
 * empty until a non-nil object is stored, so an index past its end reads as nil. Each change
 * passes through Count before it touches Lines. Count keeps bytes_ as the total length of the
 * lines and refuses growth past MaxStreamBytes, and countedLines_ records which line count that
 * total belongs to, so a mismatch forces a recount. A sorted list keeps Lines in case-insensitive
 * locale order: Add inserts at Find's position and honours Duplicates, while Insert is refused.
 */
#include "platform/script/classes/ScriptStringList.h"

#include "core/CommaText.h"
#include "core/Text.h"
#include "core/TextLines.h"
#include "platform/script/ScriptError.h"
#include "platform/script/classes/ClassBounds.h"
#include "platform/script/routines/AnsiText.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace platform::script {
namespace {

[[noreturn]] void ListFailure(const std::string& message) {
    throw TScriptFailure(message, "EStringListError");
}

[[noreturn]] void OutOfBounds(int index) {
    ListFailure("List index out of bounds (" + std::to_string(index) + ")");
}

// The order of a sorted list, and what its lookups take as equal: the
// locale's order without regard to case (AnsiCompareText), accented letters
// included.
bool SortsBefore(const std::string& a, const std::string& b) {
    return AnsiCompare(a, b, true) < 0;
}

bool SameLine(std::string_view a, std::string_view b) {
    return AnsiCompare(a, b, true) == 0;
}

bool IsNil(const TVariant& object) {
    return object.Type() == TVarType::Empty ||
           (object.Type() == TVarType::Object && !object.IsDeadObject() && !object.AsObject());
}

} // namespace

void TScriptStringList::SyncObjects() {
    // Pads objects_ with nil so that it matches Lines again, but only once it holds any object.
    if (!objects_.empty())
        objects_.resize(Lines.size(), TVariant::Nil());
}

void TScriptStringList::Count(std::size_t removed, std::size_t added) {
    // If the line count differs from countedLines_, Lines changed outside this tally (or SetLines
    // reset it), so bytes_ is summed afresh.
    if (countedLines_ != Lines.size()) {
        bytes_ = 0;
        for (const std::string& line : Lines)
            bytes_ += line.size();
        countedLines_ = Lines.size();
    }
    // Count runs before the change, so a refusal leaves the list untouched; for example, with kept
    // at MaxStreamBytes minus 3, adding 5 bytes throws.
    const std::size_t kept = bytes_ - std::min(removed, bytes_);
    if (added > MaxStreamBytes - std::min(kept, MaxStreamBytes))
        ThrowOutOfMemory();
    bytes_ = kept + added;
}

void TScriptStringList::SetLines(std::vector<std::string> lines) {
    Lines = std::move(lines);
    objects_.clear();
    countedLines_ = SIZE_MAX; // counted again on the next change
}

int TScriptStringList::Add(const std::string& text, const TVariant& object) {
    int index = static_cast<int>(Lines.size());
    // On a sorted list, Find gives the insertion point, and any other Duplicates value inserts
    // there, ahead of the equal lines already present; on an unsorted list, index stays at the end
    // and duplicates are never checked.
    if (Sorted && Find(text, index)) {
        if (Duplicates == DupIgnore)
            return index;
        if (Duplicates == DupError)
            ListFailure("String list does not allow duplicates");
    }
    Put(index, text, object);
    return index;
}

void TScriptStringList::Insert(int index, const std::string& text, const TVariant& object) {
    if (Sorted)
        ListFailure("Operation not allowed on sorted list");
    if (index < 0 || index > static_cast<int>(Lines.size()))
        OutOfBounds(index);
    Put(index, text, object);
}

void TScriptStringList::Put(int index, const std::string& text, const TVariant& object) {
    // The failure names the count the list would reach, one more than now.
    if (Lines.size() >= MaxListItems)
        ListFailure("List capacity out of bounds (" + std::to_string(Lines.size() + 1) + ")");
    Count(0, text.size());
    SyncObjects();
    Lines.insert(Lines.begin() + index, text);
    // Keeps countedLines_ in step with Lines so that the next Count does not need to sum again.
    ++countedLines_;
    if (!objects_.empty() || !IsNil(object)) {
        // When objects_ was empty, this first fills nil for the existing lines; for example,
        // putting object X at index 1 of 3 lines gives nil, X, nil, nil.
        objects_.resize(Lines.size() - 1, TVariant::Nil());
        objects_.insert(objects_.begin() + index, object);
    }
}

void TScriptStringList::Delete(int index) {
    // At checks the index before Count runs, so a bad index changes nothing.
    Count(At(index).size(), 0);
    SyncObjects();
    Lines.erase(Lines.begin() + index);
    --countedLines_;
    if (!objects_.empty())
        objects_.erase(objects_.begin() + index);
}

void TScriptStringList::Clear() {
    Lines.clear();
    objects_.clear();
    bytes_ = 0;
    countedLines_ = 0;
}

void TScriptStringList::Exchange(int a, int b) {
    // Both indexes are checked before anything is swapped.
    At(a);
    At(b);
    std::swap(Lines[static_cast<std::size_t>(a)], Lines[static_cast<std::size_t>(b)]);
    SyncObjects();
    if (!objects_.empty())
        std::swap(objects_[static_cast<std::size_t>(a)], objects_[static_cast<std::size_t>(b)]);
}

const std::string& TScriptStringList::At(int index) const {
    if (index < 0 || index >= static_cast<int>(Lines.size()))
        OutOfBounds(index);
    return Lines[static_cast<std::size_t>(index)];
}

void TScriptStringList::SetLine(int index, const std::string& text) {
    // The number of lines is unchanged, so only the byte total moves: the old length goes out and
    // the new length comes in.
    Count(At(index).size(), text.size());
    Lines[static_cast<std::size_t>(index)] = text;
}

TVariant TScriptStringList::ObjectAt(int index) const {
    At(index);
    const auto i = static_cast<std::size_t>(index);
    // An index past the end of objects_ has no stored object and reads as nil.
    return i < objects_.size() ? objects_[i] : TVariant::Nil();
}

void TScriptStringList::SetObject(int index, const TVariant& object) {
    At(index);
    // A nil object on a list without objects needs no storage.
    if (objects_.empty() && IsNil(object))
        return;
    objects_.resize(Lines.size(), TVariant::Nil());
    objects_[static_cast<std::size_t>(index)] = object;
}

void TScriptStringList::Sort() {
    if (objects_.empty()) {
        // With no objects to carry, the lines sort in place; the stable sort keeps lines that
        // differ only in case in their earlier order.
        std::stable_sort(Lines.begin(), Lines.end(), SortsBefore);
        return;
    }
    SyncObjects();
    // With objects, this sorts a list of indexes and rebuilds both vectors from it, so each object
    // stays with its line.
    std::vector<std::size_t> order(Lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return SortsBefore(Lines[a], Lines[b]); });
    core::TStringList lines;
    std::vector<TVariant> objects;
    lines.reserve(order.size());
    objects.reserve(order.size());
    for (std::size_t i : order) {
        lines.push_back(std::move(Lines[i]));
        objects.push_back(std::move(objects_[i]));
    }
    Lines = std::move(lines);
    objects_ = std::move(objects);
}

void TScriptStringList::SetSorted(bool sorted) {
    // Turning Sorted off keeps the current order.
    if (sorted && !Sorted)
        Sort();
    Sorted = sorted;
}

bool TScriptStringList::Find(const std::string& text, int& index) const {
    // Needs Lines in SortsBefore order: in ["apple", "Cherry"], Find("banana") sets index to 1 and
    // answers false, while Find("APPLE") sets 0 and answers true.
    auto at = std::lower_bound(Lines.begin(), Lines.end(), text, SortsBefore);
    index = static_cast<int>(at - Lines.begin());
    return at != Lines.end() && !SortsBefore(text, *at);
}

std::string TScriptStringList::Text() const {
    // Every line ends with CR LF, the last one included, and an empty list gives empty text.
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    return text;
}

void TScriptStringList::SetText(const std::string& text) {
    Clear();
    // Lines are added one by one, so a sorted list sorts them and applies Duplicates.
    for (const std::string& line : core::SplitLines(text))
        Add(line);
}

std::string TScriptStringList::DelimitedText(char delimiter) const {
    // A lone empty line becomes two quote characters, so it does not read back as an empty list.
    if (Lines.size() == 1 && Lines[0].empty())
        return std::string(2, QuoteChar);
    std::string text;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::string& line = Lines[i];
        if (i > 0)
            text += delimiter;
        // A line is quoted if it has a space or control character, the quote character or the
        // delimiter; an empty line among others is written as nothing. With quote " and delimiter
        // ',', the lines a, b c and x"y give a,"b c","x""y".
        const bool quote = std::any_of(line.begin(), line.end(), [&](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == QuoteChar || c == delimiter;
        });
        if (!quote) {
            text += line;
            continue;
        }
        text += QuoteChar;
        for (char c : line) {
            text += c;
            if (c == QuoteChar)
                text += QuoteChar;
        }
        text += QuoteChar;
    }
    return text;
}

void TScriptStringList::SetDelimitedText(const std::string& text, char delimiter) {
    Clear();
    for (const std::string& item : core::SplitDelimitedText(text, delimiter, QuoteChar))
        Add(item);
}

int TScriptStringList::IndexOf(const std::string& text) const {
    if (Sorted) {
        int index = 0;
        // A sorted list uses a binary search; otherwise the result is the first case-insensitive
        // match.
        return Find(text, index) ? index : -1;
    }
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (SameLine(Lines[i], text))
            return static_cast<int>(i);
    return -1;
}

int TScriptStringList::IndexOfName(const std::string& name) const {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::size_t equals = Lines[i].find('=');
        // Only the text before the first '=' is the name: a line without '=' never matches, and
        // "Key=Val" matches "key".
        if (equals != std::string::npos && SameLine(std::string_view(Lines[i]).substr(0, equals), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TScriptStringList::Value(const std::string& name) const {
    const int index = IndexOfName(name);
    // Empty when no line has that name.
    return index < 0 ? std::string() : core::ValueOf(Lines[static_cast<std::size_t>(index)]);
}

void TScriptStringList::AssignLines(const TScriptStringList& other) {
    if (&other == this)
        return;
    const TScriptStringList copy = other; // other may change as this one does (an owner's hook)
    Clear();
    // Each line goes through Add, so this list's Sorted and Duplicates settings apply; an object
    // is copied only where the source had one stored.
    for (std::size_t i = 0; i < copy.Lines.size(); ++i)
        Add(copy.Lines[i], i < copy.objects_.size() ? copy.objects_[i] : TVariant::Nil());
}

bool TScriptStringList::AssignFrom(TRunContext&, TScriptObject& source) {
    auto* list = dynamic_cast<TScriptStringList*>(&source);
    // Answers false for any other class, leaving the failure to the caller.
    if (!list)
        return false;
    AssignLines(*list);
    return true;
}

} // namespace platform::script
