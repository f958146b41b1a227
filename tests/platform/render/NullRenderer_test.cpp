// The headless renderer sees the same frame the GL renderer would draw.
#include "platform/headless/NullRenderer.h"

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render.h"
#include "support/TestHarness.h"
#include "support/TopDownCamera.h"

namespace q3d {
namespace {

// The harness member is constructed before SetUp runs and destroyed after TearDown, so the
// renderer is attached and detached while the harness is alive. Keep it a member: a harness made
// inside a test body would come after the renderer, the camera and the meshes set up here.
class NullRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        attachRenderer(std::make_unique<NullRenderer>());
        test::topDownCamera();
        cube = meshLibrary().findOrAdd("test.cube", [] { return MeshShapes::box({1, 1, 1}); });
        ball = meshLibrary().findOrAdd("test.ball", [] { return MeshShapes::sphere(0.5f); });
    }
    void TearDown() override { detachRenderer(); }

    GameObject& spawn(MeshId mesh, glm::vec4 color = glm::vec4(1.0f)) {
        GameObject& o = engine().createObject("thing");
        o.addComponent<MeshRenderer>(mesh, color);
        return o;
    }
    // Runs one engine frame and hands back what the renderer recorded for it. Every call moves the
    // engine on, so two calls look at two different frames; finish reading one list before asking
    // for the next.
    const DrawList& frame() {
        harness.frames(1);
        return renderer().lastDrawList();
    }

    test::Harness harness;
    MeshId cube = kNoMesh, ball = kNoMesh;
};

TEST_F(NullRendererTest, ObjectsSharingAMeshAreOneInstancedDrawAndInactiveOnesAreLeftOut) {
    for (int i = 0; i < 5; ++i) spawn(cube);
    for (int i = 0; i < 3; ++i) spawn(ball);
    // The two ways of hiding are both covered: a whole object switched off and just its renderer
    // component switched off. Neither may add to the counts of 5 and 3 below.
    spawn(cube).setActive(false);
    spawn(ball).getComponent<MeshRenderer>()->setEnabled(false);

    const DrawList& list = frame();
    ASSERT_TRUE(list.hasCamera);
    EXPECT_EQ(list.batches.size(), 2u);
    ASSERT_NE(list.batchFor(cube), nullptr);
    EXPECT_EQ(list.batchFor(cube)->instances.size(), 5u);
    EXPECT_EQ(list.batchFor(ball)->instances.size(), 3u);
    EXPECT_EQ(renderer().stats().drawCalls, 2u);
    // Triangles are counted per instance, not per batch, so the shapes are built again with the
    // arguments used in SetUp and multiplied by 5 and 3.
    EXPECT_EQ(renderer().stats().triangles,
              5 * MeshShapes::box({1, 1, 1}).triangleCount() + 3 * MeshShapes::sphere(0.5f).triangleCount());
}

TEST_F(NullRendererTest, SeeThroughColoursAreDrawnAfterEverySolidBatch) {
    // Spawned first on purpose, so coming last can't be an accident of spawn order. It shares its
    // mesh with the solid cube but not its batch, which is why two meshes give three batches.
    spawn(cube, {1, 1, 1, 0.5f});
    spawn(ball);
    spawn(cube);
    const DrawList& list = frame();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_FALSE(list.batches[0].transparent);
    EXPECT_FALSE(list.batches[1].transparent);
    EXPECT_TRUE(list.batches[2].transparent);
}

TEST_F(NullRendererTest, SolidDrawsGoNearestFirstAndSeeThroughOnesStayLast) {
    // The camera is 20 up looking down: height is nearness. Spawned far to near, mixed meshes.
    spawn(cube).setPosition({0, 1, 0});
    // The cubes at heights 9 and 1 form one batch and the solid balls at 6 and 3 another. The
    // cubes lead because 9 beats 6, although the cube at 1 is farther away than both balls:
    // batches are ordered by their nearest instance, and instances are sorted again inside each
    // batch.
    spawn(ball).setPosition({2, 3, 0});
    spawn(cube).setPosition({-2, 9, 0});
    spawn(ball, {1, 1, 1, 0.5f}).setPosition({0, 15, 0});
    spawn(ball).setPosition({1, 6, 0});
    const DrawList& list = frame();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].mesh, cube) << "the batch holding the nearest object goes first";
    ASSERT_EQ(list.batches[0].instances.size(), 2u);
    // Column 3 of a glm matrix holds the translation, so its y is the height given at spawn.
    EXPECT_FLOAT_EQ(list.batches[0].instances[0].model[3].y, 9.0f);
    EXPECT_FLOAT_EQ(list.batches[0].instances[1].model[3].y, 1.0f);
    ASSERT_EQ(list.batches[1].instances.size(), 2u);
    EXPECT_FLOAT_EQ(list.batches[1].instances[0].model[3].y, 6.0f);
    EXPECT_FLOAT_EQ(list.batches[1].instances[1].model[3].y, 3.0f);
    EXPECT_TRUE(list.batches[2].transparent) << "nearer than all, still drawn over them last";
}

