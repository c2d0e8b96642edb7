#pragma once
// TPersistent: the base of the Classes unit's objects that can copy another
// object's contents (Assign) and name themselves (GetNamePath).
#include "platform/script/NativeCall.h"
#include "platform/script/ScriptObject.h"

#include <string>

namespace platform::script {

class TScriptPersistent : public TScriptObject {
public:
    // Copies the contents of source (never null) into this object; false when
    // this class cannot take source's kind.
    virtual bool AssignFrom(TRunContext& run, TScriptObject& source) {
        (void)run;
        (void)source;
        return false;
    }
    // The name the object goes by: its class name unless the class says more.
    virtual std::string NamePath(TRunContext& run) const;
};

// TPersistent.Assign: source copied into target, or EConvertError "Cannot
// assign a <source class> to a <target class>" (source nil: "a nil").
void AssignPersistent(TRunContext& run, TScriptPersistent& target, TScriptObject* source);

} // namespace platform::script
