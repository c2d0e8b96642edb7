#pragma once
// The exception objects scripts raise and catch: one C++ type whose script
// class (Exception, EConvertError, ...) is chosen when it is made.
#include "platform/script/ScriptObject.h"

#include <string>

namespace platform::script {

class TAdapterRegistry;

class TScriptException : public TScriptObject {
public:
    TScriptException(const TClassInfo& cls, std::string message)
        : class_(&cls), Message(std::move(message)) {}
    const TClassInfo* ScriptClass() const override { return class_; }

private:
    const TClassInfo* class_;

public:
    std::string Message;
};

// Registers Exception and the failures the interpreter and the class library
// raise (EConvertError, EInvalidCast, EDivByZero, ERangeError, EInvalidOp,
// EZeroDivide, EStringListError, EFOpenError, EScriptError...) under their
// class library parents, each with Create (Msg) and Message.
void RegisterExceptionClasses(TAdapterRegistry& registry);

} // namespace platform::script
