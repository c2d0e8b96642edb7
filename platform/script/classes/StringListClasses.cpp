// TStrings and TStringList for scripts.
#include "core/NameValueList.h"
#include "platform/script/NotAvailable.h"
#include "platform/script/classes/ClassBounds.h"
#include "platform/script/classes/ClassSupport.h"
#include "platform/script/classes/ClassesUnit.h"
#include "platform/script/classes/ScriptStream.h"
#include "platform/script/classes/ScriptStringList.h"
#include "platform/script/routines/ScriptFiles.h"

namespace platform::script {
namespace {

TScriptStringList& ListOf(const TCall& call) {
    return call.SelfAs<TScriptStringList>();
}

// A member that changes the lines, then tells the list's owner.
template <class Change> TNativeFunction Changing(Change change) {
    // OnChange runs only after the change returns. A change that raises notifies no one, and an
    // empty OnChange is skipped.
    return [change](TCall& c) {
        TVariant result = change(c);
        if (const auto& onChange = c.SelfAs<TScriptStringList>().OnChange)
            onChange();
        return result;
    };
}

char CharOf(const TCall& call, std::size_t i) {
    const std::string text = call.Text(i);
    // Exactly one character is accepted; "" or ",;" raises.
    if (text.size() != 1)
        throw TScriptFailure("Incompatible types: 'Char' and 'String'");
    return text[0];
}

// Items of another list added one by one (a copy first: it may be this list).
void AddStrings(TScriptStringList& list, const TScriptStringList& source) {
    // The copy lets a list add itself: [a, b] becomes [a, b, a, b], not a loop over a growing
    // list. A sorted list with dupIgnore adds nothing from its own copy.
    const TScriptStringList copy = source;
    for (int i = 0; i < static_cast<int>(copy.Lines.size()); ++i)
        list.Add(copy.Lines[static_cast<std::size_t>(i)], copy.ObjectAt(i));
}

void RegisterFileMembers(TClassInfo& cls) {
    cls.Method("LoadFromFile", 1, Changing([](TCall& c) {
        const std::string name = c.Text(0);
        // The file's text replaces the lines through SetText.
        ListOf(c).SetText(ReadNamedFile(StreamFilePath(c.Run, name, false), name, MaxStreamBytes));
        return TVariant();
    }));
    cls.Method("SaveToFile", 1, [](TCall& c) {
        const std::string name = c.Text(0);
        // The file gets Text(), where every line ends with CR LF.
        WriteNamedFile(StreamFilePath(c.Run, name, true), name, ListOf(c).Text());
        return TVariant();
    });
    // The text from the stream's position to its end.
    cls.Method("LoadFromStream", 1, Changing([](TCall& c) {
        // Unlike TMemoryStream.LoadFromStream, the stream is not rewound.
        ListOf(c).SetText(RequiredObject<TScriptStream>(c, 0).ReadRest(MaxStreamBytes));
        return TVariant();
    }));
    cls.Method("SaveToStream", 1, [](TCall& c) {
        // Text() is written at the stream's current position.
        RequiredObject<TScriptStream>(c, 0).WriteBuffer(ListOf(c).Text());
        return TVariant();
    });
}

void RegisterLineMembers(TClassInfo& cls) {
    // Add answers the index, which is the sorted place on a sorted list. Append runs the same Add
    // but answers nothing.
    cls.Method("Add", 1, Changing([](TCall& c) { return Count(ListOf(c).Add(c.Text(0))); }));
    cls.Method("Append", 1, Changing([](TCall& c) {
        ListOf(c).Add(c.Text(0));
        return TVariant();
    }));
    cls.Method("AddObject", 2, Changing([](TCall& c) { return Count(ListOf(c).Add(c.Text(0), c.Args[1])); }));
    cls.Method("Insert", 2, Changing([](TCall& c) {
        // Insert raises on a sorted list.
        ListOf(c).Insert(c.Int(0), c.Text(1));
        return TVariant();
    }));
    cls.Method("InsertObject", 3, Changing([](TCall& c) {
        ListOf(c).Insert(c.Int(0), c.Text(1), c.Args[2]);
        return TVariant();
    }));
    cls.Method("AddStrings", 1, Changing([](TCall& c) {
        AddStrings(ListOf(c), RequiredObject<TScriptStringList>(c, 0));
        return TVariant();
    }));
    cls.Method("Assign", 1, Changing([](TCall& c) {
        // AssignPersistent takes any script object and leaves its handling to the list's
        // AssignFrom.
        AssignPersistent(c.Run, ListOf(c), c.Object<TScriptObject>(0));
        return TVariant();
    }));
    cls.Method("Clear", 0, Changing([](TCall& c) {
        ListOf(c).Clear();
        return TVariant();
    }));
    cls.Method("Delete", 1, Changing([](TCall& c) {
        ListOf(c).Delete(c.Int(0));
        return TVariant();
    }));
    cls.Method("Exchange", 2, Changing([](TCall& c) {
        ListOf(c).Exchange(c.Int(0), c.Int(1));
        return TVariant();
    }));
    // Move takes the line out and puts it back at its new place; a sorted
    // list refuses before anything is taken out.
    cls.Method("Move", 2, Changing([](TCall& c) {
        TScriptStringList& list = ListOf(c);
        const int from = c.Int(0);
        const int to = c.Int(1);
        // Equal indexes return before any check, so Move(7, 7) does nothing even on a 3-line or
        // sorted list.
        if (from == to)
            return TVariant();
        // At raises for a bad from before the sorted check runs.
        const std::string line = list.At(from);
        const TVariant object = list.ObjectAt(from);
        if (list.Sorted)
            throw TScriptFailure("Operation not allowed on sorted list", "EStringListError");
        // To is checked against the count before Delete shrinks it. With 3 lines, Move(0, 2)
        // deletes down to 2 lines and then inserts at 2, which appends.
        if (to < 0 || to >= static_cast<int>(list.Lines.size()))
            throw TScriptFailure("List index out of bounds (" + std::to_string(to) + ")", "EStringListError");
        list.Delete(from);
        list.Insert(to, line, object);
        return TVariant();
    }));
    // Both calls do nothing, so OnChange still fires after every change between them.
    cls.Method("BeginUpdate", 0, [](TCall&) { return TVariant(); });
    cls.Method("EndUpdate", 0, [](TCall&) { return TVariant(); });
}

void RegisterQueryMembers(TClassInfo& cls) {
    cls.Method("Count", 0, [](TCall& c) { return Count(static_cast<std::int64_t>(ListOf(c).Lines.size())); });
    cls.Method("IndexOf", 1, [](TCall& c) { return Count(ListOf(c).IndexOf(c.Text(0))); });
    cls.Method("IndexOfName", 1,
               [](TCall& c) { return Count(ListOf(c).IndexOfName(c.Text(0))); });
    cls.Method("IndexOfObject", 1, [](TCall& c) {
        TScriptStringList& list = ListOf(c);
        // The first object matching per SameItem wins; -1 when no object matches.
        for (int i = 0; i < static_cast<int>(list.Lines.size()); ++i)
            if (SameItem(list.ObjectAt(i), c.Args[0]))
                return Count(i);
        return Count(-1);
    });
    // Equal when both hold the same lines, letter case counted.
    cls.Method("Equals", 1, [](TCall& c) {
        // Only the lines are compared and objects are ignored. Case counts here, unlike IndexOf.
        return TVariant(ListOf(c).Lines == RequiredObject<TScriptStringList>(c, 0).Lines);
    });
    // The room reserved is not the script's concern: Capacity reads as the
    // count, and a capacity below the count or beyond the bound is refused.
    ReadWrite(
        cls, "Capacity", [](TCall& c) { return Count(static_cast<std::int64_t>(ListOf(c).Lines.size())); },
        [](TCall& c) {
            const std::int32_t capacity = c.Int(0);
            // Negatives fail the first test before the size_t cast. With 5 lines, Capacity := 3
            // raises, while Capacity := 10 is accepted and changes nothing.
            if (capacity < static_cast<std::int64_t>(ListOf(c).Lines.size()) ||
                static_cast<std::size_t>(capacity) > MaxListItems)
                throw TScriptFailure("List capacity out of bounds (" + std::to_string(capacity) + ")",
                                     "EStringListError");
            return TVariant();
        });
    // StringsAdapter reads as nil; assigning nil is accepted and any object is refused.
    ReadWrite(cls, "StringsAdapter", [](TCall&) { return TVariant::Nil(); }, [](TCall& c) {
        if (c.Object<TScriptObject>(0))
            ThrowNotAvailable("TStrings.StringsAdapter", "there are no OLE string adapters here");
        return TVariant();
    });
}

void RegisterTextMembers(TClassInfo& cls) {
    ReadWrite(cls, "Text", [](TCall& c) { return TVariant(ListOf(c).Text()); }, Changing([](TCall& c) {
                  ListOf(c).SetText(c.Text(0));
                  return TVariant();
              }));
    // CommaText always uses ',' whatever Delimiter holds; QuoteChar is not passed either way.
    ReadWrite(cls, "CommaText", [](TCall& c) { return TVariant(ListOf(c).DelimitedText(',')); },
              Changing([](TCall& c) {
                  ListOf(c).SetDelimitedText(c.Text(0), ',');
                  return TVariant();
              }));
    // DelimitedText follows the list's current Delimiter.
    ReadWrite(cls, "DelimitedText", [](TCall& c) { return TVariant(ListOf(c).DelimitedText(ListOf(c).Delimiter)); },
              Changing([](TCall& c) {
                  ListOf(c).SetDelimitedText(c.Text(0), ListOf(c).Delimiter);
                  return TVariant();
              }));
    ReadWrite(cls, "Delimiter", [](TCall& c) { return TVariant(std::string(1, ListOf(c).Delimiter)); },
              [](TCall& c) {
                  // No Changing wrapper: a new delimiter leaves the lines alone, so OnChange stays
                  // silent.
                  ListOf(c).Delimiter = CharOf(c, 0);
                  return TVariant();
              });
}

void RegisterIndexedMembers(TClassInfo& cls) {
    auto read = [](TCall& c) { return TVariant(ListOf(c).At(c.Int(0))); };
    auto write = Changing([](TCall& c) {
        TScriptStringList& list = ListOf(c);
        // Called only for its bounds check, so an out-of-range index raises "List index out of
        // bounds" before the sorted-list error.
        list.At(c.Int(0));
        if (list.Sorted)
            throw TScriptFailure("Operation not allowed on sorted list", "EStringListError");
        list.SetLine(c.Int(0), c.Text(1));
        return TVariant();
    });
    // Strings is also the default indexed property, so list[i] reads and writes through the same
    // code.
    cls.IndexedRead("Strings", 1, read);
    cls.DefaultRead(1, read);
    cls.IndexedWrite("Strings", 1, write);
    cls.DefaultWrite(1, write);
    cls.IndexedRead("Objects", 1, [](TCall& c) { return ListOf(c).ObjectAt(c.Int(0)); });
    // Setting an object is not wrapped in Changing and does not fire OnChange.
    cls.IndexedWrite("Objects", 1, [](TCall& c) {
        ListOf(c).SetObject(c.Int(0), c.Args[1]);
        return TVariant();
    });
    // Names is indexed by position and answers the text before the line's first "=".
    cls.IndexedRead("Names", 1, [](TCall& c) { return TVariant(core::NameOf(ListOf(c).At(c.Int(0)))); });
    // Values is indexed by name, not by position.
    cls.IndexedRead("Values", 1, [](TCall& c) { return TVariant(ListOf(c).Value(c.Text(0))); });
    // An empty value removes the line, as the class library does.
    cls.IndexedWrite("Values", 1, Changing([](TCall& c) {
        TScriptStringList& list = ListOf(c);
        const std::string name = c.Text(0);
        const std::string value = c.Text(1);
        // With the lines "a=1" and "b=2": Values['a'] := '' deletes "a=1", Values['b'] := '3'
        // rewrites that line as "b=3", and Values['c'] := '4' adds "c=4".
        const int index = list.IndexOfName(name);
        if (value.empty()) {
            if (index >= 0)
                list.Delete(index);
        } else if (index >= 0) {
            list.SetLine(index, name + "=" + value);
        } else {
            list.Add(name + "=" + value);
        }
        return TVariant();
    }));
}

void RegisterStringListMembers(TClassInfo& cls) {
    // Sort belongs to TStringList only, not to TStrings.
    cls.Method("Sort", 0, Changing([](TCall& c) {
        ListOf(c).Sort();
        return TVariant();
    }));
    // Find (S, var Index): a binary search, meaningful on a sorted list.
    cls.Method(
        "Find", 2,
        [](TCall& c) {
            // The mask 2u marks argument 1 as written back. Index receives the line's place, or
            // the place the text would take.
            int index = 0;
            const bool found = ListOf(c).Find(c.Text(0), index);
            c.Args[1] = Count(index);
            return TVariant(found);
        },
        2u);
    // The setter goes through SetSorted and then notifies the owner.
    ReadWrite(cls, "Sorted", [](TCall& c) { return TVariant(ListOf(c).Sorted); }, Changing([](TCall& c) {
                  ListOf(c).SetSorted(c.Bool(0));
                  return TVariant();
              }));
    ReadWrite(cls, "Duplicates", [](TCall& c) { return Count(ListOf(c).Duplicates); }, [](TCall& c) {
        const std::int32_t value = c.Int(0);
        // Only the three dup constants are accepted; anything else raises ERangeError. This setter
        // does not fire OnChange.
        if (value < TScriptStringList::DupIgnore || value > TScriptStringList::DupError)
            throw TScriptFailure("Range check error", "ERangeError");
        ListOf(c).Duplicates = static_cast<TScriptStringList::TDuplicates>(value);
        return TVariant();
    });
}

} // namespace

void RegisterStringListClasses(TAdapterRegistry& registry) {
    // TStrings carries the native type, and every member registered here serves both classes.
    TClassInfo& strings = registry.AddClass<TScriptStringList>("Classes", "TStrings", "TPersistent");
    RegisterLineMembers(strings);
    RegisterQueryMembers(strings);
    RegisterTextMembers(strings);
    RegisterIndexedMembers(strings);
    RegisterFileMembers(strings);
    // TStringList has no native type of its own. Its constructor builds a TScriptStringList that
    // carries listClass, so ScriptClass() answers TStringList while it keeps TStrings' members.
    TClassInfo& list = registry.AddClass("Classes", "TStringList", "TStrings", nullptr, typeid(void));
    RegisterStringListMembers(list);
    const TClassInfo* listClass = &list;
    list.Constructor(
        0, [listClass](TCall& c) { return c.Run.Adopt(std::make_unique<TScriptStringList>(listClass)); });
    // These constants match TDuplicates and the range the Duplicates setter checks.
    registry.AddFunction("Classes", "dupIgnore", 0, 0, [](TCall&) { return TVariant(0); });
    registry.AddFunction("Classes", "dupAccept", 0, 0, [](TCall&) { return TVariant(1); });
    registry.AddFunction("Classes", "dupError", 0, 0, [](TCall&) { return TVariant(2); });
}

} // namespace platform::script
