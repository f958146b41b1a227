#include <gtest/gtest.h>

#include "PairFixture.h"
#include "platform/engine/Engine.h"
#include "storage/PlayerStateWrite.h"

namespace q3d::test {
namespace {

class PairHintTest : public PairFixture {
  protected:
    void SetUp() override {
        PairFixture::SetUp();
        loadEmptyLevel();
        writePlayerState().userProfile.hints = 2;
        put(9, 0, -3.0f, 6.0f);  // keeps the level from being won
        put(9, 1, 3.0f, 6.0f);
    }
};

TEST_F(PairHintTest, EmptyPlatformBringsOnePairThatMerges) {
    Draggable& a = put(3, 0, -2.0f, 2.0f);
    Draggable& b = put(3, 1, 2.0f, 2.0f);
    h->frames(20);
    // Only kind 3 and kind 9 are in play; pin the draw to kind 3 by making it the only choice.
    spawner->activeDraggablesA = {Handle<Draggable>(&a)};
    spawner->activeDraggablesB = {Handle<Draggable>(&b)};
    hintPower->ClickHintButton();
    EXPECT_FALSE(hint->interactable);
    EXPECT_EQ(playerState().userProfile.hints, 1);
    h->advance(2.5);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_TRUE(hint->interactable);  // the merge's end turns it on again
}

TEST_F(PairHintTest, OneObjectHeldBringsItsTwinToPlaceTwo) {
    Draggable& held = drop(6, 0, -2.0f);
    Draggable& twin = put(6, 1, 3.0f, 3.0f);
    h->advance(0.8);
    ASSERT_EQ(platform->match1.get(), &held);
    hintPower->ClickHintButton();
    EXPECT_TRUE(logged("finishedkind6"));  // the twin comes from list B: no space
    EXPECT_EQ(playerState().userProfile.hints, 1);
    h->advance(2.5);
    EXPECT_FALSE(held.gameObject().activeSelf());
    EXPECT_FALSE(twin.gameObject().activeSelf());
}

TEST_F(PairHintTest, TwoObjectsOnThePlatformUseNothing) {
    Draggable& a = put(1, 0, -2.0f, 2.0f);
    Draggable& b = put(2, 0, 2.0f, 2.0f);
    Draggable& twin = put(1, 1, 0.0f, 3.0f);
    platform->match1 = Handle<Draggable>(&a);
    platform->match2 = Handle<Draggable>(&b);
    hintPower->ClickHintButton();
    EXPECT_EQ(playerState().userProfile.hints, 2);
    EXPECT_TRUE(hint->interactable);
    EXPECT_FALSE(engine().tweens().isTweening(twin.gameObject()));
}

}  // namespace
}  // namespace q3d::test
