// TCollectionItem and TCollection for scripts.
#include "platform/script/classes/ClassSupport.h"
#include "platform/script/classes/ClassesUnit.h"
#include "platform/script/classes/ScriptCollection.h"

namespace platform::script {
namespace {

TScriptCollectionItem& ItemOf(const TCall& call) {
    return call.SelfAs<TScriptCollectionItem>();
}
TScriptCollection& CollectionOf(const TCall& call) {
    return call.SelfAs<TScriptCollection>();
}

// The item class a collection is made with: nil for TCollectionItem, a class
// (a class reference, or its name as text) at or below TCollectionItem.
const TClassInfo* ItemClassArg(const TCall& call, const TClassInfo& base) {
    // Empty or Null means the base class. A string is looked up by name. Any other argument is
    // read as an object and its registered class is taken, and a nil object again means the base.
    // So Create(nil) and Create('TCollectionItem') both give TCollectionItem.
    const TVariant& arg = call.Args[0];
    const TClassInfo* cls = nullptr;
    if (arg.Type() == TVarType::Empty || arg.Type() == TVarType::Null)
        return &base;
    if (arg.Type() == TVarType::String) {
        cls = call.Run.Registry().FindClass(arg.Text());
    } else {
        const TScriptObject* object = call.Object<TScriptObject>(0);
        if (!object)
            return &base;
        cls = call.Run.Registry().ClassOf(*object);
    }
    // A name the registry does not know, or a class outside TCollectionItem's branch, raises
    // EInvalidCast.
    if (!cls || !cls->InheritsFrom(&base))
        throw TScriptFailure("Invalid class typecast", "EInvalidCast");
    return cls;
}

// Moves an item into collection (nil: out of any, to the run).
void SetCollection(TCall& call, TScriptCollectionItem& item, TScriptCollection* collection) {
    // Nothing happens when the item is already where it should go, including nil to nil for an
    // item the run holds.
    if (item.Collection() == collection)
        return;
    // Ownership is taken before it is handed on: Extract takes it from the old collection, Release
    // takes it from the run. Either gives null when the holder does not have the item, and then
    // the call fails with nothing moved.
    std::unique_ptr<TScriptObject> taken;
    if (item.Collection())
        taken = item.Collection()->Extract(item);
    else
        taken = call.Run.Release(&item);
    if (!taken)
        throw TScriptFailure("Cannot move an item the script does not own", "EListError");
    if (!collection) {
        call.Run.Adopt(std::move(taken));
        return;
    }
    // The cast holds because taken is the item itself, released by its own address. Insert gives
    // the item the target's next ID, so the item's ID changes on every move between collections.
    collection->Insert(std::unique_ptr<TScriptCollectionItem>(static_cast<TScriptCollectionItem*>(taken.release())));
}

void RegisterItem(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptCollectionItem>("Classes", "TCollectionItem", "TPersistent");
    const TClassInfo* self = &cls;
    // With a collection, the item takes that collection's item class and the collection owns it,
    // so only a plain object reference is returned. Without one, the item is of TCollectionItem
    // and the run adopts it.
    cls.Constructor(1, [self](TCall& c) {
        TScriptCollection* collection = c.Object<TScriptCollection>(0);
        auto item = std::make_unique<TScriptCollectionItem>(collection ? collection->ItemClass() : self);
        TScriptCollectionItem* raw = item.get();
        if (!collection)
            return c.Run.Adopt(std::move(item));
        collection->Insert(std::move(item));
        return TVariant::Object(raw);
    });
    // Free takes an item out of its collection.
    cls.Method("Free", 0, [](TCall& c) {
        // An item in a collection is extracted and destroyed at once. A loose one is released from
        // the run and destroyed with the returned temporary, and an item the run does not hold
        // raises a failure.
        TScriptCollectionItem& item = ItemOf(c);
        if (item.Collection())
            item.Collection()->Extract(item).reset();
        else if (!c.Run.Release(&item))
            throw TScriptFailure("Cannot free an object the script does not own");
        return TVariant();
    });
    ReadWrite(
        cls, "Collection", [](TCall& c) { return TVariant::Object(ItemOf(c).Collection()); },
        [](TCall& c) {
            SetCollection(c, ItemOf(c), c.Object<TScriptCollection>(0));
            return TVariant();
        });
    // IDs come from the owning collection's counter, so the first item added gets 0 and the next
    // gets 1. An item that never joined a collection also reads 0.
    cls.Method("ID", 0, [](TCall& c) { return Count(ItemOf(c).Id()); });
    ReadWrite(
        cls, "Index", [](TCall& c) { return Count(ItemOf(c).Index()); },
        [](TCall& c) {
            TScriptCollectionItem& item = ItemOf(c);
            // Setting Index on an item without a collection is ignored. Move clamps the target, so
            // Index := 99 in a three-item collection moves the item to the end.
            if (item.Collection())
                item.Collection()->Move(item.Index(), c.Int(0));
            return TVariant();
        });
    ReadWrite(
        cls, "DisplayName", [](TCall& c) { return TVariant(ItemOf(c).DisplayName(c.Run)); },
        [](TCall& c) {
            // DisplayName := '' clears the name, after which DisplayName reads the class name
            // again.
            ItemOf(c).Name = c.Text(0);
            return TVariant();
        });
}

void RegisterCollection(TAdapterRegistry& registry, const TClassInfo& itemClass) {
    TClassInfo& cls = registry.AddClass<TScriptCollection>("Classes", "TCollection", "TPersistent");
    const TClassInfo* base = &itemClass;
    // A bad item class raises EInvalidCast in ItemClassArg before any collection is made.
    cls.Constructor(1, [base](TCall& c) {
        return c.Run.Adopt(std::make_unique<TScriptCollection>(ItemClassArg(c, *base)));
    });
    cls.Method("Add", 0, [](TCall& c) { return TVariant::Object(&CollectionOf(c).Add()); });
    cls.Method("Assign", 1, [](TCall& c) {
        AssignPersistent(c.Run, CollectionOf(c), c.Object<TScriptObject>(0));
        return TVariant();
    });
    // BeginUpdate and EndUpdate are accepted and do nothing.
    cls.Method("BeginUpdate", 0, [](TCall&) { return TVariant(); });
    cls.Method("EndUpdate", 0, [](TCall&) { return TVariant(); });
    cls.Method("Clear", 0, [](TCall& c) {
        CollectionOf(c).Clear();
        return TVariant();
    });
    cls.Method("FindItemID", 1, [](TCall& c) { return TVariant::Object(CollectionOf(c).FindItemId(c.Int(0))); });
    cls.Method("Count", 0, [](TCall& c) { return Count(CollectionOf(c).Count()); });
    // The item class, by its name.
    cls.Method("ItemClass", 0, [](TCall& c) { return TVariant(CollectionOf(c).ItemClass()->Name()); });
    auto read = [](TCall& c) { return TVariant::Object(&CollectionOf(c).At(c.Int(0))); };
    // Items[i] := X assigns X to the item.
    auto write = [](TCall& c) {
        // The item at i stays in place with its ID. X is copied into it through AssignPersistent,
        // so X must be a collection item or EConvertError is raised.
        AssignPersistent(c.Run, CollectionOf(c).At(c.Int(0)), c.Object<TScriptObject>(1));
        return TVariant();
    };
    cls.IndexedRead("Items", 1, read);
    // Items[i] and the default index c[i] share one reader and one writer.
    cls.DefaultRead(1, read);
    cls.IndexedWrite("Items", 1, write);
    cls.DefaultWrite(1, write);
}

} // namespace

void RegisterCollectionClasses(TAdapterRegistry& registry) {
    RegisterItem(registry);
    // TCollectionItem must already be registered, because TCollection's constructor checks item
    // classes against its info.
    RegisterCollection(registry, *registry.FindClass("TCollectionItem"));
}

} // namespace platform::script
