/*
 * Implements the script string list and binds it to the script registry. TScriptStringList keeps
 * its lines in Lines and applies the sorting and duplicate rules in Add, Insert and SetSorted. The
 * Register functions wrap each script member in a native function that reaches the list through
 * the call's self object. Changing calls the list's OnChange after members that alter the lines.
 * File members go through the run's name mapping and report failures without the native path.
 */
#include "conversion/scripts/ScriptStringList.h"

#include "core/AtomicFile.h"
#include "core/CommaText.h"
#include "core/Exception.h"
#include "core/FileBytes.h"
#include "core/Text.h"
#include "core/TextLines.h"
#include "platform/script/AdapterRegistry.h"

#include <algorithm>

namespace conversion {

using platform::script::TCall;
using platform::script::TClassInfo;
using platform::script::TScriptFailure;
using platform::script::TVariant;

namespace {

// The largest file a script's list reads.
constexpr std::uint64_t MaxListFileSize = 64u * 1024u * 1024u;

// Raises a script failure of kind EStringListError, the kind the list's index and sorting rules
// use.
[[noreturn]] void ListFailure(const std::string& message) {
    throw TScriptFailure(message, "EStringListError");
}

// The reason of a file failure without the path of this machine it names
// ("path: reason"): scripts know their files by the Windows names they gave.
std::string Reason(const std::string& message) {
    // Cuts at the last ": ": "/srv/a.txt: No such file or directory" gives "No such file or
    // directory".
    const std::size_t colon = message.rfind(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

// The order of a sorted list: without regard to the case of a to z.
bool SortsBefore(const std::string& a, const std::string& b) {
    // Upper-cased copies are compared, so Add's binary search and Sort agree on one order;
    // lower_bound is only valid on lines already in this order.
    return core::CompareText(core::UpperCase(a), core::UpperCase(b)) < 0;
}

} // namespace

int TScriptStringList::Add(const std::string& text) {
    // An unsorted list appends and never checks for duplicates.
    if (!Sorted) {
        Lines.push_back(text);
        return static_cast<int>(Lines.size()) - 1;
    }
    auto at = std::lower_bound(Lines.begin(), Lines.end(), text, SortsBefore);
    // Only the line at the sorted place is checked. With ["APPLE", "pear"], Add("apple") answers 0
    // under DupIgnore; under DupAccept it falls through and inserts at 0, before the equal line.
    if (at != Lines.end() && core::SameText(*at, text)) {
        if (Duplicates == DupIgnore)
            return static_cast<int>(at - Lines.begin());
        if (Duplicates == DupError)
            ListFailure("String list does not allow duplicates");
    }
    // The index is taken from the iterator that insert returns.
    return static_cast<int>(Lines.insert(at, text) - Lines.begin());
}

void TScriptStringList::Insert(int index, const std::string& text) {
    if (Sorted)
        ListFailure("Operation not allowed on sorted list");
    // index may equal the count, which appends: with 3 lines, 3 appends and 4 raises "List index
    // out of bounds (4)".
    if (index < 0 || index > static_cast<int>(Lines.size()))
        ListFailure("List index out of bounds (" + std::to_string(index) + ")");
    Lines.insert(Lines.begin() + index, text);
}

// The reference points into Lines and is no longer valid after any insert or erase.
std::string& TScriptStringList::At(int index) {
    if (index < 0 || index >= static_cast<int>(Lines.size()))
        ListFailure("List index out of bounds (" + std::to_string(index) + ")");
    return Lines[static_cast<std::size_t>(index)];
}

void TScriptStringList::Sort() {
    // stable_sort keeps lines that differ only in case, such as "b" and "B", in their current
    // order.
    std::stable_sort(Lines.begin(), Lines.end(), SortsBefore);
}

void TScriptStringList::SetSorted(bool sorted) {
    // Only switching on sorts; switching off keeps the current order.
    if (sorted && !Sorted)
        Sort();
    Sorted = sorted;
}

// Every line, the last included, ends with CR LF; an empty list gives an empty text.
std::string TScriptStringList::Text() const {
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    return text;
}

// Going through Add applies the sorted place and Duplicates. Under DupError a repeated line raises
// part-way, leaving the lines added so far.
void TScriptStringList::SetText(const std::string& text) {
    Lines.clear();
    for (const std::string& line : core::SplitLines(text))
        Add(line);
}

std::string TScriptStringList::DelimitedText(char delimiter) const {
    // Two quote characters, so a single empty line is not written as the empty text that an empty
    // list gives.
    if (Lines.size() == 1 && Lines[0].empty())
        return std::string(2, QuoteChar);
    std::string text;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::string& line = Lines[i];
        if (i > 0)
            text += delimiter;
        // Bytes up to blank, the quote and the delimiter force quoting, and inner quotes are
        // doubled: a b gives "a b", and say "hi" gives "say ""hi""". An empty line among others is
        // not quoted: ["a", ""] gives a, (a followed by a comma).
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
    Lines.clear();
    // Each item goes through Add, so a sorted list's order and duplicate rules apply.
    for (const std::string& item : core::SplitDelimitedText(text, delimiter, QuoteChar))
        Add(item);
}

// A linear scan answers the first match, even on a sorted list.
int TScriptStringList::IndexOf(const std::string& text) const {
    for (std::size_t i = 0; i < Lines.size(); ++i)
        if (core::SameText(Lines[i], text))
            return static_cast<int>(i);
    return -1;
}

namespace {

TScriptStringList& ListOf(const TCall& call) {
    return call.SelfAs<TScriptStringList>();
}

TVariant Count(int value) {
    return TVariant(static_cast<std::int32_t>(value));
}

// A member that changes the lines, then tells the list's owner.
template <class Change> platform::script::TNativeFunction Changing(Change change) {
    // OnChange runs only after change returns; a change that raises leaves the owner untold.
    return [change](TCall& c) {
        TVariant result = change(c);
        if (const auto& onChange = c.SelfAs<TScriptStringList>().OnChange)
            onChange();
        return result;
    };
}

char CharOf(const TCall& call, std::size_t i) {
    const std::string text = call.Text(i);
    // A Char argument must be exactly one character long.
    if (text.size() != 1)
        throw TScriptFailure("Incompatible types: 'Char' and 'String'");
    return text[0];
}

void RegisterFileMembers(TClassInfo& cls) {
    cls.Method("LoadFromFile", 1, Changing([](TCall& c) {
        const std::string name = c.Text(0);
        const std::string path = c.Run.MapFileName(name);
        std::string bytes;
        try {
            // The list is replaced only after the whole file has been read, so a failed load
            // leaves the lines, and OnChange, untouched.
            bytes = core::ReadFileBytes(path, MaxListFileSize);
        } catch (const core::Exception& e) {
            throw TScriptFailure("Cannot open file \"" + name + "\". " + Reason(e.Message()), "EFOpenError");
        }
        ListOf(c).SetText(bytes);
        return TVariant();
    }));
    // Not wrapped in Changing, since saving leaves the lines as they are. The file gets Text(),
    // with CR LF after every line.
    cls.Method("SaveToFile", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        const std::string path = c.Run.MapFileName(name);
        try {
            core::WriteFileAtomically(path, ListOf(c).Text());
        } catch (const core::Exception& e) {
            throw TScriptFailure("Cannot create file \"" + name + "\". " + Reason(e.Message()),
                                 "EFCreateError");
        }
        return TVariant();
    });
}

void RegisterStringsMembers(TClassInfo& cls) {
    cls.Method("Add", 1, Changing([](TCall& c) { return Count(ListOf(c).Add(c.Text(0))); }));
    cls.Method("Insert", 2, Changing([](TCall& c) {
        ListOf(c).Insert(c.Int(0), c.Text(1));
        return TVariant();
    }));
    cls.Method("Clear", 0, Changing([](TCall& c) {
        ListOf(c).Lines.clear();
        return TVariant();
    }));
    cls.Method("Delete", 1, Changing([](TCall& c) {
        TScriptStringList& list = ListOf(c);
        // At checks the index and raises before the erase; its answer is not needed.
        list.At(c.Int(0));
        list.Lines.erase(list.Lines.begin() + c.Int(0));
        return TVariant();
    }));
    cls.Method("Count", 0, [](TCall& c) { return Count(static_cast<int>(ListOf(c).Lines.size())); });
    cls.Method("IndexOf", 1, [](TCall& c) { return Count(ListOf(c).IndexOf(c.Text(0))); });
    cls.Method("IndexOfName", 1,
               [](TCall& c) { return Count(core::IndexOfName(ListOf(c).Lines, c.Text(0))); });
    cls.Method("Text", 0, [](TCall& c) { return TVariant(ListOf(c).Text()); });
    cls.Writable("Text", Changing([](TCall& c) {
        ListOf(c).SetText(c.Text(0));
        return TVariant();
    }));
    cls.Method("CommaText", 0, [](TCall& c) { return TVariant(ListOf(c).DelimitedText(',')); });
    cls.Writable("CommaText", Changing([](TCall& c) {
        ListOf(c).SetDelimitedText(c.Text(0), ',');
        return TVariant();
    }));
    cls.Method("DelimitedText", 0,
               [](TCall& c) { return TVariant(ListOf(c).DelimitedText(ListOf(c).Delimiter)); });
    cls.Writable("DelimitedText", Changing([](TCall& c) {
        ListOf(c).SetDelimitedText(c.Text(0), ListOf(c).Delimiter);
        return TVariant();
    }));
    // Read as a one-character string. Assigning goes through CharOf and is not a change of the
    // lines, so OnChange is not told.
    cls.Method("Delimiter", 0, [](TCall& c) { return TVariant(std::string(1, ListOf(c).Delimiter)); });
    cls.Writable("Delimiter", [](TCall& c) {
        ListOf(c).Delimiter = CharOf(c, 0);
        return TVariant();
    });
    auto read = [](TCall& c) { return TVariant(ListOf(c).At(c.Int(0))); };
    auto write = Changing([](TCall& c) {
        TScriptStringList& list = ListOf(c);
        // At checks the bounds first, so an index out of bounds is reported before the sorted-list
        // rule.
        std::string& line = list.At(c.Int(0));
        if (list.Sorted)
            ListFailure("Operation not allowed on sorted list");
        line = c.Text(1);
        return TVariant();
    });
    cls.IndexedRead("Strings", 1, read);
    // The default indexed property shares Strings' members, so list[i] reads and writes as
    // list.Strings[i].
    cls.DefaultRead(1, read);
    cls.IndexedWrite("Strings", 1, write);
    cls.DefaultWrite(1, write);
    cls.IndexedRead("Names", 1, [](TCall& c) { return TVariant(core::NameOf(ListOf(c).At(c.Int(0)))); });
    cls.IndexedRead("Values", 1, [](TCall& c) { return TVariant(core::Values(ListOf(c).Lines, c.Text(0))); });
    // An empty value removes the line, as the class library does.
    cls.IndexedWrite("Values", 1, Changing([](TCall& c) {
        TScriptStringList& list = ListOf(c);
        const std::string name = c.Text(0);
        const std::string value = c.Text(1);
        // Values["Port"] = "" removes "Port=80"; Values["Port"] = "81" rewrites that line as
        // "Port=81"; Values["Host"] = "x" adds "Host=x" through Add, at its sorted place in a
        // sorted list.
        const int index = core::IndexOfName(list.Lines, name);
        if (value.empty()) {
            if (index >= 0)
                list.Lines.erase(list.Lines.begin() + index);
        } else if (index >= 0) {
            list.Lines[static_cast<std::size_t>(index)] = name + "=" + value;
        } else {
            list.Add(name + "=" + value);
        }
        return TVariant();
    }));
    RegisterFileMembers(cls);
}

void RegisterStringListMembers(TClassInfo& cls) {
    // Sorts even when Sorted is false, without setting it.
    cls.Method("Sort", 0, Changing([](TCall& c) {
        ListOf(c).Sort();
        return TVariant();
    }));
    cls.Method("Sorted", 0, [](TCall& c) { return TVariant(ListOf(c).Sorted); });
    cls.Writable("Sorted", Changing([](TCall& c) {
        ListOf(c).SetSorted(c.Bool(0));
        return TVariant();
    }));
    cls.Method("Duplicates", 0, [](TCall& c) { return Count(ListOf(c).Duplicates); });
    cls.Writable("Duplicates", [](TCall& c) {
        const std::int32_t value = c.Int(0);
        // Only 0 to 2, the TDuplicates values, are accepted; anything else raises ERangeError. The
        // lines do not change, so OnChange is not told.
        if (value < TScriptStringList::DupIgnore || value > TScriptStringList::DupError)
            throw TScriptFailure("Range check error", "ERangeError");
        ListOf(c).Duplicates = static_cast<TScriptStringList::TDuplicates>(value);
        return TVariant();
    });
}

} // namespace

void RegisterStringListClasses(platform::script::TAdapterRegistry& registry) {
    TClassInfo& strings = registry.AddClass<TScriptStringList>("Classes", "TStrings");
    RegisterStringsMembers(strings);
    TClassInfo& list = registry.AddClass("Classes", "TStringList", "TStrings", nullptr, typeid(void));
    RegisterStringListMembers(list);
    const TClassInfo* listClass = &list;
    list.Constructor(
        0, [listClass](TCall& c) { return c.Run.Adopt(std::make_unique<TScriptStringList>(listClass)); });
    // These values must stay equal to DupIgnore, DupAccept and DupError, since the Duplicates
    // writer casts the integer straight to TDuplicates.
    registry.AddFunction("Classes", "dupIgnore", 0, 0, [](TCall&) { return TVariant(0); });
    registry.AddFunction("Classes", "dupAccept", 0, 0, [](TCall&) { return TVariant(1); });
    registry.AddFunction("Classes", "dupError", 0, 0, [](TCall&) { return TVariant(2); });
}

} // namespace conversion
