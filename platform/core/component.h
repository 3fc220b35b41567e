#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "object.h"

// A named part of a form or of the model. The owner frees its components when it is freed;
// a component freed on its own leaves its owner's list.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The owned components in creation order.
    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const { return components_.at(std::size_t(index)); }
    // The owned component of that name, regardless of ASCII case; nullptr when none.
    TComponent* FindComponent(std::string_view name) const;

    // True from the start of the destructor on, so event handlers can tell a closing owner.
    bool Destroying() const { return destroying_; }

protected:
    // Frees every owned component, the last created first.
    void DestroyComponents();

private:
    void Remove(TComponent* component);

    TComponent* owner_ = nullptr;
    std::string name_;
    int tag_ = 0;
    bool destroying_ = false;
    std::vector<TComponent*> components_;
};
