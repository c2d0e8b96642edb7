/*
 * Keeps the classes and plain functions that scripts can reach, keyed by the upper-case form of
 * their names, and answers lookups in any letter case. Classes form a tree through parent
 * pointers. Member and default lookups walk up that tree to the nearest ancestor that has the
 * member, while constructors are found on the exact class only. An object's class is found from
 * its own script class, then its exact C++ type, then the deepest class whose instance test
 * accepts it. The constructor needs the system classes registered first, so that TObject and
 * TClass can be found before the exception classes are added.
 */
#include "platform/script/AdapterRegistry.h"

#include "platform/script/ScriptException.h"
#include "platform/script/SystemClasses.h"
#include "platform/script/routines/StandardRoutines.h"

#include <algorithm>

namespace platform::script {
namespace {

// NameKey changes only a to z, so a name with none of those letters is already in key form and is
// searched as it is, without building a new string. For example, "TObject" is searched as
// "TOBJECT".
bool HasLowerCase(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

template <class Map>
auto FindByName(const Map& map, std::string_view name) -> decltype(&map.begin()->second) {
    auto it = HasLowerCase(name) ? map.find(NameKey(name)) : map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

// Bytes outside a to z, including bytes above 127, are kept unchanged.
std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// The maximum is checked first, so a count that is also below the minimum can only report too many
// parameters.
void CheckArgumentCount(const TMember& member, std::size_t count) {
    if (count > static_cast<std::size_t>(member.MaxArgs))
        throw TScriptFailure("Too many actual parameters");
    if (count < static_cast<std::size_t>(member.MinArgs))
        throw TScriptFailure("Not enough parameters");
}

// The walk starts at this class, so a class inherits from itself.
bool TClassInfo::InheritsFrom(const TClassInfo* other) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
        if (c == other)
            return true;
    return false;
}

// Counts ancestors: a class without a parent has depth 0.
int TClassInfo::Depth() const {
    int depth = 0;
    for (const TClassInfo* c = parent_; c; c = c->parent_)
        ++depth;
    return depth;
}

TClassInfo& TClassInfo::Add(TMemberKind kind, std::string name, int minArgs, int maxArgs, TNativeFunction fn,
                            std::uint32_t byReference) {
    TMember member{kind, name, minArgs, maxArgs, byReference, std::move(fn), unitName_};
    // try_emplace keeps the first member registered under a key; a later one with the same kind
    // and name is dropped.
    if (kind != TMemberKind::DefaultRead && kind != TMemberKind::DefaultWrite) {
        members_[static_cast<int>(kind)].try_emplace(NameKey(name), std::move(member));
        return *this;
    }
    // Slot 0 holds the default read and slot 1 the default write; the first registration of each
    // is kept.
    auto& slot = defaults_[kind == TMemberKind::DefaultRead ? 0 : 1];
    if (!slot)
        slot = std::make_unique<TMember>(std::move(member));
    return *this;
}

TClassInfo& TClassInfo::Method(std::string name, int argCount, TNativeFunction fn,
                               std::uint32_t byReference) {
    // Methods take an exact count; only AddFunction allows a range.
    return Add(TMemberKind::Method, std::move(name), argCount, argCount, std::move(fn), byReference);
}
TClassInfo& TClassInfo::Writable(std::string name, TNativeFunction fn) {
    return Add(TMemberKind::Writable, std::move(name), 0, 0, std::move(fn), 0);
}
TClassInfo& TClassInfo::IndexedRead(std::string name, int indexCount, TNativeFunction fn) {
    return Add(TMemberKind::IndexedRead, std::move(name), indexCount, indexCount, std::move(fn), 0);
}
TClassInfo& TClassInfo::IndexedWrite(std::string name, int indexCount, TNativeFunction fn) {
    return Add(TMemberKind::IndexedWrite, std::move(name), indexCount, indexCount, std::move(fn), 0);
}
TClassInfo& TClassInfo::DefaultRead(int indexCount, TNativeFunction fn) {
    // Default members are registered under the name "Items".
    return Add(TMemberKind::DefaultRead, "Items", indexCount, indexCount, std::move(fn), 0);
}
TClassInfo& TClassInfo::DefaultWrite(int indexCount, TNativeFunction fn) {
    return Add(TMemberKind::DefaultWrite, "Items", indexCount, indexCount, std::move(fn), 0);
}
TClassInfo& TClassInfo::Constructor(int argCount, TNativeFunction fn) {
    return Constructor("Create", argCount, std::move(fn));
}
TClassInfo& TClassInfo::Constructor(std::string name, int argCount, TNativeFunction fn) {
    return Add(TMemberKind::Constructor, std::move(name), argCount, argCount, std::move(fn), 0);
}

const TMember* TClassInfo::OwnMember(TMemberKind kind, std::string_view upperName) const {
    const auto& map = members_[static_cast<int>(kind)];
    auto it = map.find(upperName);
    return it == map.end() ? nullptr : &it->second;
}

const TMember* TClassInfo::OwnDefault(TMemberKind kind) const {
    return defaults_[kind == TMemberKind::DefaultRead ? 0 : 1].get();
}

const TMember* TClassInfo::FindMember(TMemberKind kind, std::string_view upperName) const {
    // A class with no constructor of its own under this name gets nullptr, even when an ancestor
    // has one.
    if (kind == TMemberKind::Constructor)
        return OwnMember(kind, upperName);
    // The nearest class wins, so a member registered on a subclass hides the same name on its
    // ancestors.
    for (const TClassInfo* c = this; c; c = c->parent_)
        if (const TMember* m = c->OwnMember(kind, upperName))
            return m;
    return nullptr;
}

const TMember* TClassInfo::FindDefault(TMemberKind kind) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
        if (const TMember* m = c->OwnDefault(kind))
            return m;
    return nullptr;
}

TAdapterRegistry::TAdapterRegistry() {
    // While this runs, root_ is still null, so classes registered here with no parent name get no
    // parent. Class references hold a reference to metaclass_ itself, so references made now still
    // see TClass once it is set below.
    RegisterSystemClasses(*this);
    root_ = FindClass("TObject");
    metaclass_ = FindClass("TClass");
    RegisterExceptionClasses(*this);
}

TClassInfo& TAdapterRegistry::AddClass(std::string unitName, std::string name, std::string_view parentName,
                                       TClassInfo::TInstanceTest isInstance, std::type_index type) {
    // An empty parent name puts the class directly below root_; a parent name that is not
    // registered throws.
    const TClassInfo* parent = root_;
    if (!parentName.empty()) {
        parent = FindClass(parentName);
        if (!parent)
            throw core::Exception("Class " + std::string(parentName) + " is not registered");
    }
    std::string key = NameKey(name);
    auto info =
        std::make_unique<TClassInfo>(std::move(unitName), std::move(name), parent, std::move(isInstance));
    TClassInfo* raw = info.get();
    // The class is kept in a unique_ptr, so raw keeps its address as classes_ grows.
    raw->reference_ = std::make_unique<TScriptClassRef>(*raw, metaclass_);
    classes_.push_back(std::move(info));
    // With a duplicate name the first class stays the one FindClass returns, but this one is still
    // kept in classes_, where ClassOf's scan can reach it.
    classByName_.try_emplace(std::move(key), raw);
    // typeid(void) marks a class with no C++ type of its own.
    if (type != typeid(void))
        classByType_.try_emplace(type, raw);
    return *raw;
}

void TAdapterRegistry::AddFunction(std::string unitName, std::string name, int minArgs, int maxArgs,
                                   TNativeFunction fn, std::uint32_t byReference) {
    std::string key = NameKey(name);
    // The first function registered under a name is kept.
    functions_.try_emplace(std::move(key), TMember{TMemberKind::Function, std::move(name), minArgs, maxArgs,
                                                   byReference, std::move(fn), std::move(unitName)});
}

const TClassInfo* TAdapterRegistry::FindClass(std::string_view name) const {
    auto found = FindByName(classByName_, name);
    return found ? *found : nullptr;
}

const TMember* TAdapterRegistry::FindFunction(std::string_view name) const {
    return FindByName(functions_, name);
}

const TClassInfo* TAdapterRegistry::ClassOf(const TScriptObject& object) const {
    if (const TClassInfo* own = object.ScriptClass())
        return own;
    // typeid on the object yields its dynamic type, so only a class registered for that exact type
    // is found here.
    auto exact = classByType_.find(typeid(object));
    if (exact != classByType_.end())
        return exact->second;
    // The scan keeps the deepest matching class. On equal depth the strict comparison keeps the
    // class registered first.
    const TClassInfo* best = nullptr;
    for (const auto& cls : classes_)
        if (cls->Matches(object) && (!best || cls->Depth() > best->Depth()))
            best = cls.get();
    return best;
}

TVariant TAdapterRegistry::CallMethod(TRunContext& run, TScriptObject& object, std::string_view name,
                                      std::span<TVariant> args) const {
    const TClassInfo* cls = ClassOf(object);
    const TMember* member = cls ? cls->FindMember(TMemberKind::Method, NameKey(name)) : nullptr;
    if (!member)
        throw TScriptFailure("Unknown member '" + std::string(name) + "' of class " +
                             (cls ? cls->Name() : std::string("TObject")));
    CheckArgumentCount(*member, args.size());
    TCall call{run, &object, args};
    return member->Call(call);
}

bool TAdapterRegistry::IsInstance(const TScriptObject& object, const TClassInfo& cls) const {
    const TClassInfo* own = ClassOf(object);
    // The class's own instance test is also tried, so this can be true even when ClassOf picked a
    // class outside cls's tree.
    return (own && own->InheritsFrom(&cls)) || cls.Matches(object);
}

TAdapterRegistry& GlobalAdapter() {
    // Function-local statics are initialized once, even across threads, so the standard routines
    // are registered once and before any caller gets the registry.
    static TAdapterRegistry& registry = []() -> TAdapterRegistry& {
        static TAdapterRegistry instance;
        RegisterStandardRoutines(instance);
        return instance;
    }();
    return registry;
}

} // namespace platform::script
