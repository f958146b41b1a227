// Finding components by class: derived classes and side interfaces are found, the loaded
// scene comes before the persistent one, each in the order its objects were made, and
// nothing destroyed, disabled by its object or left in an unloaded scene is returned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
};

struct Base : Component, Named {
    explicit Base(std::string n = {}) : name(std::move(n)) {}
    std::string label() const override { return name; }
    std::string name;
};
struct Derived : Base {
    using Base::Base;
};
struct Other : Component {};

template <class T>
std::vector<std::string> labels(bool includeInactive = false) {
    std::vector<std::string> out;
    for (T* t : engine().findObjectsOfType<T>(includeInactive)) out.push_back(t->label());
    return out;
}

class FindByType : public ::testing::Test {
  protected:
    test::Harness h;
};

TEST_F(FindByType, FindsSubclassesAndInterfacesInSceneThenCreationOrder) {
    GameObject& kept = engine().createObject("kept");
    kept.addComponent<Derived>("kept");
    engine().dontDestroyOnLoad(kept);
    GameObject& a = engine().createObject("a");
    a.addComponent<Derived>("a1");
    a.addComponent<Other>();
    a.addComponent<Base>("a2");
    engine().createObject("b").addComponent<Base>("b");

    EXPECT_EQ(labels<Base>(), (std::vector<std::string>{"a1", "a2", "b", "kept"}));
    EXPECT_EQ(labels<Named>(), (std::vector<std::string>{"a1", "a2", "b", "kept"}));
    EXPECT_EQ(labels<Derived>(), (std::vector<std::string>{"a1", "kept"}));
    EXPECT_EQ(engine().findObjectOfType<Base>()->label(), "a1");
    EXPECT_EQ(a.getComponent<Named>()->label(), "a1");
    EXPECT_EQ(a.getComponents<Base>().size(), 2u);
}

TEST_F(FindByType, SkipsInactiveUnlessAskedAndForgetsDestroyedAndUnloaded) {
    engine().registerScene("Empty", [](Scene&) {});
    GameObject& hidden = engine().createObject("hidden");
    hidden.addComponent<Base>("hidden");
    hidden.setActive(false);
    GameObject& gone = engine().createObject("gone");
    gone.addComponent<Base>("gone");
    engine().createObject("left").addComponent<Base>("left");

    EXPECT_EQ(labels<Base>(), (std::vector<std::string>{"gone", "left"}));
    EXPECT_EQ(labels<Base>(true), (std::vector<std::string>{"hidden", "gone", "left"}));
    engine().destroy(&gone);
    EXPECT_EQ(labels<Base>(), (std::vector<std::string>{"left"}));  // at once, before the frame ends
    h.frames(1);
    EXPECT_EQ(labels<Base>(true), (std::vector<std::string>{"hidden", "left"}));

    engine().loadSceneNow("Empty");
    EXPECT_TRUE(labels<Base>(true).empty());
    EXPECT_EQ(engine().findObjectOfType<Base>(), nullptr);
}

}  // namespace
}  // namespace q3d
