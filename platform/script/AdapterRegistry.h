#pragma once
// The registry of what the system offers to scripts: classes with their
// members and plain functions. Bindings fill it when the program starts; it is
// only read afterwards. Names are matched without regard to letter case; where
// two registrations share a name, the first one registered is the one found.
#include "platform/script/NativeCall.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform::script {

using TNativeFunction = std::function<TVariant(TCall&)>;

enum class TMemberKind : std::uint8_t {
    Method,       // method or readable property: with or without ()
    Writable,     // assigned to by name; gets the value only
    IndexedRead,  // Name[i] or Name[i, j]
    IndexedWrite, // Name[i] := value; gets the indices and the value
    DefaultRead,  // object[i]
    DefaultWrite, // object[i] := value
    Constructor,  // ClassName.Create(...) (or another constructor), found on the exact class only
    Function      // a plain function of a unit
};
constexpr int MemberKindCount = 8;

struct TMember {
    TMemberKind Kind;
    std::string Name;
    int MinArgs = 0; // indices for indexed kinds; the assigned value is not counted
    int MaxArgs = 0;
    std::uint32_t ByReference = 0; // bit i: argument i is passed by reference
    TNativeFunction Call;
    std::string UnitName; // the unit of the function or of the member's class
};

// "Too many actual parameters" / "Not enough parameters" when count is
// outside the member's range.
void CheckArgumentCount(const TMember& member, std::size_t count);

class TClassInfo;

// A class as a value: what ClassType and ClassParent answer and what a class's
// name stands for in an expression. There is one for each registered class,
// so two references to one class are equal.
class TScriptClassRef final : public TScriptObject {
public:
    TScriptClassRef(const TClassInfo& cls, const TClassInfo* const& metaclass)
        : class_(cls), metaclass_(metaclass) {
        Handle(); // made now: scripts on any thread share this object
    }
    const TClassInfo& Class() const { return class_; }
    const TClassInfo* ScriptClass() const override { return metaclass_; }

private:
    const TClassInfo& class_;
    const TClassInfo* const& metaclass_;
};

class TClassInfo {
public:
    using TInstanceTest = std::function<bool(const TScriptObject&)>;
    TClassInfo(std::string unitName, std::string name, const TClassInfo* parent, TInstanceTest isInstance)
        : unitName_(std::move(unitName)), name_(std::move(name)), parent_(parent),
          isInstance_(std::move(isInstance)) {}

    const std::string& Name() const { return name_; }
    const std::string& UnitName() const { return unitName_; }
    const TClassInfo* Parent() const { return parent_; }
    bool InheritsFrom(const TClassInfo* other) const;
    bool Matches(const TScriptObject& object) const { return isInstance_ && isInstance_(object); }
    int Depth() const;
    // The class as a script value.
    const TScriptClassRef& Reference() const { return *reference_; }

    TClassInfo& Method(std::string name, int argCount, TNativeFunction fn, std::uint32_t byReference = 0);
    TClassInfo& Writable(std::string name, TNativeFunction fn);
    TClassInfo& IndexedRead(std::string name, int indexCount, TNativeFunction fn);
    TClassInfo& IndexedWrite(std::string name, int indexCount, TNativeFunction fn);
    TClassInfo& DefaultRead(int indexCount, TNativeFunction fn);
    TClassInfo& DefaultWrite(int indexCount, TNativeFunction fn);
    TClassInfo& Constructor(int argCount, TNativeFunction fn);
    // A constructor of another name (CreateFmt...), also on this exact class only.
    TClassInfo& Constructor(std::string name, int argCount, TNativeFunction fn);

    // This class's own member; upperName is the name in upper case.
    const TMember* OwnMember(TMemberKind kind, std::string_view upperName) const;
    const TMember* OwnDefault(TMemberKind kind) const;
    // The member here or on the nearest ancestor that has it.
    const TMember* FindMember(TMemberKind kind, std::string_view upperName) const;
    const TMember* FindDefault(TMemberKind kind) const;

private:
    TClassInfo& Add(TMemberKind kind, std::string name, int minArgs, int maxArgs, TNativeFunction fn,
                    std::uint32_t byReference);

    std::string unitName_;
    std::string name_;
    const TClassInfo* parent_;
    TInstanceTest isInstance_;
    std::map<std::string, TMember, std::less<>> members_[MemberKindCount];
    std::unique_ptr<TMember> defaults_[2]; // read, write
    std::unique_ptr<TScriptClassRef> reference_;
    friend class TAdapterRegistry;
};

class TAdapterRegistry {
public:
    TAdapterRegistry();
    TAdapterRegistry(const TAdapterRegistry&) = delete;
    TAdapterRegistry& operator=(const TAdapterRegistry&) = delete;

    // Registers a class for the C++ type T under name, below parentName (empty
    // for a class directly below TObject, the root of every class); a parent
    // is registered before its children.
    template <class T>
    TClassInfo& AddClass(std::string unitName, std::string name, std::string_view parentName = {}) {
        static_assert(std::is_base_of_v<TScriptObject, T>, "script classes derive from TScriptObject");
        return AddClass(
            std::move(unitName), std::move(name), parentName,
            [](const TScriptObject& o) { return dynamic_cast<const T*>(&o) != nullptr; }, typeid(T));
    }
    TClassInfo& AddClass(std::string unitName, std::string name, std::string_view parentName,
                         TClassInfo::TInstanceTest isInstance, std::type_index type);

    // A plain function; minArgs..maxArgs arguments.
    void AddFunction(std::string unitName, std::string name, int minArgs, int maxArgs, TNativeFunction fn,
                     std::uint32_t byReference = 0);

    // Names in any letter case.
    const TClassInfo* FindClass(std::string_view name) const;
    const TMember* FindFunction(std::string_view name) const;

    // The registered class an object belongs to: its own script class, the
    // class of its exact C++ type, or else the most derived registered class
    // it is an instance of; nullptr when none.
    const TClassInfo* ClassOf(const TScriptObject& object) const;
    // Calls the method (or readable property) name of object as a script
    // would, its argument count checked; raises for an unknown member.
    TVariant CallMethod(TRunContext& run, TScriptObject& object, std::string_view name,
                        std::span<TVariant> args) const;
    bool IsInstance(const TScriptObject& object, const TClassInfo& cls) const;

private:
    std::vector<std::unique_ptr<TClassInfo>> classes_;
    std::map<std::string, TClassInfo*, std::less<>> classByName_;
    std::unordered_map<std::type_index, TClassInfo*> classByType_;
    std::map<std::string, TMember, std::less<>> functions_;
    const TClassInfo* root_ = nullptr;      // TObject
    const TClassInfo* metaclass_ = nullptr; // TClass, the class of class references
};

// The process-wide registry every template script consults. It starts with
// the standard routines; the SQL and page engine bindings add theirs at start.
TAdapterRegistry& GlobalAdapter();

// Upper case of a name (letters a to z only), the form registry keys take.
std::string NameKey(std::string_view name);

} // namespace platform::script
