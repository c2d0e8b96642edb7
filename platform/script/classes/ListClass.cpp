// TList for scripts.
#include "platform/script/classes/ClassSupport.h"
#include "platform/script/classes/ClassesUnit.h"
#include "platform/script/classes/ScriptList.h"

namespace platform::script {
namespace {

TScriptList& ListOf(const TCall& call) {
    return call.SelfAs<TScriptList>();
}

TVariant Done() {
    return TVariant();
}

} // namespace

void RegisterListClass(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptList>("Classes", "TList", RootParent(registry));
    cls.Constructor(0, [](TCall& c) { return c.Run.Adopt(std::make_unique<TScriptList>()); });
    cls.Method("Add", 1, [](TCall& c) { return Count(ListOf(c).Add(c.Args[0])); });
    cls.Method("Clear", 0, [](TCall& c) {
        // The items are dropped before the capacity goes to 0, so the capacity is never set below
        // a live count.
        ListOf(c).Items.clear();
        ListOf(c).SetCapacity(0);
        return Done();
    });
    cls.Method("Delete", 1, [](TCall& c) {
        ListOf(c).Delete(c.Int(0));
        return Done();
    });
    cls.Method("Exchange", 2, [](TCall& c) {
        TScriptList& list = ListOf(c);
        // Both At calls finish before the swap runs, so the items trade places only when both
        // indexes are accepted.
        std::swap(list.At(c.Int(0)), list.At(c.Int(1)));
        return Done();
    });
    cls.Method("Expand", 0, [](TCall& c) {
        ListOf(c).Expand();
        // Expand returns the list itself rather than nothing.
        return TVariant::Object(c.Self);
    });
    // On an empty list First asks At for index 0, the same as Items[0].
    cls.Method("First", 0, [](TCall& c) { return ListOf(c).At(0); });
    // On an empty list Last asks At for index -1, the same as Items[-1].
    cls.Method("Last", 0, [](TCall& c) { return ListOf(c).At(static_cast<int>(ListOf(c).Items.size()) - 1); });
    cls.Method("IndexOf", 1, [](TCall& c) { return Count(ListOf(c).IndexOf(c.Args[0])); });
    cls.Method("Insert", 2, [](TCall& c) {
        ListOf(c).Insert(c.Int(0), c.Args[1]);
        return Done();
    });
    cls.Method("Move", 2, [](TCall& c) {
        ListOf(c).Move(c.Int(0), c.Int(1));
        return Done();
    });
    cls.Method("Remove", 1, [](TCall& c) {
        // Remove returns the index the item had. When IndexOf finds no match it returns -1 and
        // deletes nothing.
        const int index = ListOf(c).IndexOf(c.Args[0]);
        if (index >= 0)
            ListOf(c).Delete(index);
        return Count(index);
    });
    cls.Method("Pack", 0, [](TCall& c) {
        ListOf(c).Pack();
        return Done();
    });
    // Sort (Compare): a script cannot hand over a compare function; Sort(nil)
    // sorts the items by value (TScriptList::Sort).
    cls.Method("Sort", 1, [](TCall& c) {
        const TVariant& compare = c.Args[0];
        // Nil here is an omitted argument or an object slot with no object. A handle to a freed
        // object is not nil, so it is refused like a compare function.
        const bool nil = compare.Type() == TVarType::Empty ||
                         (compare.Type() == TVarType::Object && !compare.IsDeadObject() && !compare.AsObject());
        if (!nil)
            throw TScriptFailure("TList.Sort takes no compare function here: Sort(nil) sorts the items by value",
                                 "EListError");
        ListOf(c).Sort();
        return Done();
    });
    ReadWrite(cls, "Capacity", [](TCall& c) { return Count(ListOf(c).Capacity()); }, [](TCall& c) {
        ListOf(c).SetCapacity(c.Int(0));
        return Done();
    });
    // Count reads the number of items through Count, which clamps it to the 32-bit script integer
    // range. Writing Count goes to SetCount.
    ReadWrite(cls, "Count", [](TCall& c) { return Count(static_cast<std::int64_t>(ListOf(c).Items.size())); },
              [](TCall& c) {
                  ListOf(c).SetCount(c.Int(0));
                  return Done();
              });
    auto read = [](TCall& c) { return ListOf(c).At(c.Int(0)); };
    auto write = [](TCall& c) {
        // Items[i] := X overwrites the value stored at i directly, with no Assign into an existing
        // item.
        ListOf(c).At(c.Int(0)) = c.Args[1];
        return Done();
    };
    cls.IndexedRead("Items", 1, read);
    cls.DefaultRead(1, read);
    cls.IndexedWrite("Items", 1, write);
    cls.DefaultWrite(1, write);
    // List: the items as an array (a copy), indexed from 0.
    cls.Method("List", 0, [](TCall& c) { return TVariant::Array(ListOf(c).Items); });
}

} // namespace platform::script
