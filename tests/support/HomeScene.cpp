/*
 * Drives the home scene through touch input, with frames run between the events so the scene can
 * react. SetUp builds on the player fixture and turns off the scripted SDK's automatic ending,
 * which leaves finishVideo to raise the video's events. A test can swap in a scripted backend, and
 * TearDown restores the configuration and the transport before the base fixture closes the game.
 */
#include "support/HomeScene.h"

#include "ads/AdsManager.h"
#include "app/AppManager.h"
#include "platform/engine/Screen.h"
#include "platform/http.h"
#include "platform/log.h"
#include "scenes/LevelScenes.h"
#include "storage/GamePlayMode.h"
#include "storage/PlayerStateWrite.h"
#include "support/TestAssets.h"

namespace q3d::test {

void HomeSceneTest::SetUp() {
    PlayerFixture::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    writePlayerState().userProfile.curLevel = 1;
    ads->autoFinish = false;
    touch = std::make_unique<TouchDriver>();
}

void HomeSceneTest::TearDown() {
    touch.reset();
    // Set only when a test asked for the scripted backend, so other tests keep their transport
    // untouched.
    if (savedConfig_) {
        http().setTransport(makeCurlTransport());
        setConfig(*savedConfig_);
        savedConfig_.reset();
    }
    PlayerFixture::TearDown();
}

FakeHttpTransport& HomeSceneTest::useScriptedBackend() {
    // Saved on the first call only: a second call would otherwise store the test address as the
    // configuration to restore.
    if (!savedConfig_) savedConfig_ = config();
    AppConfig c = *savedConfig_;
    c.kovaApiServerUrl = "http://kova.test/";
    c.network = "online";
    setConfig(c);
    FakeHttpTransport& fake = http().useTransport<FakeHttpTransport>();
    fake.setDefaultResponse({200, R"({"status":100,"data":null})", ""});
    return fake;
}

void HomeSceneTest::loadHome() {
    h->load("Main");
    h->advance(0.5);
}

GameObject* HomeSceneTest::find(const std::string& name) const {
    Scene* s = engine().activeScene();
    return s ? s->find(name, true) : nullptr;
}

void HomeSceneTest::tap(const std::string& name) {
    // The assertion returns from tap alone; the calling test goes on unless it checks for the
    // failure.
    GameObject* o = find(name);
    ASSERT_NE(o, nullptr) << "no object " << name;
    const glm::vec2 p = rectTransformOf(*o).screenCenter();
    touch->touchDown(p);
    // A frame between down and up lets the scene see the press before the release.
    h->frames(1);
    touch->touchUp(p);
    h->frames(2);
}

void HomeSceneTest::drag(const glm::vec2& from, const glm::vec2& to, int steps) {
    touch->touchDown(from);
    h->frames(1);
    for (int i = 1; i <= steps; ++i) {
        // With 6 steps the finger moves to 1/6, 2/6 and so on up to 6/6 of the way, one frame
        // each, so the last move lands exactly on the end point.
        touch->touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        h->frames(1);
    }
    touch->touchUp(to);
    h->frames(2);
}

void HomeSceneTest::swipe(float dx) {
    const glm::vec2 mid(static_cast<float>(screen().width) * 0.5f,
                        static_cast<float>(screen().height) * 0.14f);
    // On a 1080 wide screen a dx of -400 drags from x 740 to x 340, centred on 540.
    drag(mid - glm::vec2(dx * 0.5f, 0.0f), mid + glm::vec2(dx * 0.5f, 0.0f));
}

void HomeSceneTest::advance(double seconds) { h->advance(seconds); }

void HomeSceneTest::finishVideo(bool earned) {
    advance(1.0);  // the video screen asks for the video after half a second
    ASSERT_GT(ads->rewardedShown, 0) << "no video was asked for";
    const AdSdkListener& l = ads->listener();
    // Events are raised in the order displayed, reward, hidden; the reward is left out for a video
    // closed early. Each callback is tested first because a listener may leave it empty.
    if (l.onRewardedDisplayed) l.onRewardedDisplayed("r");
    if (earned && l.onRewardReceived) l.onRewardReceived("r", "coins", 1);
    if (l.onRewardedHidden) l.onRewardedHidden("r");
    // A video closed unrewarded is answered once no late reward can come.
    advance(earned ? 1.0 : AdsManager::LateRewardSeconds + 2.0);
}

void HomeSceneTest::reloadProfileAsNextStart() {
    // The id is kept before the profile is blanked, so the check proves that the stored player
    // came back and not a new one.
    const std::string id = playerState().userProfile.userId;
    writePlayerState().userProfile = UserProfile{};
    AppManager::instance().setupUserProfile();
    ASSERT_EQ(playerState().userProfile.userId, id);
}

}  // namespace q3d::test
