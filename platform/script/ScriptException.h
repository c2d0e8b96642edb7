#pragma once
// The exception objects scripts raise and catch: one C++ type whose script
// class (Exception, EConvertError, ...) is chosen when it is made.
#include "platform/script/ScriptObject.h"

#include <cstdint>
#include <string>

namespace platform::script {

class TAdapterRegistry;

class TScriptException : public TScriptObject {
public:
    TScriptException(const TClassInfo& cls, std::string message, std::int32_t helpContext = 0)
        : class_(&cls), Message(std::move(message)), HelpContext(helpContext) {}
    const TClassInfo* ScriptClass() const override { return class_; }

private:
    const TClassInfo* class_;

public:
    std::string Message;
    std::int32_t HelpContext;
};

// Registers the class library's exception hierarchy under Exception (SysUtils:
// EAbort, EOutOfMemory, EInOutError, the integer and floating-point errors
// under EExternal, EConvertError, EVariantError, EOSError, EStackOverflow...;
// Classes: EListError, EStringListError, the stream errors) and EScriptError,
// the interpreter's own failures. Each class has the constructors Create,
// CreateFmt, CreateRes, CreateResFmt, CreateHelp, CreateFmtHelp, CreateResHelp
// and CreateResFmtHelp, and the properties Message and HelpContext.
void RegisterExceptionClasses(TAdapterRegistry& registry);

// One more exception class of a unit below parent, with the constructors of
// the hierarchy (a unit's own failures, as EDatabaseError).
void AddExceptionClass(TAdapterRegistry& registry, const char* unit, const char* name, const char* parent);

} // namespace platform::script
