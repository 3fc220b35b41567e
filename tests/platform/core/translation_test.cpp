#include <gtest/gtest.h>

#include "component.h"
#include "translation.h"

namespace {

// A small class tree, each class with its own translator that records who handled it.
struct Base : TComponent {
    using TComponent::TComponent;
    std::string handledBy;
};
struct Middle : Base {
    using Base::Base;
};
struct Leaf : Middle {
    using Middle::Middle;
};
struct Unrelated : TComponent {
    using TComponent::TComponent;
};

template <class T>
void Register(const char* name) {
    RegisterTranslator<T>([name](T& c, const TTranslation&) { c.handledBy = name; });
}

std::string HandledBy(Base& component) {
    const TTranslator* translator = FindTranslator(component);
    if (!translator) return "none";
    const TInterfaceFont font;
    (*translator)(component, {.Font = font});
    return component.handledBy;
}

} // namespace

// Derived classes register before or after their bases; the most derived one always wins.
TEST(Translation, MostDerivedRegistrationWins) {
    Register<Middle>("middle");
    Register<Leaf>("leaf");
    Register<Base>("base");

    Base base(nullptr);
    Middle middle(nullptr);
    Leaf leaf(nullptr);
    Unrelated unrelated(nullptr);
    EXPECT_EQ(HandledBy(base), "base");
    EXPECT_EQ(HandledBy(middle), "middle");
    EXPECT_EQ(HandledBy(leaf), "leaf");
    EXPECT_EQ(FindTranslator(unrelated), nullptr);

    Register<Leaf>("leaf again");
    EXPECT_EQ(HandledBy(leaf), "leaf again");
    EXPECT_EQ(HandledBy(middle), "middle");
}
