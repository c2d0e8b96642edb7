/*
 * Registers TObject, TClass and TInterfacedObject with the adapter registry. The class-level
 * members are added to both TObject and TClass, and they find the class they describe through
 * ClassOfSelf. As a result they answer alike on an object and on a class reference. TObject is
 * registered with no parent and a predicate that accepts every object, and the other two name it
 * as their parent.
 */
#include "platform/script/SystemClasses.h"

#include "core/Text.h"
#include "platform/script/AdapterRegistry.h"
#include "platform/script/NotAvailable.h"

#include <typeindex>

namespace platform::script {
namespace {

TVariant RefOf(const TClassInfo* cls) {
    // A null class, as from ClassParent at the root, gives a nil object.
    return TVariant::Object(cls ? &cls->Reference() : nullptr);
}

// The class an InheritsFrom or ClassNameIs call is about: the object's own
// class, or the referenced class when called on a class reference.
const TClassInfo& ClassOfSelf(const TCall& call) {
    // Called on a class reference, the referenced class is used rather than TClass itself.
    if (const auto* ref = dynamic_cast<const TScriptClassRef*>(call.Self))
        return ref->Class();
    const TClassInfo* cls = call.Run.Registry().ClassOf(*call.Self);
    // An object the registry has no class for is treated as a plain TObject.
    return cls ? *cls : *call.Run.Registry().FindClass("TObject");
}

// A class argument: a class reference (TStringList, x.ClassType).
const TClassInfo& ClassArgument(const TCall& call, std::size_t i) {
    TScriptObject* object = call.Args[i].AsObject();
    // Only a class reference is accepted; an object instance or nil raises EInvalidCast.
    if (const auto* ref = dynamic_cast<const TScriptClassRef*>(object))
        return ref->Class();
    throw TScriptFailure("Invalid class typecast", "EInvalidCast");
}

// The class members of TObject, on objects and on class references alike.
void AddClassMembers(TClassInfo& cls) {
    cls.Method("ClassName", 0, [](TCall& c) { return TVariant(ClassOfSelf(c).Name()); });
    cls.Method("ClassNameIs", 1,
               [](TCall& c) { return TVariant(core::SameText(ClassOfSelf(c).Name(), c.Text(0))); });
    cls.Method("ClassParent", 0, [](TCall& c) { return RefOf(ClassOfSelf(c).Parent()); });
    cls.Method("InheritsFrom", 1,
               [](TCall& c) { return TVariant(ClassOfSelf(c).InheritsFrom(&ClassArgument(c, 0))); });
    // Registered so the names resolve in scripts, but they report themselves as not available.
    cls.Method("ClassInfo", 0, [](TCall&) -> TVariant {
        ThrowNotAvailable("ClassInfo", "run-time type information is raw memory");
    });
    cls.Method("InstanceSize", 0, [](TCall&) -> TVariant {
        ThrowNotAvailable("InstanceSize", "an object's size in memory has no meaning to a script");
    });
}

template <class T> void AddPlainConstructor(TClassInfo& cls) {
    const TClassInfo* self = &cls;
    // The captured pointer makes each new object report this class, and Adopt hands the object's
    // ownership to the run.
    cls.Constructor(0, [self](TCall& c) { return c.Run.Adopt(std::make_unique<T>(*self)); });
}

} // namespace

void RegisterSystemClasses(TAdapterRegistry& r) {
    TClassInfo& object = r.AddClass(
        "System", "TObject", "", [](const TScriptObject&) { return true; }, typeid(void));
    AddClassMembers(object);
    AddPlainConstructor<TScriptPlainObject>(object);
    object.Method("ClassType", 0, [](TCall& c) { return RefOf(&ClassOfSelf(c)); });
    object.Method("Free", 0, [](TCall& c) {
        // Release fails for objects the run did not adopt, such as those supplied by the host.
        if (!c.Run.Release(c.Self))
            throw TScriptFailure("Cannot free an object the script does not own");
        return TVariant();
    });

    TClassInfo& metaclass = r.AddClass("System", "TClass", "TObject", nullptr, typeid(void));
    AddClassMembers(metaclass);
    metaclass.Method("ClassType", 0, [](TCall& c) { return RefOf(&ClassOfSelf(c)); });
    // Class references are shared by all scripts' code, so freeing one always raises.
    metaclass.Method("Free", 0, [](TCall&) -> TVariant {
        throw TScriptFailure("A class reference cannot be freed");
    });

    TClassInfo& interfaced = r.AddClass("System", "TInterfacedObject", "TObject", nullptr, typeid(void));
    AddPlainConstructor<TScriptPlainObject>(interfaced);
    // Held through object references, never through interfaces: no counted references.
    interfaced.Method("RefCount", 0, [](TCall&) { return TVariant(0); });
}

} // namespace platform::script
