/*
 * Gives scripts the TStrings and TStringList classes over a native TScriptStringList. Each member
 * handler reaches the object's Lines through the call's self. Members that change the lines are
 * wrapped by Changing, so the owner's OnChange runs after them. Members that take an index share
 * one range check that raises core::ListError. The run owns each TStringList a script constructs.
 */
#include "conversion/ScriptStringList.h"

#include "core/ListError.h"
#include "core/Text.h"
#include "core/TextLines.h"
#include "platform/script/AdapterRegistry.h"

namespace conversion {

using platform::script::TCall;
using platform::script::TClassInfo;
using platform::script::TVariant;

// Each line gets CR LF, the last one too: {"a","b"} gives "a\r\nb\r\n", and an empty list gives an
// empty string.
std::string TScriptStringList::Text() const {
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
    return text;
}

void TScriptStringList::SetText(const std::string& text) {
    Lines = core::SplitLines(text);
}

namespace {

core::TStringList& LinesOf(const TCall& call) {
    return call.SelfAs<TScriptStringList>().Lines;
}

// Returns a reference, so one check serves both reads and writes; an index below 0, or at or past
// Count, raises core::ListError.
std::string& LineAt(const TCall& call, int index) {
    core::TStringList& lines = LinesOf(call);
    if (index < 0 || index >= static_cast<int>(lines.size()))
        throw core::ListError(index);
    return lines[static_cast<std::size_t>(index)];
}

// A member that changes the lines, then tells the list's owner.
template <class Change> platform::script::TNativeFunction Changing(Change change) {
    // OnChange runs only after the change has returned; when the change throws, the owner is not
    // told.
    return [change](TCall& c) {
        TVariant result = change(c);
        if (const auto& onChange = c.SelfAs<TScriptStringList>().OnChange)
            onChange();
        return result;
    };
}

void RegisterMembers(TClassInfo& cls) {
    // Add returns the index of the new last line, for example 2 when the list held two lines.
    cls.Method("Add", 1, Changing([](TCall& c) {
                   LinesOf(c).push_back(c.Text(0));
                   return TVariant(static_cast<std::int32_t>(LinesOf(c).size() - 1));
               }));
    cls.Method("Clear", 0, Changing([](TCall& c) {
                   LinesOf(c).clear();
                   return TVariant();
               }));
    cls.Method("Delete", 1, Changing([](TCall& c) {
                   // LineAt serves only as the range check here, so a bad index raises before
                   // erase is reached.
                   LineAt(c, c.Int(0));
                   LinesOf(c).erase(LinesOf(c).begin() + c.Int(0));
                   return TVariant();
               }));
    // IndexOf gives the first line that core::SameText matches with the argument, or -1; it
    // changes nothing, so it is not wrapped.
    cls.Method("IndexOf", 1, [](TCall& c) {
        const core::TStringList& lines = LinesOf(c);
        const std::string text = c.Text(0);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (core::SameText(lines[i], text))
                return TVariant(static_cast<std::int32_t>(i));
        return TVariant(-1);
    });
    cls.Method("Count", 0, [](TCall& c) { return TVariant(static_cast<std::int32_t>(LinesOf(c).size())); });
    cls.Method("Text", 0, [](TCall& c) { return TVariant(c.SelfAs<TScriptStringList>().Text()); });
    cls.Writable("Text", Changing([](TCall& c) {
                     c.SelfAs<TScriptStringList>().SetText(c.Text(0));
                     return TVariant();
                 }));
    // One reader and one writer serve both Strings[i] and the default index, so list[i] and
    // list.Strings[i] are the same line.
    auto read = [](TCall& c) { return TVariant(LineAt(c, c.Int(0))); };
    auto write = Changing([](TCall& c) {
        LineAt(c, c.Int(0)) = c.Text(1);
        return TVariant();
    });
    cls.IndexedRead("Strings", 1, read);
    cls.DefaultRead(1, read);
    cls.IndexedWrite("Strings", 1, write);
    cls.DefaultWrite(1, write);
    cls.IndexedRead("Values", 1, [](TCall& c) { return TVariant(core::Values(LinesOf(c), c.Text(0))); });
    // An empty value removes the line, as the class library does.
    cls.IndexedWrite("Values", 1, Changing([](TCall& c) {
                         core::TStringList& lines = LinesOf(c);
                         const std::string name = c.Text(0);
                         const std::string value = c.Text(1);
                         // With lines "A=1","B=2": Values["A"] := "" leaves only "B=2",
                         // Values["B"] := "5" gives "B=5" in place, and Values["C"] := "3" appends
                         // "C=3".
                         const int index = core::IndexOfName(lines, name);
                         if (value.empty()) {
                             if (index >= 0)
                                 lines.erase(lines.begin() + index);
                         } else if (index >= 0) {
                             lines[static_cast<std::size_t>(index)] = name + "=" + value;
                         } else {
                             lines.push_back(name + "=" + value);
                         }
                         return TVariant();
                     }));
}

} // namespace

void RegisterStringListClasses(platform::script::TAdapterRegistry& registry) {
    TClassInfo& strings = registry.AddClass<TScriptStringList>("Classes", "TStrings");
    RegisterMembers(strings);
    // Only TStringList gets a constructor; it takes no arguments, and the run adopts the new list.
    TClassInfo& list = registry.AddClass("Classes", "TStringList", "TStrings", nullptr, typeid(void));
    list.Constructor(0, [](TCall& c) { return c.Run.Adopt(std::make_unique<TScriptStringList>()); });
}

} // namespace conversion
