#pragma once
// The System unit's classes: TObject, the root of every script class, with
// the members every object has (ClassType, ClassName, ClassNameIs,
// ClassParent, ClassInfo, InstanceSize, InheritsFrom, Free); TClass, the
// class of class references; and TInterfacedObject with RefCount.
#include "platform/script/ScriptObject.h"

namespace platform::script {

class TAdapterRegistry;

// An object of a class that has no C++ type of its own (TObject.Create,
// TInterfacedObject.Create).
class TScriptPlainObject : public TScriptObject {
public:
    explicit TScriptPlainObject(const TClassInfo& cls) : class_(&cls) {}
    const TClassInfo* ScriptClass() const override { return class_; }

private:
    const TClassInfo* class_;
};

// Registers TObject first, so every class registered afterwards sits below it.
void RegisterSystemClasses(TAdapterRegistry& registry);

} // namespace platform::script
