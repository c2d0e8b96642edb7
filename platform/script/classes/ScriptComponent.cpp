/*
 * Keeps components in an ownership tree. Each component owns its children in order by unique_ptr
 * and keeps a raw pointer to its owner. CheckInsert rejects an insert before anything moves: a
 * cycle, a name a sibling already uses, or a full list. InsertComponent and RemoveComponent keep
 * owner_ and the owner's list in step. Destroying a component destroys everything it owns.
 */
#include "platform/script/classes/ScriptComponent.h"

#include "core/Text.h"
#include "platform/script/ScriptError.h"
#include "platform/script/classes/ClassBounds.h"

#include <algorithm>

namespace platform::script {
namespace {

[[noreturn]] void ComponentFailure(const std::string& message) {
    throw TScriptFailure(message, "EComponentError");
}

// A valid name is an ASCII letter or underscore followed by letters, digits or underscores.
// "Button1" and "_x" pass, while "1Button" and "my-name" fail.
bool IsIdentifier(const std::string& name) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (name.empty() || !letter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

} // namespace

TScriptComponent::~TScriptComponent() {
    DestroyComponents();
}

// An empty name or a missing owner never clashes. Finding the component itself is no clash, so
// keeping one's own name passes.
void TScriptComponent::CheckName(const std::string& name, const TScriptComponent* owner) const {
    if (name.empty() || !owner)
        return;
    const TScriptComponent* other = owner->FindComponent(name);
    if (other && other != this)
        ComponentFailure("A component named " + name + " already exists");
}

void TScriptComponent::SetName(const std::string& name) {
    if (!name.empty() && !IsIdentifier(name))
        ComponentFailure("'" + name + "' is not a valid component name");
    // Uniqueness is checked before name_ changes, so a refused rename keeps the old name.
    CheckName(name, owner_);
    name_ = name;
}

TScriptComponent& TScriptComponent::Component(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw TScriptFailure("List index out of bounds (" + std::to_string(index) + ")", "EListError");
    return *components_[static_cast<std::size_t>(index)];
}

int TScriptComponent::ComponentIndex() const {
    if (!owner_)
        return -1;
    const auto& siblings = owner_->components_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

// A component without an owner ignores the call. The index is clamped, so 99 among three siblings
// moves it last and -5 moves it first.
void TScriptComponent::SetComponentIndex(int index) {
    const int current = ComponentIndex();
    if (current < 0)
        return;
    auto& siblings = owner_->components_;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
}

TScriptComponent* TScriptComponent::FindComponent(const std::string& name) const {
    // An empty name finds nothing, so unnamed components never match one another.
    if (name.empty())
        return nullptr;
    for (const auto& component : components_)
        if (core::SameText(component->name_, name))
            return component.get();
    return nullptr;
}

bool TScriptComponent::IsOwnedBy(const TScriptComponent& other) const {
    // Walks up from this component through its owners, itself included. Inserting X under this
    // therefore fails when X is this component or any owner above it.
    for (const TScriptComponent* c = this; c; c = c->owner_)
        if (c == &other)
            return true;
    return false;
}

void TScriptComponent::CheckInsert(const TScriptComponent& component) const {
    if (IsOwnedBy(component))
        ComponentFailure("A component cannot own itself or its owner");
    // The incoming component's current name is checked against this owner's children.
    component.CheckName(component.name_, this);
    if (components_.size() >= MaxListItems)
        throw TScriptFailure("List capacity out of bounds (" + std::to_string(components_.size() + 1) + ")",
                             "EListError");
}

void TScriptComponent::InsertComponent(std::unique_ptr<TScriptComponent> component) {
    // The checks run again here, and a refusal destroys the component this call was given, which
    // is why MoveInto calls CheckInsert first.
    CheckInsert(*component);
    component->owner_ = this;
    components_.push_back(std::move(component));
}

std::unique_ptr<TScriptComponent> TScriptComponent::RemoveComponent(TScriptComponent& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& p) { return p.get() == &component; });
    // A component that is not a direct child gives nullptr.
    if (it == components_.end())
        return nullptr;
    std::unique_ptr<TScriptComponent> taken = std::move(*it);
    components_.erase(it);
    taken->owner_ = nullptr;
    return taken;
}

void TScriptComponent::DestroyComponents() {
    while (!components_.empty()) {
        // Each child is moved out of the list before it is destroyed, so while its destructor
        // destroys its own children, this list no longer holds it.
        std::unique_ptr<TScriptComponent> last = std::move(components_.back());
        components_.pop_back();
    }
}

// The path is the name alone, empty for an unnamed component, not the class name that
// TScriptPersistent::NamePath gives.
std::string TScriptComponent::NamePath(TRunContext&) const {
    return name_;
}

} // namespace platform::script
