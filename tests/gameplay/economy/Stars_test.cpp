// Stars counted per merge at the combo multiplier, the multiplier's shrinking window, and
// banking the level's stars plainly or five-fold after a video.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/RewardStar.h"
#include "gameplay/StarManager.h"
#include "platform/ui.h"
#include "storage/PlayerState.h"

namespace q3d::test {
namespace {

// Runs the star counter and the multiplier on a bare canvas, without a level, so a test controls
// every merge and every second between merges.
class StarsTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        loadBare([this](GameObject& canvas) {
            GameObject& managers = canvas.scene()->createObject("Managers");
            // The managers stay inactive until all text and parent handles are wired, so neither
            // component becomes active with an empty reference.
            managers.setActive(false);
            stars = &managers.addComponent<StarManager>();
            multiplier = &managers.addComponent<MultiplierBehavior>();
            GameObject& display = ui::element(canvas, "Stars", ui::fill());
            stars->starImageParent = Handle<GameObject>(&display);
            stars->starText = Handle<Text>(&ui::label(canvas, "", 40));
            stars->starClaimText = Handle<Text>(&ui::label(canvas, "", 40));
            multiplier->multiplierText = Handle<Text>(&ui::label(canvas, "", 40));
            // The prefab is a factory: each call builds a new star under the given parent and
            // hands it over inactive, with its flight's end already set.
            stars->starPrefab = [](GameObject& parent) -> GameObject& {
                GameObject& s = ui::element(parent, "Star", ui::at(0, 0, 10, 10));
                s.addComponent<RewardStar>().endPos = {0, 500, 0};
                s.setActive(false);
                return s;
            };
            managers.setActive(true);
        });
    }

    // A merge as the slot bar does it: stars at the current multiplier, the rise 0.2 s later.
    void merge() {
        // The stars are counted at the old multiplier because SetTimer, which raises it, comes
        // afterwards. A first merge therefore pays 1 and leaves the multiplier at 2.
        stars->AddStars_3x(multiplier->multiplier, 0);
        h->advance(0.2);
        multiplier->SetTimer();
    }

    StarManager* stars = nullptr;
    MultiplierBehavior* multiplier = nullptr;
};

TEST_F(StarsTest, SecondAwardKeepsTheChainOnlyWithinTheWindow) {
    struct Case {
        double secondsApart;
        int expected;
    };
    // The first award pays 1, and SetTimer then raises the multiplier to 2 and opens a 9.75 s
    // window. After 9 s the window is still open and the second award pays 2, 3 in all; after 10 s
    // it has run out and the award pays 1, 2 in all.
    for (const Case c : {Case{9.0, 1 + 2}, Case{10.0, 1 + 1}}) {
        // Both cases share one scene, so the count and the multiplier's state are put back by
        // hand.
        stars->starGot = 0;
        multiplier->multiplier = 1;
        multiplier->timer = 0;
        multiplier->fillAmount = 0;
        stars->AddStars_3x(multiplier->multiplier, 0);
        multiplier->SetTimer();
        h->advance(c.secondsApart);
        stars->AddStars_3x(multiplier->multiplier, 0);
        // Stars are counted as they land, so the flight gets time to finish before the total is
        // read.
        h->advance(2.0);
        EXPECT_EQ(stars->starGot, c.expected) << c.secondsApart << " s apart";
        h->advance(12.0);  // the window runs out before the next case
    }
}

TEST_F(StarsTest, ElevenQuickMergesCountOneToElevenAndLeaveTheMinimumWindow) {
    for (int i = 0; i < 11; ++i) {
        merge();
        h->advance(0.3);
    }
    // The eleventh merge opened a 2.5 s window. The loop's last 0.3 s and these 2 s make 2.3 s, so
    // the chain is still alive and the multiplier reads 12 below.
    h->advance(2.0);
    // The merges pay 1 + 2 + ... + 11 = 66.
    EXPECT_EQ(stars->starGot, 66);
    EXPECT_EQ(stars->starText->text, "66");
    EXPECT_EQ(multiplier->multiplier, 12);
    multiplier->SetTimer();
    EXPECT_FLOAT_EQ(multiplier->timer, 2.5f);
    EXPECT_FLOAT_EQ(multiplier->multiplierTime, 3.0f);  // kept from the last shrinking window
    EXPECT_EQ(multiplier->multiplier, 13);
}

