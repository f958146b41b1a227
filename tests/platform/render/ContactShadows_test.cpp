// Which objects get a contact shadow on the floor, where, how wide and in what tint.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/headless/NullRenderer.h"
#include "platform/render.h"
#include "support/TestHarness.h"
#include "support/TopDownCamera.h"

namespace q3d {
namespace {

// The position is the cube's centre, so its foot is at y minus half the scale. The radii are
// half-widths: 0.5 for a unit cube resting on the floor.
struct ShadowCase {
    const char* name;
    glm::vec3 position;  // of a unit cube, scaled by `scale`
    float scale;
    bool casts;
    bool expected;
    glm::vec2 radii;  // expected when one is drawn
};

class ContactShadowCases : public ::testing::TestWithParam<ShadowCase> {
  protected:
    void SetUp() override {
        attachRenderer(std::make_unique<NullRenderer>());
        test::topDownCamera();
        GameObject& floorObject = engine().createObject("Floor");
        floor = &floorObject.addComponent<ShadowFloor>();
        floor->surfaceY = 0.0f;
        // The bounds cover x and z from -5 to 5, so the case at x = 6 lies outside and gets no
        // shadow.
        floor->min = {-5, -5};
        floor->max = {5, 5};
        // Measured from the object's foot. At a foot height of 1, half of 2, the blob keeps three
        // quarters of its width: 0.5 * 0.75 = 0.375. A cube centred at y = 3 has its foot at 2.5,
        // past the limit, and casts none.
        floor->fadeHeight = 2.0f;
        floor->color = {0.8f, 0.6f, 0.4f, 1.0f};
        // The comparison is strict, so an object at x = 0 still gets the full light.
        floor->light = [](glm::vec2 at) { return at.x > 0.0f ? 0.5f : 1.0f; };  // dimmer on the right
    }
    // Runs before the fixture's members are destroyed, so the renderer is detached while the
    // harness still exists.
    void TearDown() override { detachRenderer(); }

    test::Harness harness;
    ShadowFloor* floor = nullptr;
};

TEST_P(ContactShadowCases, AnObjectOverTheFloorCastsABlobAsWideAsItShrinkingAsItRises) {
    const ShadowCase& c = GetParam();
    const MeshId cube = meshLibrary().findOrAdd("test.cube", [] { return MeshShapes::box({1, 1, 1}); });
    GameObject& o = engine().createObject("thing");
    o.setPosition(c.position);
    o.setLocalScale(glm::vec3(c.scale));
    o.addComponent<MeshRenderer>(cube).castsShadow = c.casts;
    // The draw list is filled by running a frame, after the object is fully set up.
    harness.frames(1);
    const DrawList& list = renderer().lastDrawList();
    // This has to be an ASSERT: front() below needs a list that is not empty.
    ASSERT_EQ(list.shadows.size(), c.expected ? 1u : 0u);
    if (!c.expected) return;
    const ContactShadow& s = list.shadows.front();
    EXPECT_NEAR(s.center.x, c.position.x, 1e-4f);
    EXPECT_NEAR(s.center.z, c.position.z, 1e-4f);
    EXPECT_FLOAT_EQ(s.center.y, 0.0f) << "on the floor, whatever the object's height";
    EXPECT_NEAR(s.radii.x, c.radii.x, 1e-3f);
    EXPECT_NEAR(s.radii.y, c.radii.y, 1e-3f);
    // Same rule as the floor's light function. At x = 1 the expected red is 0.8 * 0.5 = 0.4 and
    // the blue 0.4 * 0.5 = 0.2; at x = 0 or below they stay 0.8 and 0.4. Alpha is not dimmed.
    const float light = c.position.x > 0.0f ? 0.5f : 1.0f;
    EXPECT_NEAR(s.tint.r, 0.8f * light, 1e-4f) << "the floor's colour and light where it lies";
    EXPECT_NEAR(s.tint.b, 0.4f * light, 1e-4f);
    EXPECT_FLOAT_EQ(s.tint.a, 1.0f);
}

// The drawn cases vary size, height and light, and the others each remove one condition for a
// shadow: height, floor bounds, being above the floor, or the caster flag. The function at the end
// turns the case name into the test's suffix, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Objects, ContactShadowCases,
    ::testing::Values(ShadowCase{"restingOnTheFloor", {1, 0.5f, 2}, 1.0f, true, true, {0.5f, 0.5f}},
                      ShadowCase{"twiceAsBig", {0, 1.0f, 0}, 2.0f, true, true, {1.0f, 1.0f}},
                      ShadowCase{"onTheDimSide", {-1, 0.5f, 0}, 1.0f, true, true, {0.5f, 0.5f}},
                      // Its foot 1 above the floor, half the way to casting none: three quarters wide.
                      ShadowCase{"halfwayUp", {0, 1.5f, 0}, 1.0f, true, true, {0.375f, 0.375f}},
                      ShadowCase{"tooHighToCastOne", {0, 3.0f, 0}, 1.0f, true, false, {}},
                      ShadowCase{"beyondTheFloorsEdge", {6, 0.5f, 0}, 1.0f, true, false, {}},
                      ShadowCase{"underTheFloor", {0, -2.0f, 0}, 1.0f, true, false, {}},
                      ShadowCase{"notACaster", {0, 0.5f, 0}, 1.0f, false, false, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace q3d
