// The slot bar: where a new object goes, merges, out of moves, the hint button's rule, the
// stars of a chain, a release over another kind and the win reported by the last cycle.
#include "TripleFixture.h"
#include "platform/engine/Camera.h"
#include "platform/input.h"
#include "storage/LevelRunWrite.h"

namespace q3d::test {
namespace {

// Starts each test on a freshly loaded level. The hand-placed kinds begin at 20 so that they
// cannot match the level's own copies of 10 to 13.
class SlotBar : public TripleFixture {
  protected:
    void SetUp() override {
        TripleFixture::SetUp();
        restart();
    }
    // A fresh level scene. Kinds 10..13 are the level's; the tests place kinds 20 and up by hand.
    void restart() {
        loadLevel({.levelNo = 1, .time = 90, .objCount = 2, .objList = "10,11,12,13"});
        h->advance(2.5);
    }
    // Reads the position from the same anchors the slot bar uses, so the checks follow the layout
    // if the slots are moved.
    glm::vec3 slot(int i) const { return core->placedPosList[static_cast<std::size_t>(i)]->position(); }
    static float dist(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }
};

// The bar holds 20, 21, 21, 22 before each case. Another 21 goes in behind its pair at slot 3 and
// pushes 22 on to slot 4. Kind 23 has no match, so it is added at slot 4 and 22 stays at slot 3.
TEST_F(SlotBar, NewObjectGoesAfterItsKindAndLaterSlotsMoveOn) {
    struct Case {
        int newKind;
        std::vector<std::string> barAfter;
        int newSlot;
    };
    for (const Case& c : {Case{21, {"kind20", "kind21", "kind21", "kind21", "kind22"}, 3},
                          Case{23, {"kind20", "kind21", "kind21", "kind22", "kind23"}, 4}}) {
        restart();
        Draggable& z = put(22, 0);
        for (Draggable* d : {&put(20, 0), &put(21, 0), &put(21, 1), &z}) place(*d);
        Draggable& added = put(c.newKind, 2);
        // The steps of place() are written out here because that helper runs 0.3 seconds on, past
        // the moment at which the positions have to be read.
        added.freeze();
        core->placeModel(added, 1.0f);
        EXPECT_EQ(bar(), c.barAfter) << c.newKind;
        h->advance(0.25);  // the placement's end, before a merge moves anything
        EXPECT_LT(dist(added.gameObject().position(), slot(c.newSlot)), 0.05f) << c.newKind;
        EXPECT_LT(dist(z.gameObject().position(), slot(c.newKind == 21 ? 4 : 3)), 0.05f) << c.newKind;
    }
}

// The value before is the number of unlike objects ahead of the pair. With 2 of them the pair sits
// at slots 2 and 3, the third copy takes slot 4 and pushes the tail to slot 5. After the merge the
// tail closes up to slot 2.
TEST_F(SlotBar, ThirdOfAKindMergesWhereverThePairSitsAndLaterObjectsCloseUpAfterTheFlash) {
    for (int before : {0, 1, 2}) {
        restart();
        for (int k = 0; k < before; ++k) place(put(30 + k, 0));
        Draggable& a = put(21, 0);
        Draggable& b = put(21, 1);
        place(a);
        place(b);
        Draggable& tail = put(40, 0);
        place(tail);
        // Read just before the third copy is placed, so the drop of 3 can be put down to the merge
        // alone.
        const int remaining = levelRun().remaintingObjs;
        Draggable& c = put(21, 2);
        c.freeze();
        core->placeModel(c, 1.0f);
        h->advance(0.45);  // placed (0.25 s), first and third flown to the middle (0.15 s)
        EXPECT_FALSE(a.gameObject().activeSelf()) << before;
        EXPECT_FALSE(c.gameObject().activeSelf()) << before;
        EXPECT_EQ(levelRun().remaintingObjs, remaining - 3) << before;
        // The list has already shrunk to the objects ahead and the tail, although the tail itself
        // has not moved yet. List order and positions on screen differ for this short time.
        EXPECT_EQ(static_cast<int>(core->placedModelList.size()), before + 1) << before;
        EXPECT_LT(dist(tail.gameObject().position(), slot(before + 3)), 0.05f)
            << "still in place during the flash";
        h->advance(0.5);
        EXPECT_LT(dist(tail.gameObject().position(), slot(before)), 0.05f) << before;
        // A merged object must also leave the spawner's active list, not just be switched off.
        EXPECT_EQ(std::count(spawner->activeDraggablesB.begin(), spawner->activeDraggablesB.end(),
                             Handle<Draggable>(&b)),
                  0);
    }
}

// Seven different kinds fill the seven slots without a merge, which opens the continue panel and
// blocks touches and the hint button.
TEST_F(SlotBar, SevenWithoutThreeAlikeEndInOutOfMovesWithTheClockStandingStill) {
    for (int k = 0; k < 7; ++k) place(put(20 + k, 0));
    EXPECT_TRUE(clock->isOutOfBox_3x);
    EXPECT_TRUE(core->isTouchDisable);
    EXPECT_FALSE(hint->interactable);
    ASSERT_TRUE(clock->continuePanel->activeSelf());
    EXPECT_EQ(clock->continueHeaderText->text, "Out of Moves!");
    const float timer = clock->timer;
    h->advance(3.0);
    // Compared exactly: the level's timer must not change at all, while the continue countdown
    // goes on running.
    EXPECT_EQ(clock->timer, timer);
    EXPECT_LT(clock->continueTimer, 7.5f);
    // The countdown shows the started second: 6.9 is cut to 6 and shown as 7.
    EXPECT_EQ(clock->continueTimerText->text, std::to_string(static_cast<int>(clock->continueTimer) + 1));
}

// With five in the bar the hint is open whatever the kinds are. With six, one slot is left, so the
// hint needs a pair that a single object can complete.
TEST_F(SlotBar, HintButtonAtSixNeedsAPairInTheBar) {
    struct Case {
        std::vector<int> kinds;
        bool interactable;
    };
    for (const Case& c : {Case{{20, 21, 22, 23, 24}, true}, Case{{20, 21, 22, 23, 24, 25}, false},
                          Case{{20, 20, 22, 23, 24, 25}, true}}) {
        restart();
        int copy[64] = {};
        // The counter for each kind picks the list, so the first 20 comes from list A and the
        // second from list B. Taking the same list twice would place one object twice.
        for (int k : c.kinds) place(put(k, copy[k]++));
        EXPECT_EQ(hint->interactable, c.interactable) << c.kinds.size();
    }
}

// Each pass places three of a kind and then waits, so the second merge follows the first by about
// 1.2 seconds of virtual time and still counts as a chain. One star and then two make the total of
// 3.
TEST_F(SlotBar, AChainOfMergesAwardsOneThenTwoStars) {
    for (int kind : {20, 21}) {
        for (int list = 0; list < 3; ++list) place(put(kind, list));
        h->advance(0.3);
    }
    h->advance(1.0);  // the stars fly to the counter
    EXPECT_EQ(stars->starCount, 3);
    EXPECT_EQ(multiplier->multiplier, 3);
}

TEST_F(SlotBar, ReleaseOverAnotherKindReturnsTheLiftedObjectInATenthOfASecond) {
    Draggable& x = put(20, 0, -2.0f, 3.0f);
    Draggable& y = put(21, 0, 2.0f, 3.0f);
    h->advance(1.0);
    // Taken after a second on the field, so that the object has come to rest and the return can be
    // measured against it.
    const glm::vec3 rest = x.gameObject().position();
    const Camera& cam = *Camera::main();
    const glm::vec3 px = cam.worldToScreenPoint(rest);
    const glm::vec3 py = cam.worldToScreenPoint(y.gameObject().position());
    Input::touchDown(1, {px.x, px.y});
    h->frames(1);
    ASSERT_EQ(core->selectedObject.get(), &x);
    // The pointer reaches the other kind without the handlers seeing it leave or enter.
    x.setEnabled(false);
    y.setEnabled(false);
    Input::touchMove(1, {py.x, py.y});
    h->frames(1);
    // The release is handed straight to the core, since both objects have their handlers switched
    // off.
    core->onMouseUp();
    EXPECT_FALSE(core->selectedObject);
    EXPECT_FALSE(core->isTouchDisable);
    EXPECT_TRUE(core->placedModelList.empty());
    // A tenth of a second for the way back and a little margin.
    h->advance(0.12);
    EXPECT_LT(dist(x.gameObject().position(), rest), 0.05f);
    EXPECT_LT(dist(x.gameObject().localScale(), x.originalScale), 1e-3f);
}

// Drives the pointer input instead of calling freeze and placeModel, so picking up and releasing
// are covered as well.
TEST_F(SlotBar, ATapThroughTheTouchPathPlacesTheObject) {
    Draggable& x = put(20, 0, -2.0f, 3.0f);
    h->advance(1.0);
    const glm::vec3 p = Camera::main()->worldToScreenPoint(x.gameObject().position());
    Input::touchDown(1, {p.x, p.y});
    h->frames(2);
    Input::touchUp(1, {p.x, p.y});
    h->frames(1);
    EXPECT_EQ(bar(), std::vector<std::string>{"kind20"});
    h->advance(0.3);
    EXPECT_LT(dist(x.gameObject().position(), slot(0)), 0.05f);
}

TEST_F(SlotBar, TheWinIsReportedByTheCycleAfterTheLastMerge) {
    // Clear the level's own kinds, leaving one kind to finish.
    for (DraggableList* list :
         {&spawner->activeDraggablesA, &spawner->activeDraggablesB, &spawner->activeDraggablesC}) {
        // Loops over a copy, so a change to the list while its objects are switched off cannot
        // disturb the iteration.
        for (const auto& d : DraggableList(*list)) d->gameObject().setActive(false);
        list->clear();
    }
    // One merge takes off 3, so the count reaches zero with the three objects placed below.
    writeLevelRun().remaintingObjs = 3;
    Draggable& a = put(20, 0);
    place(a);
    place(put(20, 1));
    Draggable& c = put(20, 2);
    c.freeze();
    core->placeModel(c, 1.0f);
    // The placement and the flight end at 0.40 seconds. At 0.42 the merge is done but the cycle
    // that runs the win test has not come round yet; 0.2 seconds later it has.
    h->advance(0.42);
    ASSERT_FALSE(a.gameObject().activeSelf());  // merged
    EXPECT_FALSE(clock->stopClock);             // not yet won
    h->advance(0.2);
    EXPECT_TRUE(clock->stopClock);
    EXPECT_TRUE(core->isTouchDisable);
    EXPECT_FALSE(hint->interactable);
    h->advance(1.6);
    EXPECT_TRUE(stars->claimStarsPanel->activeSelf());
    EXPECT_TRUE(clock->blackOut->activeSelf());
}

}  // namespace
}  // namespace q3d::test
