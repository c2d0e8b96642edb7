#pragma once
// Small pieces the Classes unit's registrations share: properties registered
// as a reader and a writer pair, counts as script integers, objects a call
// requires, and the members that cannot mean anything in the service.
#include "platform/script/AdapterRegistry.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace platform::script {

template <class Read, class Write>
void ReadWrite(TClassInfo& cls, const std::string& name, Read read, Write write) {
    cls.Method(name, 0, std::move(read));
    cls.Writable(name, std::move(write));
}

inline TVariant Count(std::int64_t count) {
    return TVariant(static_cast<std::int32_t>(std::clamp<std::int64_t>(count, INT32_MIN, INT32_MAX)));
}

// The object argument i, which must be there.
template <class T> T& RequiredObject(const TCall& call, std::size_t i) {
    T* object = call.Object<T>(i);
    if (!object)
        throw TScriptFailure("Access violation: no object given", "EAccessViolation");
    return *object;
}

// The script class name of an object ("nil" for none), as messages give it.
std::string ClassNameOf(const TCall& call, const TScriptObject* object);

// "Cannot assign a <source> to a <target>" (EConvertError).
[[noreturn]] void AssignError(const TCall& call, const TScriptObject* source, const TScriptObject& target);

// A member that resolves but has no meaning here (component streaming,
// COM objects): it raises a failure of exceptionClass naming the routine.
void Unavailable(TClassInfo& cls, const std::string& name, int argCount, const std::string& why,
                 const std::string& exceptionClass);

// Whether two list items are the same: objects by identity (a freed one
// matches nothing), numbers by value, texts letter for letter.
bool SameItem(const TVariant& a, const TVariant& b);

// The parent a root class of the unit takes: TObject once it is registered.
std::string_view RootParent(const TAdapterRegistry& registry);

} // namespace platform::script
