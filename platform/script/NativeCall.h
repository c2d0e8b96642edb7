#pragma once
// What a registered member receives when a script calls it: the object it was
// called on, the arguments (by-reference ones are written back into the
// script's variables afterwards) and the run, which owns the objects that
// script constructors make.
#include "platform/script/ScriptError.h"
#include "platform/script/Variant.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace platform::script {

class TAdapterRegistry;

// Turns a file name a script gives (in the Windows form templates use) into
// a path of this machine, or raises when the name is refused.
using TFileNameMapper = std::function<std::string(const std::string& windowsName)>;

// What a unit keeps for one run (its open files, its searches); freed when
// the run ends, after the run's objects.
class TRunState {
public:
    virtual ~TRunState() = default;
};

// The running program as a member sees it.
class TRunContext {
public:
    virtual ~TRunContext() = default;
    // Hands a new object to the run; it is freed when the run ends unless the
    // script frees it first or someone takes it over with Release.
    virtual TVariant Adopt(std::unique_ptr<TScriptObject> object) = 0;
    // Takes an object back from the run, for a member that gives it a new
    // owner; nullptr when the run does not own it.
    virtual std::unique_ptr<TScriptObject> Release(TScriptObject* object) = 0;
    virtual const TAdapterRegistry& Registry() const = 0;
    // The path of this machine for a file name the script gave; raises when
    // the program allows the script no such file.
    virtual std::string MapFileName(const std::string& windowsName) const = 0;
    // The exception object of the innermost handler running; nil outside handlers.
    virtual TVariant HandledException() const { return TVariant::Nil(); }

    // The run's state of type T, made on first use.
    template <class T> T& State() {
        std::unique_ptr<TRunState>& slot = states_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<TRunState>> states_;
};

struct TCall {
    TRunContext& Run;
    TScriptObject* Self;      // nullptr for functions and constructors
    std::span<TVariant> Args; // a writable property gets the assigned value last

    std::int32_t Int(std::size_t i) const { return Args[i].AsInteger(); }
    std::int64_t Int64(std::size_t i) const { return Args[i].AsInt64(); }
    double Float(std::size_t i) const { return Args[i].AsFloat(); }
    double DateTime(std::size_t i) const { return Args[i].AsDateTime(); }
    bool Bool(std::size_t i) const { return Args[i].AsBoolean(); }
    std::string Text(std::size_t i) const { return Args[i].AsText(); }

    // An object argument checked against T (derived classes pass); nil gives
    // nullptr; another class "Invalid class typecast".
    template <class T> T* Object(std::size_t i) const {
        TScriptObject* object = Args[i].AsObject();
        if (!object)
            return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (!typed)
            throw TScriptFailure("Invalid class typecast", "EInvalidCast");
        return typed;
    }
    // The object the member was called on, as its class.
    template <class T> T& SelfAs() const {
        T* typed = dynamic_cast<T*>(Self);
        if (!typed)
            throw TScriptFailure("Invalid class typecast", "EInvalidCast");
        return *typed;
    }
};

} // namespace platform::script
