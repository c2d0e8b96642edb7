#pragma once
// The class library's string list as scripts use it: TStrings (the SQL text
// of a query and the parameters of a connection are string lists) and
// TStringList, which a script creates, with its sorting and duplicate rules
// and its files (named the Windows way and mapped by the run).
#include "core/NameValueList.h"
#include "platform/script/ScriptObject.h"

#include <functional>
#include <string>

namespace platform::script {
class TAdapterRegistry;
class TClassInfo;
} // namespace platform::script

namespace conversion {

class TScriptStringList : public platform::script::TScriptObject {
public:
    // What Add does with a text a sorted list already holds (TDuplicates).
    enum TDuplicates { DupIgnore = 0, DupAccept = 1, DupError = 2 };

    TScriptStringList() = default;
    // A list of the script class cls (TStringList for lists scripts create).
    explicit TScriptStringList(const platform::script::TClassInfo* cls) : class_(cls) {}

    core::TStringList Lines;
    char Delimiter = ',';
    char QuoteChar = '"';
    bool Sorted = false;
    TDuplicates Duplicates = DupIgnore;

    // Adds text (at its sorted place in a sorted list); answers its index,
    // or the index of the equal text a sorted list ignored it for.
    int Add(const std::string& text);
    // Raises "Operation not allowed on sorted list" on a sorted list.
    void Insert(int index, const std::string& text);
    // The line at index; raises "List index out of bounds (n)" outside.
    std::string& At(int index);
    void Sort();
    void SetSorted(bool sorted);
    // Told after a script changed the lines (the owner of a query's SQL
    // closes the query).
    std::function<void()> OnChange;
    // Lines joined, each ended by CR LF.
    std::string Text() const;
    // Replaces the lines with those of text, added one by one.
    void SetText(const std::string& text);
    // The lines as delimited text: a line holding a blank, the quote or the
    // delimiter is quoted.
    std::string DelimitedText(char delimiter) const;
    void SetDelimitedText(const std::string& text, char delimiter);
    // Index of the first line equal to text without regard to case, or -1.
    int IndexOf(const std::string& text) const;

    const platform::script::TClassInfo* ScriptClass() const override { return class_; }

private:
    const platform::script::TClassInfo* class_ = nullptr;
};

// Registers TStrings and TStringList (unit "Classes") and the TDuplicates
// values dupIgnore, dupAccept and dupError.
void RegisterStringListClasses(platform::script::TAdapterRegistry& registry);

} // namespace conversion
