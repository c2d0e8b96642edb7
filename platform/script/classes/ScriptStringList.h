#pragma once
// The class library's string list: TStrings (the SQL text of a query and the
// parameters of a connection are string lists) and TStringList, which a
// script creates, with its sorting and duplicate rules, the object kept with
// each line, and its files (named the Windows way and mapped by the run).
#include "core/NameValueList.h"
#include "platform/script/Variant.h"
#include "platform/script/classes/ScriptPersistent.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::script {

class TScriptStringList : public TScriptPersistent {
public:
    // What Add does with a text a sorted list already holds (TDuplicates).
    enum TDuplicates { DupIgnore = 0, DupAccept = 1, DupError = 2 };

    TScriptStringList() = default;
    // A list of the script class cls (TStringList for lists scripts create).
    explicit TScriptStringList(const TClassInfo* cls) : class_(cls) {}

    // The lines. Code that replaces them wholesale drops the objects kept
    // with them (SetLines). All lines together hold at most MaxStreamBytes
    // characters and MaxListItems lines.
    core::TStringList Lines;
    char Delimiter = ',';
    char QuoteChar = '"';
    bool Sorted = false;
    TDuplicates Duplicates = DupIgnore;

    void SetLines(std::vector<std::string> lines);
    // Adds text with object (at its sorted place in a sorted list); answers
    // its index, or the index of the equal text a sorted list ignored it for.
    // EStringListError "String list does not allow duplicates" for dupError;
    // EListError beyond MaxListItems lines.
    int Add(const std::string& text, const TVariant& object = TVariant::Nil());
    // Raises "Operation not allowed on sorted list" on a sorted list.
    void Insert(int index, const std::string& text, const TVariant& object = TVariant::Nil());
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    // The line at index; raises "List index out of bounds (n)" outside.
    const std::string& At(int index) const;
    // Replaces the line at index (the list's order is the caller's concern).
    void SetLine(int index, const std::string& text);
    TVariant ObjectAt(int index) const;
    void SetObject(int index, const TVariant& object);
    void Sort();
    void SetSorted(bool sorted);
    // Binary search of a sorted list (in the order of the comparison below):
    // true when text is there, index then its place, else the place it would take.
    bool Find(const std::string& text, int& index) const;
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
    // Lines compare as AnsiCompareText does: the locale's order without
    // regard to case, accented letters included ('èlite' equals 'ÈLITE').
    // Index of the first line equal to text, or -1.
    int IndexOf(const std::string& text) const;
    // Index of the first line whose name (up to its first "=") equals name, or -1.
    int IndexOfName(const std::string& name) const;
    // What follows the "=" of that line; empty when there is none.
    std::string Value(const std::string& name) const;
    // Replaces lines and objects with those of other.
    void AssignLines(const TScriptStringList& other);

    bool AssignFrom(TRunContext& run, TScriptObject& source) override;
    const TClassInfo* ScriptClass() const override { return class_; }

private:
    // objects_ follows Lines item by item once any object was set.
    void SyncObjects();
    // Inserts a line and its object at index, within the bounds.
    void Put(int index, const std::string& text, const TVariant& object);
    // Counts removed characters out and added ones in; EOutOfMemory "Out of
    // memory" when the lines would hold more than MaxStreamBytes.
    void Count(std::size_t removed, std::size_t added);

    const TClassInfo* class_ = nullptr;
    std::vector<TVariant> objects_;
    // The characters of the lines, counted when the lines were countedLines_
    // (code that adds lines directly is counted again on the next change).
    std::size_t bytes_ = 0;
    std::size_t countedLines_ = 0;
};

} // namespace platform::script
