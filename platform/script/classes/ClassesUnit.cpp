/*
 * Registers the Classes unit in the adapter registry. The unit's failure classes that are still
 * missing go in first. Its constants follow as functions numbered by position, then two event type
 * names, then TPersistent and the groups of classes. AssignPersistent is the shared Assign path.
 * The target's AssignFrom decides whether it can take the source, and a nil or refused source
 * always ends in AssignError. RegisterClassesUnit registers TPersistent before the collection and
 * component groups, because TCollectionItem, TCollection and TComponent name it as their parent.
 */
#include "platform/script/classes/ClassesUnit.h"

#include "platform/script/AdapterRegistry.h"
#include "platform/script/ScriptException.h"
#include "platform/script/classes/ClassSupport.h"
#include "platform/script/classes/ScriptPersistent.h"

namespace platform::script {
namespace {

// Each name becomes a function with no arguments that returns the name's position in this call's
// list, counting from 0. For example, taLeftJustify is 0, taRightJustify is 1 and taCenter is 2,
// and the csInheritable list starts again at 0. Each lambda captures value by copy, so it keeps
// its own number.
void AddConstants(TAdapterRegistry& registry, std::initializer_list<const char*> names) {
    std::int32_t value = 0;
    for (const char* name : names) {
        registry.AddFunction("Classes", name, 0, 0, [value](TCall&) { return TVariant(value); });
        ++value;
    }
}

// The unit's failures the registry does not know yet, each with Create (Msg)
// and the Message of Exception.
void AddExceptionClasses(TAdapterRegistry& registry) {
    const std::pair<const char*, const char*> classes[] = {{"EStreamError", "Exception"},
                                                           {"EFilerError", "EStreamError"},
                                                           {"EReadError", "EFilerError"},
                                                           {"EWriteError", "EFilerError"},
                                                           {"EComponentError", "Exception"}};
    for (const auto& [name, parent] : classes) {
        // A class the registry already has is left as it is, so registering the unit again adds no
        // duplicate and replaces no earlier definition.
        if (registry.FindClass(name))
            continue;
        TClassInfo& cls = registry.AddClass("Classes", name, parent, nullptr, typeid(void));
        // The constructor keeps this class's own info, so the exception it builds is of this class
        // (for example EReadError) and not of its parent.
        const TClassInfo* self = &cls;
        cls.Constructor(1, [self](TCall& call) {
            return call.Run.Adopt(std::make_unique<TScriptException>(*self, call.Text(0)));
        });
    }
}

} // namespace

// Falls back to "TPersistent" when the registry cannot place the object in any class.
std::string TScriptPersistent::NamePath(TRunContext& run) const {
    const TClassInfo* cls = run.Registry().ClassOf(*this);
    return cls ? cls->Name() : "TPersistent";
}

// A nil source and a source that the target's AssignFrom refuses both end in AssignError, which
// does not return. The TCall built here only carries the run and the target as Self, so
// AssignError can name both classes.
void AssignPersistent(TRunContext& run, TScriptPersistent& target, TScriptObject* source) {
    if (source && target.AssignFrom(run, *source))
        return;
    TCall call{run, &target, {}};
    AssignError(call, source, target);
}

void RegisterPersistentClass(TAdapterRegistry& registry) {
    // RootParent gives TObject once it is registered, so TPersistent sits under TObject when that
    // class exists.
    TClassInfo& cls = registry.AddClass<TScriptPersistent>("Classes", "TPersistent", RootParent(registry));
    cls.Method("Assign", 1, [](TCall& c) {
        AssignPersistent(c.Run, c.SelfAs<TScriptPersistent>(), c.Object<TScriptObject>(0));
        return TVariant();
    });
    cls.Method("GetNamePath", 0, [](TCall& c) { return TVariant(c.SelfAs<TScriptPersistent>().NamePath(c.Run)); });
}

void RegisterClassesUnit(TAdapterRegistry& registry) {
    AddExceptionClasses(registry);
    AddConstants(registry, {"taLeftJustify", "taRightJustify", "taCenter"});
    AddConstants(registry, {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
    AddConstants(registry, {"csLoading", "csReading", "csWriting", "csDestroying", "csDesigning", "csAncestor",
                            "csUpdating", "csFixups"});
    AddConstants(registry, {"csInheritable", "csCheckPropAvail"});
    // Event types: names a declaration may use; a variable of one holds nil.
    for (const char* name : {"TNotifyEvent", "THelpEvent"})
        registry.AddClass("Classes", name, {}, nullptr, typeid(void));
    // TPersistent must come before the groups below, since their classes are registered with
    // "TPersistent" as parent.
    RegisterPersistentClass(registry);
    RegisterStreamClasses(registry);
    RegisterStringListClasses(registry);
    RegisterListClass(registry);
    RegisterCollectionClasses(registry);
    RegisterComponentClass(registry);
}

} // namespace platform::script