TEST_F(StarsTest, WindowsShrinkByStepAndAWindowThatRunsOutResetsToOne) {
    // Each call shortens the window by 0.75 s. After 3.0 the next step would give 2.25, below the
    // minimum, so the window stays at 2.5 from the eleventh call on.
    const float expected[] = {9.75f, 9.0f, 8.25f, 7.5f, 6.75f, 6.0f, 5.25f, 4.5f, 3.75f, 3.0f, 2.5f, 2.5f};
    for (float window : expected) {
        multiplier->SetTimer();
        EXPECT_FLOAT_EQ(multiplier->timer, window) << "multiplier " << multiplier->multiplier;
    }
    // Three seconds outlast the final 2.5 s window.
    h->advance(3.0);
    EXPECT_EQ(multiplier->multiplier, 1);
    EXPECT_EQ(multiplier->multiplierText->text, "x1");
}

TEST_F(StarsTest, VideoBankingPaysFiveTimesTheLevelsStarsInsteadOfThePlainAmount) {
    stars->AddStars_3x(7, 0);
    h->advance(1.0);
    ASSERT_EQ(stars->starGot, 7);
    // Banking is measured as a difference, so the stars the player already owns do not matter.
    // Here 7 stars pay 5 x 7 = 35, not 7 + 35.
    const int before = playerState().userProfile.stars;
    stars->WatchAdForExtraStars();
    watch();
    EXPECT_EQ(playerState().userProfile.stars, before + 35);
    EXPECT_EQ(stars->starText->text, "35");
}

TEST_F(StarsTest, VideoClosedWithoutRewardBanksNothing) {
    stars->AddStars_3x(4, 0);
    h->advance(1.0);
    const int before = playerState().userProfile.stars;
    // The video still plays and closes but earns nothing, so even the plain 4 stars must stay
    // unbanked.
    videos.setEarns(false);
    stars->WatchAdForExtraStars();
    watch();
    EXPECT_EQ(playerState().userProfile.stars, before);
}

TEST_F(StarsTest, PlainClaimBanksTheLevelsStars) {
    stars->AddStars_3x(7, 0);
    h->advance(1.0);
    const int before = playerState().userProfile.stars;
    stars->SaveStars();
    EXPECT_EQ(playerState().userProfile.stars, before + 7);
}

TEST_F(StarsTest, VideoButtonFollowsVideoAvailability) {
    GameObject& btn = ui::element(*stars->starImageParent, "Video", ui::fill());
    // The fixture leaves the video button unset, so this test supplies its own.
    stars->videoBtn = Handle<GameObject>(&btn);
    videos.setAvailable(false);
    stars->setVideoBtnStatus();
    EXPECT_FALSE(btn.activeSelf());
    videos.setAvailable(true);
    stars->setVideoBtnStatus();
    EXPECT_TRUE(btn.activeSelf());
}

TEST_F(StarsTest, LaterAwardsReuseTheStarsInOrderAndNoneIsLostWhenReusedInFlight) {
    stars->AddStars_3x(3, 0);
    h->advance(1.0);
    // A copy is taken, so the later comparison shows whether the same star objects are still in
    // the list.
    const std::vector<Handle<RewardStar>> first = stars->starsList;
    stars->AddStars_3x(2, 0);
    stars->AddStars_3x(2, 0);  // relaunches stars 0 and 1 while they fly
    h->advance(1.0);
    // The list never grows past the largest award, 3, yet the total is 3 + 2 + 2 = 7: a star
    // relaunched in flight must not lose the value it was carrying.
    ASSERT_EQ(stars->starsList.size(), 3u);
    EXPECT_TRUE(stars->starsList[0] == first[0]);
    EXPECT_TRUE(stars->starsList[1] == first[1]);
    EXPECT_EQ(stars->starGot, 7);
}

TEST_F(StarsTest, ClearingLandsFlyingStarsSoTheLevelKeepsThem) {
    stars->AddStars_3x(3, 0);
    h->advance(0.12);
    // No time passes between Clear and the check, so the 3 stars must be credited by Clear itself
    // and not by a later landing.
    stars->Clear();
    EXPECT_EQ(stars->starGot, 3);
    for (const auto& s : stars->starsList) EXPECT_FALSE(s->gameObject().activeSelf());
}

}  // namespace
}  // namespace q3d::test
