// The pair mode's drag lesson: what the hand shows for each state of the platform, that it
// runs on the first level only, waits for a finger that is down and ends with the first merge.
#include <gtest/gtest.h>

#include "PairFixture.h"
#include "gameplay/PairTutorial.h"
#include "platform/engine/Engine.h"
#include "platform/ui.h"

namespace q3d::test {
namespace {

class PairTutorialTest : public PairFixture {
  protected:
    // The lesson joins the loaded level with its own hand and caption.
    PairTutorial& addLesson() {
        Scene& scene = *engine().activeScene();
        GameObject& o = scene.createObject("Lesson");
        // The lesson is kept inactive until its handles are set, and the frame after switching it
        // on lets it start, so a test can read running as soon as this returns. A level must
        // already be loaded, since the spawner and platform pointers come from it.
        o.setActive(false);
        auto& lesson = o.addComponent<PairTutorial>();
        lesson.spawnObjectsManager = Handle<SpawnObjectsManager>(spawner);
        lesson.platform = Handle<MatchManager>(platform);
        lesson.hand = Handle<GameObject>(&scene.createObject("Hand"));
        GameObject& canvas = ui::canvas("LessonCanvas");
        lesson.caption = Handle<Text>(&ui::label(canvas, "", 40));
        lesson.captionGroup = Handle<CanvasGroup>(&ui::group(canvas));
        o.setActive(true);
        h->frames(1);
        return lesson;
    }
};

TEST_F(PairTutorialTest, TheHandShowsPlaceOneThenTheTwinOfWhatIsHeldThenNothing) {
    loadEmptyLevel();
    PairTutorial& lesson = addLesson();
    Draggable& first = put(4, 0, -2.0f, 3.0f);
    // The kind 5 pair is there to mislead: list B now holds kind 5 before kind 4, so simply taking
    // its first entry for place two would show the wrong twin.
    put(5, 0, 0.0f, 3.0f);
    put(5, 1, 1.0f, 3.0f);
    Draggable& twin = put(4, 1, 2.0f, 3.0f);

    PairTutorial::Demo demo = lesson.nextDemo();
    EXPECT_EQ(demo.object.get(), &first);
    EXPECT_EQ(demo.to, platform->position1->position());

    // The places are filled by hand, so the demo is chosen from the platform's state alone, with
    // no physics involved.
    platform->match1 = Handle<Draggable>(&first);
    demo = lesson.nextDemo();
    EXPECT_EQ(demo.object.get(), &twin);
    EXPECT_EQ(demo.to, platform->position2->position());

    platform->match2 = Handle<Draggable>(&twin);
    EXPECT_FALSE(lesson.nextDemo().object);
}

TEST_F(PairTutorialTest, OnTheFirstLevelTheHandCarriesUntilTheFirstMergeEndsTheLesson) {
    loadEmptyLevel();
    PairTutorial& lesson = addLesson();
    ASSERT_TRUE(lesson.running);
    put(4, 0, -2.0f, 3.0f);
    put(4, 1, 2.0f, 3.0f);
    h->advance(3.6);
    EXPECT_TRUE(lesson.hand->activeSelf());
    EXPECT_EQ(lesson.caption->text, PairTutorial::placeText);
    EXPECT_NEAR(lesson.captionGroup->alpha, 1.0f, 1e-3);

    // The press lands on bare floor, away from the two boxes at z = 3, so it is the finger itself
    // that hides the hand and not a picked object.
    touch->touchDown(screenOf({0.0f, 0.0f, 5.0f}));
    h->advance(2.5);
    EXPECT_FALSE(lesson.hand->activeSelf()) << "a finger on the board comes first";
    touch->touchUp(screenOf({0.0f, 0.0f, 5.0f}));

    // The merging pair is kind 7, not the kind 4 pair on show, so the lesson has to end on a merge
    // it did not demonstrate. The kind 4 pair stays in play and keeps the level from being won.
    drop(7, 0, -2.0f);
    drop(7, 1, 2.0f);
    h->advance(2.0);
    EXPECT_FALSE(lesson.running);
    EXPECT_FALSE(lesson.hand->activeSelf());
    EXPECT_NEAR(lesson.captionGroup->alpha, 0.0f, 1e-3);
}

TEST_F(PairTutorialTest, LaterLevelsHaveNoLesson) {
    loadLevel(GameLevel{2, 90, 3, "1,2,3,4,5,6,7,8", 0, 0, 0});
    PairTutorial& lesson = addLesson();
    EXPECT_FALSE(lesson.running);
    // Four seconds is longer than the 3.6 after which the first level's lesson has its hand out.
    h->advance(4.0);
    EXPECT_FALSE(lesson.hand->activeSelf());
}

}  // namespace
}  // namespace q3d::test
