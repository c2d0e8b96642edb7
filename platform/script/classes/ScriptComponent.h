#pragma once
// TComponent: a named object that owns the components made with it as their
// owner; freeing a component frees what it owns. A component without an
// owner belongs to the script's run.
#include "platform/script/classes/ScriptPersistent.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::script {

class TScriptComponent : public TScriptPersistent {
public:
    ~TScriptComponent() override;

    TScriptComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    // EComponentError for a name that is not an identifier or that another
    // component of the same owner bears.
    void SetName(const std::string& name);
    std::int32_t Tag = 0;
    std::int32_t DesignInfo = 0;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // EListError "List index out of bounds (n)" outside.
    TScriptComponent& Component(int index) const;
    // The index in the owner's components, -1 without an owner.
    int ComponentIndex() const;
    void SetComponentIndex(int index);
    // The owned component of that name (any letter case), else null.
    TScriptComponent* FindComponent(const std::string& name) const;
    // Raises what InsertComponent would: EComponentError for this component
    // or one that owns it, and for a name already taken here.
    void CheckInsert(const TScriptComponent& component) const;
    // Takes ownership of component, checked as CheckInsert says.
    void InsertComponent(std::unique_ptr<TScriptComponent> component);
    // Gives up an owned component; null when it is not owned here.
    std::unique_ptr<TScriptComponent> RemoveComponent(TScriptComponent& component);
    // Frees every owned component.
    void DestroyComponents();
    // Whether this component is other or is owned by it, directly or not.
    bool IsOwnedBy(const TScriptComponent& other) const;

    std::string NamePath(TRunContext& run) const override;

private:
    void CheckName(const std::string& name, const TScriptComponent* owner) const;

    TScriptComponent* owner_ = nullptr;
    std::string name_;
    std::vector<std::unique_ptr<TScriptComponent>> components_;
};

} // namespace platform::script
