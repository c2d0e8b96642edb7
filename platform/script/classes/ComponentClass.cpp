// TComponent for scripts.
#include "platform/script/classes/ClassSupport.h"
#include "platform/script/classes/ClassesUnit.h"
#include "platform/script/classes/ScriptComponent.h"

namespace platform::script {
namespace {

TScriptComponent& ComponentOf(const TCall& call) {
    return call.SelfAs<TScriptComponent>();
}

// Takes a component from whoever holds it (its owner or the run) for a new
// owner, checked first so that a refusal loses nothing.
void MoveInto(TCall& call, TScriptComponent& owner, TScriptComponent& component) {
    if (component.Owner() == &owner)
        return;
    owner.CheckInsert(component);
    std::unique_ptr<TScriptComponent> taken;
    if (TScriptComponent* previous = component.Owner()) {
        taken = previous->RemoveComponent(component);
    } else {
        std::unique_ptr<TScriptObject> released = call.Run.Release(&component);
        if (!released)
            throw TScriptFailure("Cannot take a component the script does not own", "EComponentError");
        taken.reset(static_cast<TScriptComponent*>(released.release()));
    }
    owner.InsertComponent(std::move(taken));
}

void RegisterOwnership(TClassInfo& cls) {
    cls.Constructor(1, [](TCall& c) {
        TScriptComponent* owner = c.Object<TScriptComponent>(0);
        auto component = std::make_unique<TScriptComponent>();
        TScriptComponent* raw = component.get();
        if (!owner)
            return c.Run.Adopt(std::move(component));
        owner->InsertComponent(std::move(component));
        return TVariant::Object(raw);
    });
    // Free of an owned component takes it from its owner; either way what it
    // owns goes with it.
    cls.Method("Free", 0, [](TCall& c) {
        TScriptComponent& component = ComponentOf(c);
        if (TScriptComponent* owner = component.Owner())
            owner->RemoveComponent(component).reset();
        else if (!c.Run.Release(&component))
            throw TScriptFailure("Cannot free an object the script does not own");
        return TVariant();
    });
    cls.Method("DestroyComponents", 0, [](TCall& c) {
        ComponentOf(c).DestroyComponents();
        return TVariant();
    });
    cls.Method("InsertComponent", 1, [](TCall& c) {
        MoveInto(c, ComponentOf(c), RequiredObject<TScriptComponent>(c, 0));
        return TVariant();
    });
    // The component leaves its owner and belongs to the run again.
    cls.Method("RemoveComponent", 1, [](TCall& c) {
        if (auto taken = ComponentOf(c).RemoveComponent(RequiredObject<TScriptComponent>(c, 0)))
            c.Run.Adopt(std::move(taken));
        return TVariant();
    });
    cls.Method("FindComponent", 1,
               [](TCall& c) { return TVariant::Object(ComponentOf(c).FindComponent(c.Text(0))); });
    cls.IndexedRead("Components", 1, [](TCall& c) { return TVariant::Object(&ComponentOf(c).Component(c.Int(0))); });
    cls.Method("ComponentCount", 0, [](TCall& c) { return Count(ComponentOf(c).ComponentCount()); });
    ReadWrite(
        cls, "ComponentIndex", [](TCall& c) { return Count(ComponentOf(c).ComponentIndex()); },
        [](TCall& c) {
            ComponentOf(c).SetComponentIndex(c.Int(0));
            return TVariant();
        });
    cls.Method("Owner", 0, [](TCall& c) { return TVariant::Object(ComponentOf(c).Owner()); });
}

void RegisterProperties(TClassInfo& cls) {
    ReadWrite(
        cls, "Name", [](TCall& c) { return TVariant(ComponentOf(c).Name()); },
        [](TCall& c) {
            ComponentOf(c).SetName(c.Text(0));
            return TVariant();
        });
    ReadWrite(
        cls, "Tag", [](TCall& c) { return TVariant(ComponentOf(c).Tag); },
        [](TCall& c) {
            ComponentOf(c).Tag = c.Int(0);
            return TVariant();
        });
    ReadWrite(
        cls, "DesignInfo", [](TCall& c) { return TVariant(ComponentOf(c).DesignInfo); },
        [](TCall& c) {
            ComponentOf(c).DesignInfo = c.Int(0);
            return TVariant();
        });
    // A script's component is never loading, designing or being destroyed:
    // its state is the empty set; its style holds csInheritable.
    cls.Method("ComponentState", 0, [](TCall&) { return TVariant::Array({}); });
    cls.Method("ComponentStyle", 0, [](TCall&) { return TVariant::Array({TVariant(0)}); });
    // Freed objects are seen as such through every handle a script holds,
    // so there is nothing to notify; nothing is a component's parent here.
    cls.Method("Destroying", 0, [](TCall&) { return TVariant(); });
    cls.Method("FreeNotification", 1, [](TCall& c) {
        c.Object<TScriptComponent>(0);
        return TVariant();
    });
    cls.Method("FreeOnRelease", 0, [](TCall&) { return TVariant(); });
    cls.Method("GetParentComponent", 0, [](TCall&) { return TVariant::Nil(); });
    cls.Method("HasParent", 0, [](TCall&) { return TVariant(false); });
}

void RegisterComObjects(TClassInfo& cls) {
    const std::string why = "there are no COM objects in the service";
    Unavailable(cls, "SafeCallException", 2, why, "EComponentError");
    Unavailable(cls, "ComObject", 0, why, "EComponentError");
    ReadWrite(cls, "VCLComObject", [](TCall&) { return TVariant::Nil(); }, [why](TCall& c) {
        if (c.Object<TScriptObject>(0))
            throw TScriptFailure("TComponent.VCLComObject is not available: " + why, "EComponentError");
        return TVariant();
    });
}

} // namespace

void RegisterComponentClass(TAdapterRegistry& registry) {
    TClassInfo& cls = registry.AddClass<TScriptComponent>("Classes", "TComponent", "TPersistent");
    RegisterOwnership(cls);
    RegisterProperties(cls);
    RegisterComObjects(cls);
}

} // namespace platform::script
