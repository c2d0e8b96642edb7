#pragma once
// The base of every object a script may hold. A script keeps only a weak
// handle to it: when the system frees the object the handle goes dead, and a
// script that still uses it gets an error instead of touching freed memory.
#include "core/Object.h"

#include <memory>

namespace platform::script {

class TClassInfo;

class TScriptObject : public core::TObject {
public:
    TScriptObject() = default;
    // A copy is a new object with a life of its own: it shares no handle.
    TScriptObject(const TScriptObject& other) : core::TObject(other) {}
    TScriptObject& operator=(const TScriptObject& other) {
        core::TObject::operator=(other);
        return *this;
    }
    ~TScriptObject() override = default;

    // The weak handle scripts keep; it expires when this object is destroyed.
    std::weak_ptr<TScriptObject*> Handle() const {
        if (!token_)
            token_ = std::make_shared<TScriptObject*>(const_cast<TScriptObject*>(this));
        return token_;
    }

    // Objects whose script class is decided at run time (the exception
    // objects) answer it here; every other object is classed by its C++ type.
    virtual const TClassInfo* ScriptClass() const { return nullptr; }

private:
    mutable std::shared_ptr<TScriptObject*> token_;
};

} // namespace platform::script
