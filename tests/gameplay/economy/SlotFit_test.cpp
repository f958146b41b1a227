// Objects in the slot bar fit their slot: every kind of the catalogue, shrunk by the bar's
// factor, stays inside the slot's inner box and turns about its own middle; in the level, a
// bar of the widest kinds is seen inside the pads on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "EconomyFixture.h"
#include "gameplay/GameCore.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/render.h"
#include "scenes/NewGameModeScene.h"
#include "scenes/ObjectCatalogue.h"

namespace q3d::test {
namespace {

using namespace levelLayout;

class SlotFitTest : public EconomyFixture {};

TEST_F(SlotFitTest, EveryKindShrunkForTheBarFitsTheSlotsInnerBoxAndIsCentred) {
    ObjectCatalogue& cat = ObjectCatalogue::instance();
    ASSERT_GT(cat.size(), 0u);
    const float barFactor = 0.75f;  // the bar's shrink on a 16:9 portrait screen
    const float room = 0.5f * std::min(slotPadWidth, slotPadDepth);
    for (std::size_t i = 0; i < cat.size(); ++i) {
        const Mesh* m = meshLibrary().get(cat.mesh(i));
        ASSERT_NE(m, nullptr);
        const Bounds b = m->bounds();
        EXPECT_LT(glm::length(b.center()), 1e-4f) << cat.kind(i).matchName;
        const float swept = cat.footprintRadius(i) * cat.fitScale(i) * barFactor;
        EXPECT_LE(swept, room) << cat.kind(i).matchName;
        EXPECT_LE(b.size().y * cat.fitScale(i) * barFactor, 2.0f * slotY) << cat.kind(i).matchName;
        EXPECT_LE(cat.fitScale(i), cat.kind(i).scale) << cat.kind(i).matchName;
    }
}

// The kinds that sweep the widest circle about their vertical axis at their designed scale.
std::vector<int> widestKinds(std::size_t count) {
    ObjectCatalogue& cat = ObjectCatalogue::instance();
    std::vector<int> kinds;
    for (std::size_t i = 0; i < cat.size(); ++i) kinds.push_back(static_cast<int>(i));
    std::sort(kinds.begin(), kinds.end(), [&cat](int a, int b) {
        return cat.footprintRadius(a) * cat.kind(a).scale > cat.footprintRadius(b) * cat.kind(b).scale;
    });
    kinds.resize(count);
    return kinds;
}

// Phones of 16:9 and taller, a 3:4 tablet and a landscape screen: the shelf's pads are all on
// screen and every object of a bar of the widest kinds is seen inside its pad.
TEST_F(SlotFitTest, ABarOfTheWidestKindsIsSeenInsideThePadsOnEveryScreen) {
    const std::vector<int> kinds = widestKinds(7);
    std::string list;
    for (int k : kinds) {
        if (!list.empty()) list += ',';
        list += std::to_string(k);
    }
    for (const glm::ivec2 size : {glm::ivec2{1080, 1920}, glm::ivec2{600, 1300}, glm::ivec2{1080, 2400},
                                  glm::ivec2{1536, 2048}, glm::ivec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        screen().width = size.x;
        screen().height = size.y;
        loadLevel(GameLevel{30, 300, 7, list, 0, 0, 0});
        GameCore& core = *GameCore::instance;
        SpawnObjectsManager* spawner = engine().activeScene()->findObjectOfType<SpawnObjectsManager>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_EQ(spawner->activeDraggablesA.size(), 7u);
        for (const Handle<Draggable>& d : std::vector<Handle<Draggable>>(spawner->activeDraggablesA)) {
            d->freeze();  // as a tap does before placing
            core.placeModel(*d, 1.0f);
            h->advance(0.4);
        }
        ASSERT_EQ(core.placedModelList.size(), 7u);
        h->advance(0.5);  // a few turns of the spin

        const Camera& cam = *Camera::main();
        const auto onScreen = [&cam](const glm::vec3& p) {
            const glm::vec3 s = cam.worldToScreenPoint(p);
            return glm::vec2(s.x, s.y);
        };
        for (std::size_t slot = 0; slot < core.placedModelList.size(); ++slot) {
            const GameObject* pad = engine().activeScene()->find("SlotPad" + std::to_string(slot));
            ASSERT_NE(pad, nullptr);
            // The pad's top face, seen from the camera.
            const glm::mat4 padWorld = pad->localToWorldMatrix();
            const auto padPoint = [&](float x, float z) {
                return onScreen(glm::vec3(
                    padWorld * glm::vec4(x * slotPadWidth * 0.5f, 0.04f, z * slotPadDepth * 0.5f, 1.0f)));
            };
            const glm::vec2 lo = padPoint(-1, -1);
            const glm::vec2 hi = padPoint(1, 1);
            for (const glm::vec2 corner : {lo, hi}) {
                EXPECT_GE(corner.x, 0.0f) << "slot " << slot;
                EXPECT_LE(corner.x, static_cast<float>(size.x)) << "slot " << slot;
                EXPECT_GE(corner.y, 0.0f) << "slot " << slot;
            }
            const GameObject& o = core.placedModelList[slot]->gameObject();
            EXPECT_LT(glm::distance(onScreen(o.position()), padPoint(0, 0)), 1.5f) << "slot " << slot;
            const Mesh* m = meshLibrary().get(o.getComponent<MeshRenderer>()->mesh);
            const glm::mat4 world = o.localToWorldMatrix();
            for (const Vertex& v : m->vertices) {
                const glm::vec2 p = onScreen(glm::vec3(world * glm::vec4(v.position, 1.0f)));
                ASSERT_GE(p.x, std::min(lo.x, hi.x)) << o.name() << " in slot " << slot;
                ASSERT_LE(p.x, std::max(lo.x, hi.x)) << o.name() << " in slot " << slot;
                ASSERT_GE(p.y, std::min(lo.y, hi.y)) << o.name() << " in slot " << slot;
                ASSERT_LE(p.y, std::max(lo.y, hi.y)) << o.name() << " in slot " << slot;
            }
        }
    }
}

}  // namespace
}  // namespace q3d::test