TEST_F(NullRendererTest, InstancesCarryTheWorldTransformOfTheirObject) {
    GameObject& parent = engine().createObject("parent");
    parent.setPosition({3, 0, 0});
    GameObject& child = spawn(ball);
    child.setParent(&parent, false);
    // Set after parenting, so it is relative to the parent: (3, 0, 0) plus (0, 1, 0) gives the
    // world position (3, 1, 0) expected below.
    child.setLocalPosition({0, 1, 0});
    const DrawList& list = frame();
    const glm::mat4& m = list.batchFor(ball)->instances.at(0).model;
    EXPECT_EQ(glm::vec3(m[3]), glm::vec3(3, 1, 0));
}

TEST_F(NullRendererTest, OutlineShowsWhileEnabledAndCoversTheChildrenOfItsObject) {
    GameObject& root = spawn(cube);
    GameObject& leaf = spawn(ball);
    leaf.setParent(&root);
    spawn(cube);  // not outlined
    auto& outline = root.addComponent<Outline>();
    outline.setEnabled(false);
    EXPECT_TRUE(frame().outlines.empty());

    outline.setEnabled(true);
    const DrawList& on = frame();
    ASSERT_EQ(on.outlines.size(), 2u);
    EXPECT_EQ(on.outlines[0].color, outline.color);
    // Two batches, one with both cubes and one with the ball, plus one draw for each of the two
    // outlined objects.
    EXPECT_EQ(renderer().stats().drawCalls, 2u + 2u);

    outline.setEnabled(false);
    EXPECT_TRUE(frame().outlines.empty());
}

TEST_F(NullRendererTest, NoMainCameraMeansNothingIsDrawn) {
    engine().destroy(&Camera::main()->gameObject());
    spawn(cube);
    // One extra frame passes before the one that is checked, so the result does not hang on
    // whether destroy() acts at once or at the end of a frame.
    harness.frames(1);
    EXPECT_FALSE(frame().hasCamera);
}

TEST_F(NullRendererTest, ParticleBurstIsDrawnAsFlakesThatFallAndEndWithTheirObject) {
    BurstSettings s = BurstSettings::confetti();
    s.count = 30;
    s.lifetime = 1.0f;
    ParticleSystem& burst = ParticleSystem::burst({0, 2, 0}, s);
    // A handle rather than a reference, because the object goes away with its burst; the handle
    // then tests false, where a reference would dangle.
    const Handle<GameObject> object(&burst.gameObject());
    EXPECT_EQ(frame().particleCount, 30u);
    ASSERT_NE(renderer().lastDrawList().batchFor(ParticleSystem::flakeMesh()), nullptr);

    harness.advance(0.5);
    // Starts at the height of the burst, so the check below passes only if some flake has dropped
    // under its origin.
    float lowest = 2.0f;
    for (const Particle& p : object->getComponent<ParticleSystem>()->particles())
        lowest = std::min(lowest, p.position.y);
    EXPECT_LT(lowest, 2.0f);

    // The 0.5 s already run counts too: 1.5 s in total against a longest life of 1.3 s.
    harness.advance(1.0);  // longer than the longest life (lifetime * 1.3)
    EXPECT_FALSE(object);
    EXPECT_EQ(frame().particleCount, 0u);
}

TEST_F(NullRendererTest, FlipBookShowsEachFrameInTurnAndHidesOnTheLast) {
    GameObject& o = engine().createObject("flash");
    auto& fb = o.addComponent<FlipBook>();
    fb.screenPosition = {100, 200};
    // With three frames or more, the last frame shown (count - 2) differs from frame 0, so the end
    // of the test proves that the book has advanced.
    ASSERT_GE(fb.frameCount(), 3);
    EXPECT_TRUE(frame().flipBooks.empty());

    fb.play(0.033);
    const DrawList& first = frame();
    ASSERT_EQ(first.flipBooks.size(), 1u);
    EXPECT_EQ(first.flipBooks[0].frame, 0);
    EXPECT_EQ(first.flipBooks[0].center, glm::vec2(100, 200));

    std::vector<int> shown;
    // The limit of 200 ends the loop if the book never hides; the visibility check after it then
    // reports the failure.
    for (int i = 0; i < 200 && fb.visible(); ++i) {
        harness.frames(1);
        // Visibility is asked again after the frame has run, so the step that hides the book
        // records nothing. With 6 frames the last entry would be 4, while frame() ends at 5.
        if (fb.visible()) shown.push_back(fb.frame());
    }
    EXPECT_FALSE(fb.visible());
    EXPECT_EQ(fb.frame(), fb.frameCount() - 1);
    // Frames only move forward, one step at a time, and the last one is never shown.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i] - shown[i - 1], 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), fb.frameCount() - 2);
}

TEST_F(NullRendererTest, OverlayPassesRunAfterTheSceneInOrderAndCanBeRemoved) {
    std::vector<int> calls;
    // The second argument sets the order, not the time of adding: this pass is added first but
    // runs last. The throwing pass sits between the two at 5, so seeing both 1 and 2 shows that
    // its exception does not stop the passes after it.
    const int late = renderer().addOverlayPass([&] { calls.push_back(2); }, 10);
    renderer().addOverlayPass([&] { calls.push_back(1); }, 0);
    renderer().addOverlayPass([&] { throw std::runtime_error("broken pass"); }, 5);
    harness.frames(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    renderer().removeOverlayPass(late);
    calls.clear();
    harness.frames(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

}  // namespace
}  // namespace q3d
