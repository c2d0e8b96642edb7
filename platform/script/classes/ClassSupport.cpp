/*
 * Helpers for the script class adapters: naming an object's class in messages, raising the
 * assignment error, registering stub methods that always raise, comparing list items, and naming
 * the root parent class. ClassNameOf and RootParent look classes up in the adapter registry, so
 * their answers depend on what has been registered.
 */
#include "platform/script/classes/ClassSupport.h"

namespace platform::script {

std::string ClassNameOf(const TCall& call, const TScriptObject* object) {
    if (!object)
        return "nil";
    // An object with no registered class is reported as "TObject".
    const TClassInfo* cls = call.Run.Registry().ClassOf(*object);
    return cls ? cls->Name() : "TObject";
}

void AssignError(const TCall& call, const TScriptObject* source, const TScriptObject& target) {
    throw TScriptFailure("Cannot assign a " + ClassNameOf(call, source) + " to a " + ClassNameOf(call, &target),
                         "EConvertError");
}

void Unavailable(TClassInfo& cls, const std::string& name, int argCount, const std::string& why,
                 const std::string& exceptionClass) {
    const std::string message = cls.Name() + "." + name + " is not available: " + why;
    // The message and exception class are captured by value, so the stub raises the same failure
    // on every call, whatever its arguments.
    cls.Method(name, argCount, [message, exceptionClass](TCall&) -> TVariant {
        throw TScriptFailure(message, exceptionClass);
    });
}

bool SameItem(const TVariant& a, const TVariant& b) {
    // A freed object matches nothing, not even itself, and an object next to a number is simply a
    // different item.
    if (a.Type() == TVarType::Object || b.Type() == TVarType::Object) {
        const auto object = [](const TVariant& v) -> const TScriptObject* {
            return v.Type() == TVarType::Object && !v.IsDeadObject() ? v.AsObject() : nullptr;
        };
        const bool nilA = a.Type() == TVarType::Empty || (a.Type() == TVarType::Object && !a.IsDeadObject() && !object(a));
        const bool nilB = b.Type() == TVarType::Empty || (b.Type() == TVarType::Object && !b.IsDeadObject() && !object(b));
        if (nilA || nilB)
            return nilA && nilB;
        return object(a) && object(a) == object(b);
    }
    // Numbers compare by double value, so Integer 1, Float 1.0 and a Date of 1.0 all match. Text
    // must match byte for byte.
    if (a.IsNumeric() && b.IsNumeric())
        return a.AsFloat() == b.AsFloat();
    if (a.Type() != b.Type())
        return false;
    switch (a.Type()) {
    case TVarType::String:
        return a.Text() == b.Text();
    case TVarType::Boolean:
        return a.Bool() == b.Bool();
    case TVarType::Array:
        return &a.ArrayObject() == &b.ArrayObject();
    default:
        return true; // Empty, Null
    }
}

std::string_view RootParent(const TAdapterRegistry& registry) {
    // Gives an empty name when no TObject class is registered.
    return registry.FindClass("TObject") ? "TObject" : "";
}

} // namespace platform::script
