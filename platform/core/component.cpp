#include "component.h"

#include "same_text.h"

// The new component goes to the end of its owner's list, which keeps the list in creation order.
TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    // Children are freed before this component leaves its own owner's list, and Destroying already
    // reads true while they are freed.
    DestroyComponents();
    if (owner_)
        owner_->Remove(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // An empty name never matches, not even an unnamed component.
    if (name.empty())
        return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name))
            return c;
    return nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Each child is popped and loses its owner before it is deleted, so its destructor does
        // not call Remove on the list being emptied here.
        last->owner_ = nullptr;
        delete last;
    }
}

void TComponent::Remove(TComponent* component) {
    std::erase(components_, component);
}
