#include "platform/script/ScriptException.h"

#include "platform/script/AdapterRegistry.h"

#include <typeindex>

namespace platform::script {

void RegisterExceptionClasses(TAdapterRegistry& registry) {
    auto add = [&registry](const char* name, const char* parent) {
        TClassInfo& cls = registry.AddClass("SysUtils", name, parent, nullptr, typeid(void));
        const TClassInfo* self = &cls;
        cls.Constructor(1, [self](TCall& call) {
            return call.Run.Adopt(std::make_unique<TScriptException>(*self, call.Text(0)));
        });
        if (!*parent) {
            cls.Method("Message", 0,
                       [](TCall& call) { return TVariant(call.SelfAs<TScriptException>().Message); });
            cls.Writable("Message", [](TCall& call) {
                call.SelfAs<TScriptException>().Message = call.Text(0);
                return TVariant();
            });
        }
    };
    add("Exception", "");
    add("EConvertError", "Exception");
    add("EInvalidCast", "Exception");
    add("EIntError", "Exception");
    add("EDivByZero", "EIntError");
    add("ERangeError", "EIntError");
    add("EMathError", "Exception");
    add("EInvalidOp", "EMathError");
    add("EZeroDivide", "EMathError");
    add("EOverflow", "EMathError");
    add("EOutOfMemory", "Exception");
    add("EInOutError", "Exception");
    add("EListError", "Exception");
    add("EStringListError", "Exception");
    add("EStreamError", "Exception");
    add("EFOpenError", "EStreamError");
    add("EFCreateError", "EStreamError");
    add("EScriptError", "Exception");
}

} // namespace platform::script
