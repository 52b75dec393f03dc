/*
 * Builds a tree of owners in which a component joins its owner's list when created and leaves it
 * when destroyed. Freeing one therefore frees the tree below it as well.
 */
#include "platform/ui/Component.h"

#include <algorithm>
#include <utility>

namespace platform::ui {

Component::Component(Component* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
    destroying_ = true;
    DestroyOwnedComponents();
    if (owner_) owner_->RemoveOwned(this);
}

Component* Component::FindComponent(const QString& name) {
    return const_cast<Component*>(std::as_const(*this).FindComponent(name));
}

const Component* Component::FindComponent(const QString& name) const {
    // Unnamed components have an empty name, so an empty search would otherwise hit one of them.
    if (name.isEmpty()) return nullptr;
    for (Component* component : components_) {
        if (component->name_.compare(name, Qt::CaseInsensitive) == 0) return component;
    }
    return nullptr;
}

void Component::Free() {
    BeforeDestruction();
    delete this;
}

void Component::DestroyOwnedComponents() {
    while (!components_.empty()) {
        // Read afresh each round, since freeing one component may free others in the list.
        Component* last = components_.back();
        last->Free();  // removes itself from components_
    }
}

void Component::RemoveOwned(Component* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end()) components_.erase(it);
}

}  // namespace platform::ui
