// What a merge shows: the call-out chosen by the multiplier, the effects a merge in the real
// level scene leaves on screen, and that they are all gone again shortly after.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "gameplay/GameCore.h"
#include "gameplay/MergeFeedback.h"
#include "gameplay/SpawnObjectsManager.h"
#include "platform/engine/Engine.h"

namespace q3d::test {
namespace {

// Reads what the feedback layer shows and can cause a real merge in the level, so tests can
// compare the effects on screen with the multiplier that caused them.
class MergeFeedbackTest : public EconomyFixture {
  protected:
    static std::vector<std::string> texts(GameObject& layer) {
        std::vector<Text*> found;
        layer.getComponentsInChildren(found, false);
        std::vector<std::string> out;
        out.reserve(found.size());
        // The order found is kept, and tests compare whole lists, so the star text must come
        // before the call-out.
        for (const Text* t : found) out.push_back(t->text);
        return out;
    }
    static int activeChildren(GameObject& layer) {
        int n = 0;
        for (std::size_t i = 0; i < layer.childCount(); ++i) {
            const GameObject* c = layer.child(i);
            // A child being destroyed can still be in the layer's list, so it is left out; only
            // direct children are counted.
            if (c->activeSelf() && !c->isDestroying()) ++n;
        }
        return n;
    }
    // Puts the first three copies of the level's first kind into the bar, as taps would.
    void mergeThree() {
        SpawnObjectsManager* spawner = engine().activeScene()->findObjectOfType<SpawnObjectsManager>();
        ASSERT_NE(spawner, nullptr);
        for (DraggableList* list :
             {&spawner->activeDraggablesA, &spawner->activeDraggablesB, &spawner->activeDraggablesC}) {
            Draggable& d = *(*list)[0];
            d.freeze();
            GameCore::instance->placeModel(d, 1.0f);
            // Longer than the 0.25 s flight, so each piece has landed before the next is placed.
            h->advance(0.3);
        }
        // The third was placed 0.45 s ago by the end of this wait and the merge comes at 0.25 +
        // 0.15 = 0.40 s, so callers look about 0.05 s after it, while its effects are still up.
        h->advance(0.15);  // the third's flight ends at 0.25 s, the three meet 0.15 s later
    }
};

// Multipliers 0 and 1 give an empty text, 2 and 3 have words of their own, and from 4 on the
// number itself is shown.
TEST(MergeFeedbackCallout, NamesTheChainOnlyOnceMergesChain) {
    const std::pair<int, const char*> cases[] = {{0, ""},         {1, ""},          {2, "Great!"},
                                                 {3, "Amazing!"}, {4, "x4 Combo!"}, {9, "x9 Combo!"}};
    for (const auto& [multiplier, text] : cases)
        EXPECT_EQ(MergeFeedback::comboCallout(multiplier), text) << multiplier;
}

TEST_F(MergeFeedbackTest, AMergeInTheLevelFloatsItsStarsFlashesTheBarAndCleansUp) {
    loadLevel(GameLevel{2, 120, 3, "1,2,3", 0, 0, 0});
    ASSERT_TRUE(GameCore::instance->mergeFeedback);
    MergeFeedback& feedback = *GameCore::instance->mergeFeedback;
    GameObject& layer = *feedback.layer;
    mergeThree();
    EXPECT_EQ(texts(layer), std::vector<std::string>{"+1 ★"}) << "a lone merge has no call-out";
    // More than the sparks alone, since the star text and the bar flash are children of the layer
    // too.
    EXPECT_GT(activeChildren(layer), MergeFeedback::sparks);
    EXPECT_TRUE(feedback.barFlash->gameObject().activeSelf());
    h->advance(2.0);
    EXPECT_TRUE(texts(layer).empty());
    EXPECT_EQ(activeChildren(layer), 1) << "only the bar flash stays, faded out";
    EXPECT_NEAR(feedback.barFlash->color.a, 0.0f, 1e-3);
}

TEST_F(MergeFeedbackTest, AChainedMergeCallsOutItsMultiplier) {
    loadLevel(GameLevel{2, 120, 3, "1,2,3", 0, 0, 0});
    GameObject& layer = *GameCore::instance->mergeFeedback->layer;
    MergeFeedback& feedback = *GameCore::instance->mergeFeedback;
    // Calls the effect directly with multiplier 3 in place of three chained merges. No frame is
    // run, so both texts must exist as soon as play() returns.
    feedback.play({270.0f, 300.0f}, 3);
    const std::vector<std::string> shown = texts(layer);
    EXPECT_EQ(shown, (std::vector<std::string>{"+3 ★", "Amazing!"}));
}

TEST_F(MergeFeedbackTest, NothingPlaysWhileTheLayerIsHidden) {
    loadLevel(GameLevel{2, 120, 3, "1,2,3", 0, 0, 0});
    MergeFeedback& feedback = *GameCore::instance->mergeFeedback;
    feedback.layer->setActive(false);
    feedback.play({270.0f, 300.0f}, 2);
    // childCount() includes inactive children, so 1 means that only the bar flash is there and
    // play() added nothing, not even something hidden.
    EXPECT_EQ(feedback.layer->childCount(), 1u);
}

}  // namespace
}  // namespace q3d::test
