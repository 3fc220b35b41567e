/*
 * Checks TComponent ownership: an owner lists the components made with it in creation order, frees
 * them when it goes, drops one freed alone, and finds them by name. Probe logs its name from its
 * destructor into a shared vector, so the order of destruction can be compared with an expected
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component.h"

namespace {

// Records its own destruction, so a test can see who freed what and in which order.
class Probe : public TComponent {
public:
    Probe(TComponent* owner, std::string name, std::vector<std::string>& log) : TComponent(owner), log_(log) {
        SetName(name);
    }
    // Probe's destructor runs before TComponent's, so a probe is logged before anything it owns.
    ~Probe() override { log_.push_back(Name()); }

private:
    // The log is held by reference and must outlive every probe.
    std::vector<std::string>& log_;
};

TEST(Component, OwnerFreesItsComponentsLastCreatedFirst) {
    std::vector<std::string> freed;
    {
        TComponent form(nullptr);
        auto* panel = new Probe(&form, "Panel1", freed);
        // The button is owned by the panel, not the form, so the form counts only 2 components.
        new Probe(panel, "Button1", freed);
        new Probe(&form, "Label1", freed);
        ASSERT_EQ(form.ComponentCount(), 2);
        EXPECT_EQ(form.Components(0), panel);
        EXPECT_EQ(form.Components(1)->Name(), "Label1");
        EXPECT_EQ(panel->Owner(), &form);
    }
    // The panel logs before its base frees the button it owns.
    EXPECT_EQ(freed, (std::vector<std::string>{"Label1", "Panel1", "Button1"}));
}

TEST(Component, ComponentFreedAloneLeavesItsOwnersList) {
    std::vector<std::string> freed;
    TComponent form(nullptr);
    auto* first = new Probe(&form, "First", freed);
    new Probe(&form, "Second", freed);
    // Deleting an owned component alone takes it out of its owner's list, so the owner will not
    // free it again.
    delete first;
    ASSERT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0)->Name(), "Second");
    EXPECT_EQ(form.FindComponent("First"), nullptr);
}

TEST(Component, FindComponentIgnoresCaseAndFindsOnlyOwnedOnes) {
    TComponent form(nullptr);
    auto* edit = new TComponent(&form);
    edit->SetName("EditYear");
    edit->SetTag(1205);
    auto* nested = new TComponent(edit);
    nested->SetName("Inner");
    new TComponent(&form); // unnamed: the empty name finds nothing

    struct Case {
        const char* name;
        TComponent* expected;
    };
    // "EditYea" shows the whole name must match; "Inner" is owned by edit, not form, so the search
    // does not go into owned components' own lists.
    for (const Case& c : {Case{"EditYear", edit}, Case{"edityear", edit}, Case{"EDITYEAR", edit},
                          Case{"EditYea", nullptr}, Case{"Inner", nullptr}, Case{"", nullptr}}) {
        EXPECT_EQ(form.FindComponent(c.name), c.expected) << c.name;
    }
    EXPECT_EQ(form.FindComponent("edityear")->Tag(), 1205);
}

} // namespace
