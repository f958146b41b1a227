/*
 * Drives the info page of the home scene with simulated taps and time against a fake HTTP
 * transport, and checks what the page shows, opens, stores and sends. A typical test opens the
 * page, taps a button, answers the dialog on top of the screen stack and then advances the time in
 * steps just below and just above a delay. The removal tests follow one chain: the confirmation, a
 * 2 s wait, the request, its answer, and then either the local wipe with a blocked splash scene or
 * a failure message. Profile, session, preferences and configuration are process-wide state, which
 * the fixture and the tests write directly.
 */
#include <gtest/gtest.h>

#include "gameplay/home/PrivacySettings.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/headless/FakeHttpTransport.h"
#include "platform/http.h"
#include "platform/prefs.h"
#include "platform/process_reset.h"
#include "scenes/GameScenes.h"
#include "scenes/GameServices.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionState.h"
#include "storage/SessionStateWrite.h"
#include "support/HomeScene.h"
#include "support/ServiceDoubles.h"
#include "ui/ChoiceDialogSmallTwoBtns.h"
#include "ui/DataRightsMail.h"
#include "ui/ScreensManager.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

using PC = Texts::PolicyContents;

// Fixture that joins the home scene to a scripted backend. The expect helpers check a whole state
// at once, so a test can assert "waiting" or "this dialog is on top" between two steps in time.
class PrivacyTest : public test::HomeSceneTest {
  protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built game.
        if (HasFatalFailure()) return;
        registerGameScenes();  // a confirmed removal restarts in the splash
        online(true);
        fake = &http().useTransport<FakeHttpTransport>();
        // Requests without a scripted answer get this envelope. The removal tests rely on it as
        // the backend's success, while the failure cases script their own answers.
        fake->setDefaultResponse({200, R"({"status":100,"data":null})", ""});
        writePlayerState().userProfile.country = "Germany";  // under a privacy rule
    }
    void TearDown() override {
        // Transport, configuration and developer flag outlive a test, so they are put back here
        // before the base class takes the game down.
        http().setTransport(makeCurlTransport());
        setConfig(AppConfig{});
        writeSessionState().isDeveloperUser = false;
        HomeSceneTest::TearDown();
    }
    // Replaces the whole configuration, not just the network field: every other setting returns to
    // its AppConfig default. It can be called in mid-test, as the failure cases do to go offline.
    static void online(bool on) {
        AppConfig c;
        c.kovaApiServerUrl = "http://backend.test/";
        c.network = on ? "online" : "offline";
        setConfig(c);
    }
    // Loads the home scene, switches to the info tab and fills `page`. Call it before using
    // `page`; a failed ASSERT here ends this helper, not the calling test.
    void openInfo() {
        loadHome();
        tap("TabInfo");
        advance(0.4);
        page = find("InfoPage")->getComponent<PrivacySettings>();
        ASSERT_NE(page, nullptr);
    }
    ScreensManager& screens() { return *ScreensManager::instance(); }
    // Null when there is no screen manager, when the stack is empty, or when the top screen is of
    // another kind. The lookup is repeated on each call, so a dialog that has closed is not kept.
    ChoiceDialogSmallTwoBtns* topDialog() {
        GameObject* o = ScreensManager::instance() ? screens().topScreen() : nullptr;
        return o ? o->getComponent<ChoiceDialogSmallTwoBtns>() : nullptr;
    }
    // The dialog on top has this title and message; its shown buttons read `buttons`.
    void expectDialog(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons) {
        ChoiceDialogSmallTwoBtns* d = topDialog();
        ASSERT_NE(d, nullptr) << "no choice dialog on top";
        EXPECT_EQ(d->titleText->text, title);
        EXPECT_EQ(d->msgText->text, message);
        // Gathers the labels of the active buttons in slot order, skipping empty slots. A question
        // therefore reads {"Confirm", "Cancel"} and a plain message reads {"Ok"}; a different
        // order fails too.
        std::vector<std::string> shown;
        for (const auto& b : d->buttons) {
            if (b && b->gameObject().activeSelf()) shown.push_back(b->label->text);
        }
        EXPECT_EQ(shown, buttons) << title;
    }
    // Calls the first button's handler directly. In a one-button message that button is "Ok", so
    // the same helper also closes results and errors.
    void confirmTop() {
        ASSERT_NE(topDialog(), nullptr);
        topDialog()->onBtn1Click();
    }
    void cancelTop() {
        ASSERT_NE(topDialog(), nullptr);
        topDialog()->onBtn2Click();
    }
    // Counts the recorded requests by their apiSubType field, so other traffic from the home scene
    // does not disturb the removal counts.
    std::size_t removals() const {
        std::size_t n = 0;
        for (const auto& r : fake->requests()) {
            if (r.field("apiSubType") == std::string("RemoveMyData")) ++n;
        }
        return n;
    }
    // While an action waits: the loader on top and nothing else gets on or off the stack.
    void expectWaiting() {
        EXPECT_TRUE(screens().isScreenLocked);
        EXPECT_TRUE(screens().isOnStack(ScreenType::Loader));
        // The push is a probe: it must be refused. It needs the lock to be working, since a dialog
        // that got through would stay on the stack for the following checks.
        screens().pushScreen(ScreenType::InfoDialog);
        EXPECT_FALSE(screens().isOnStack(ScreenType::InfoDialog)) << "a push got through the lock";
    }
    void expectNotWaiting() {
        EXPECT_FALSE(screens().isScreenLocked);
        EXPECT_FALSE(screens().isOnStack(ScreenType::Loader));
    }
    // The wipe is recognised by the missing table, not by an empty one.
    bool profileStored() { return DatabaseManager::instance().dbConn().tableExists("UserProfile"); }
    // An empty name stands for "no active scene", so a comparison fails cleanly and no null scene
    // is read.
    std::string scene() const { return engine().activeScene() ? engine().activeScene()->name() : ""; }

    FakeHttpTransport* fake = nullptr;
    // Set by openInfo and tied to the home scene it loaded; tests that end in the splash do not
    // touch it after the restart.
    PrivacySettings* page = nullptr;
};

TEST_F(PrivacyTest, TheTitleTheVersionAndTheButtonLabelsFollowTheRulesAndThePlayersChoices) {
    openInfo();
    // The two settings are stored as 100 or -100. A hideMe of -100 means the data is visible, so
    // the button offers to hide it; an adConsent of 100 means consent is given, so the button
    // offers to turn it off. Canada keeps the same labels, but its title is "Info" and the four
    // rights buttons are hidden.
    const struct {
        const char* country;
        int hideMe, adConsent;
        const char* title;
        bool rights;
        const char* hideLabel;
        const char* consentLabel;
    } cases[] = {
        {"Germany", -100, 100, "Privacy Settings", true, PC::hideTitle, PC::consentTurnOFFTitle},
        {"Germany", 100, -100, "Privacy Settings", true, PC::showTitle, PC::consentTurnONTitle},
        {"Canada", -100, 100, "Info", false, PC::hideTitle, PC::consentTurnOFFTitle},
    };
    for (const auto& c : cases) {
        writePlayerState().userProfile.country = c.country;
        writePlayerState().userProfile.hideMe = c.hideMe;
        writePlayerState().userProfile.adConsent = c.adConsent;
        // The page takes country and choices from the profile in Init, so each direct write to the
        // profile needs a new Init before the texts are read.
        page->Init(PrivacySettingsData{});
        EXPECT_EQ(page->titleText->text, c.title) << c.country;
        for (const char* name : {"RequestDataButton", "DeleteDataButton", "HideDataButton", "ConsentButton"})
            EXPECT_EQ(find(name)->activeSelf(), c.rights) << name << " in " << c.country;
        EXPECT_TRUE(find("ContactUsButton")->activeSelf());
        EXPECT_TRUE(find("PrivacyPolicyButton")->activeSelf());
        EXPECT_EQ(page->btnHideText->text, c.hideLabel);
        EXPECT_EQ(page->btnConsentText->text, c.consentLabel);
        EXPECT_EQ(page->versionText->text, "v" + sessionState().AppVersion);
    }
    EXPECT_FALSE(find("PrivacyDevRow")->activeSelf()) << "players see no developer buttons";
    // The developer row also follows Init: changing the session flag alone is not expected to show
    // it.
    writeSessionState().isDeveloperUser = true;
    page->Init(PrivacySettingsData{});
    EXPECT_TRUE(find("PrivacyDevRow")->activeSelf());
}

TEST_F(PrivacyTest, PolicyTermsAndContactOpenTheirAddressesAFifthOfASecondAfterTheTap) {
    openInfo();
    // Built with the same helper, player data and support address the page should use, so the test
    // checks the wiring and does not fix the mail's text.
    const std::string contact = contactUsMailUrl(currentMailRef(), config().supportEmail);
    const std::pair<const char*, std::string> cases[] = {{"PrivacyPolicyButton", config().privacyPolicyUrl},
                                                         {"TermsButton", config().termsUrl},
                                                         {"ContactUsButton", contact}};
    for (const auto& [button, url] : cases) {
        tap(button);
        // The device remembers the last address, so this first check proves the delay: right after
        // the tap the previous one still stands, and at 0.25 s the 0.2 s delay has passed.
        EXPECT_NE(device().lastOpenedURL(), url) << button << " opened at once";
        advance(0.25);
        EXPECT_EQ(device().lastOpenedURL(), url) << button;
    }
    EXPECT_EQ(screens().stackCount(), 0);
}

TEST_F(PrivacyTest, RequestingDataOpensTheMailOnlyWhenConfirmed) {
    openInfo();
    const std::string before = device().lastOpenedURL();
    tap("RequestDataButton");
    expectDialog(PC::requestTitle, PC::requestInfoText, {"Confirm", "Cancel"});
    cancelTop();
    EXPECT_EQ(device().lastOpenedURL(), before);
    EXPECT_EQ(screens().stackCount(), 0);

    tap("RequestDataButton");
    confirmTop();
    // There is no advance() before this check: unlike the policy and terms links, the mail opens
    // within the confirming click.
    EXPECT_EQ(device().lastOpenedURL(), dataRequestMailUrl(currentMailRef(), config().supportEmail));
    EXPECT_EQ(screens().stackCount(), 0);
}

TEST_F(PrivacyTest, ACancelledDeletionSendsNothing) {
    openInfo();
    tap("DeleteDataButton");
    expectDialog(PC::deleteTitle, PC::deleteInfoText, {"Confirm", "Cancel"});
    cancelTop();
    // Longer than the 2 s a confirmed removal waits before sending, so a removal started by
    // mistake would show up in the count.
    advance(3.0);
    EXPECT_EQ(removals(), 0u);
    expectNotWaiting();
    EXPECT_EQ(screens().stackCount(), 0);
}

TEST_F(PrivacyTest, AConfirmedRemovalBlocksTheGameNowAndAtEveryLaterStart) {
    openInfo();
    tap("DeleteDataButton");
    confirmTop();
    expectWaiting();
    // 1.9 s and then 2.1 s after the confirmation enclose the 2 s delay: no request before it,
    // exactly one after it.
    advance(1.9);
    EXPECT_EQ(removals(), 0u) << "the request waits 2 s";
    advance(0.2);
    EXPECT_EQ(removals(), 1u);
    // Leaves time for the answer to arrive, the local wipe to run and the game to restart in the
    // splash.
    advance(0.5);

    EXPECT_EQ(prefs().getInt("BlockingScreen"), 100);
    EXPECT_EQ(prefs().getString("isDataRemoved"), "yes");
    EXPECT_FALSE(profileStored()) << "the local wipe ran";
    EXPECT_EQ(scene(), "Splash");
    EXPECT_NE(engine().find("BlockingScreen"), nullptr);

    // The next start: a fresh process on the same preferences and database.
    for (int start = 0; start < 2; ++start) {
        // Two rounds, because the first blocked start must itself leave the block in place for the
        // second. Services are installed again after the reset and before the scene loads.
        resetProcessState();
        installGameServices();
        // The removal request from the first part is still recorded; without clearing, it would
        // count as sent by the blocked game.
        fake->clearRequests();
        h->load("Splash");
        advance(5.0);
        EXPECT_EQ(scene(), "Splash") << "start " << start;
        EXPECT_NE(engine().find("BlockingScreen"), nullptr) << "start " << start;
        // front() is safe to write here because gtest evaluates the streamed message only when the
        // check fails, which means the list is not empty.
        EXPECT_TRUE(fake->requests().empty()) << "a blocked game sent " << fake->requests().front().url;
        EXPECT_FALSE(DatabaseManager::instance().GetUserProfile().row) << "no new guest profile";
    }
}

TEST_F(PrivacyTest, AGameKilledRightAfterTheConfirmationIsStillBlocked) {
    // The answer handler stored the removal; the page never got to show the blocking screen.
    prefs().setString("isDataRemoved", "yes");
    // Just the removal mark is stored at this point. The start itself has to show the blocking
    // screen and write the second key, which the checks below read.
    h->load("Splash");
    advance(5.0);
    EXPECT_EQ(scene(), "Splash");
    EXPECT_NE(engine().find("BlockingScreen"), nullptr);
    EXPECT_EQ(prefs().getInt("BlockingScreen"), 100);
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(PrivacyTest, ARemovalThatFailsDeletesNothingUnlocksAndCanBeTriedAgain) {
    // Each answer breaks at a different stage: the body's syntax, its status, its type, its
    // presence, the HTTP code, the connection. All must end in the same message and leave no
    // trace, so `why` is what tells a failing case apart.
    const struct {
        const char* why;
        HttpResponse answer;
        bool offline;
    } cases[] = {
        {"a body that is not JSON", {200, "<html>oops</html>", ""}, false},
        {"a refusal by the backend", {200, R"({"status":-100,"errorMsg":"no"})", ""}, false},
        {"an envelope of the wrong shape", {200, R"({"status":"yes"})", ""}, false},
        {"an empty body", {200, "", ""}, false},
        {"a server error page", {500, "Internal Server Error", ""}, false},
        {"a dropped connection", {0, "", "connection reset"}, false},
        {"no network", {}, true},
    };
    openInfo();
    for (const auto& c : cases) {
        online(!c.offline);
        // The offline case sends no request, so an answer scripted for it would never be used.
        if (!c.offline) fake->script("userProfileMgr", c.answer);
        tap("DeleteDataButton");
        confirmTop();
        // Covers the 2 s wait and the answer. The offline case is reported within the same time.
        advance(2.5);
        expectDialog(PC::deleteTitle, Texts::noInternetMsg, {"Ok"});
        EXPECT_FALSE(screens().isScreenLocked) << c.why;
        EXPECT_FALSE(screens().isOnStack(ScreenType::Loader)) << c.why;
        EXPECT_TRUE(profileStored()) << c.why;
        EXPECT_FALSE(prefs().hasKey("isDataRemoved")) << c.why;
        EXPECT_FALSE(prefs().hasKey("BlockingScreen")) << c.why;
        confirmTop();  // Ok
        EXPECT_EQ(screens().stackCount(), 0) << c.why;
        // Brings the attempt to 17.5 s after its confirmation, past the 15 s time-out. A time-out
        // left running would put a second message on the empty stack.
        advance(15.0);  // the time-out of the answered attempt stays quiet
        EXPECT_EQ(screens().stackCount(), 0) << c.why;
        EXPECT_EQ(scene(), "Main") << c.why;
    }
    // Seven cases less the offline one. A page that stayed locked after a failure would send
    // fewer.
    EXPECT_EQ(removals(), 6u) << "every online attempt was sent again";
}

TEST_F(PrivacyTest, NoAnswerWithinFifteenSecondsIsReportedAndALateConfirmationStillBlocks) {
    openInfo();
    fake->hold(true);
    tap("DeleteDataButton");
    confirmTop();
    // The 15 s count from the confirmation, not from the request, which leaves at 2 s. At 14.8 s
    // the page still waits; at 15.2 s the message is up.
    advance(14.8);
    expectWaiting();
    advance(0.4);
    expectDialog(PC::deleteTitle, Texts::noInternetMsg, {"Ok"});
    EXPECT_FALSE(screens().isScreenLocked);
    EXPECT_FALSE(screens().isOnStack(ScreenType::Loader));
    EXPECT_TRUE(profileStored());

    fake->release();  // the backend did delete: the game must not go on
    advance(0.5);
    // The held answer is the default success. It is still carried out after the time-out was
    // reported, so wipe, block and restart follow even with the message on top.
    EXPECT_FALSE(profileStored());
    EXPECT_EQ(prefs().getInt("BlockingScreen"), 100);
    EXPECT_EQ(scene(), "Splash");
}

TEST_F(PrivacyTest, ALateFailureOfAnEarlierAttemptLeavesTheRetryWaiting) {
    openInfo();
    fake->hold(true);
    // Two scripted failures, one per attempt. The first attempt sends at 2 s and times out at 15
    // s; the retry is confirmed at 15.5 s and sends at 17.5 s, so at 18 s both requests are held.
    fake->script("userProfileMgr", {200, "not json", ""});
    fake->script("userProfileMgr", {200, "not json either", ""});
    tap("DeleteDataButton");
    confirmTop();
    advance(15.5);
    confirmTop();  // Ok on the time-out's message
    tap("DeleteDataButton");
    confirmTop();
    advance(2.5);
    ASSERT_EQ(removals(), 2u);
    fake->release();
    advance(0.2);
    // The first answer belongs to the attempt already reported; only the second one speaks.
    expectDialog(PC::deleteTitle, Texts::noInternetMsg, {"Ok"});
    // Both answers are released together, yet one message may appear. A count of 2 would mean the
    // outdated attempt reported again.
    EXPECT_EQ(screens().stackCount(), 1);
    expectNotWaiting();
}

// Hide/show and consent on/off: the change is made and saved at once, the ad network hears the
// consent, and the result and the new label come after the fixed 3 s.
TEST_F(PrivacyTest, HideShowAndConsentChangeAtOnceAndReportAfterThreeSeconds) {
    // A reference to the live profile, so what the page writes is visible through `p` without
    // reading it again.
    UserProfile& p = writePlayerState().userProfile;
    const struct {
        const char* button;
        // A pointer to member lets one loop check both settings; `p.*c.field` reads hideMe or
        // adConsent depending on the case.
        int UserProfile::*field;
        int before;
        const char* title;
        const char* info;
        const char* sdkCall;  // what the ad network hears; null: nothing
        const char* labelAfter;
        const char* result;
    } cases[] = {
        {"HideDataButton", &UserProfile::hideMe, -100, PC::hideTitle, PC::hideInfoText, nullptr,
         PC::showTitle, PC::hideSuccessText},
        {"HideDataButton", &UserProfile::hideMe, 100, PC::showTitle, PC::showInfoText, nullptr, PC::hideTitle,
         PC::showSuccessText},
        {"ConsentButton", &UserProfile::adConsent, 100, PC::consentTurnOFFTitle, PC::consentTurnOFFInfoText,
         "setHasUserConsent false", PC::consentTurnONTitle, PC::consetOFFSuccessText},
        {"ConsentButton", &UserProfile::adConsent, -100, PC::consentTurnONTitle, PC::consentTurnONInfoText,
         "setHasUserConsent true", PC::consentTurnOFFTitle, PC::consetONSuccessText},
    };
    openInfo();
    for (const auto& c : cases) {
        p.*c.field = c.before;
        page->Init(PrivacySettingsData{});
        Text* label = find(c.button)->getComponent<Button>()->label.get();
        tap(c.button);
        expectDialog(c.title, c.info, {"Confirm", "Cancel"});
        cancelTop();
        EXPECT_EQ(p.*c.field, c.before) << "cancel changes nothing";

        // The count is taken before the click because earlier cases may already have made the same
        // call; the test asks for exactly one more.
        const int heard = c.sdkCall ? ads->count(c.sdkCall) : 0;
        tap(c.button);
        confirmTop();
        // Confirming flips the sign, for example -100 to 100. This is checked before any time
        // passes, as is the stored row below.
        EXPECT_EQ(p.*c.field, -c.before) << c.title;
        EXPECT_EQ(DatabaseManager::instance().GetUserProfile().row.value().*c.field, -c.before) << "saved";
        if (c.sdkCall) {
            EXPECT_EQ(ads->count(c.sdkCall), heard + 1) << c.sdkCall;
        }
        // At 2.9 s the loader is still up and the label is the old one; at 3.1 s the label has
        // changed and the result is shown.
        advance(2.9);
        expectWaiting();
        EXPECT_EQ(label->text, c.title);
        advance(0.2);
        expectNotWaiting();
        EXPECT_EQ(label->text, c.labelAfter);
        expectDialog(c.title, c.result, {"Ok"});
        // Closes the result so that the next case starts from an empty stack.
        confirmTop();
    }
}

TEST_F(PrivacyTest, ThePageGoingAwayMidActionNeverLeavesTheStackLocked) {
    openInfo();
    for (const char* button : {"HideDataButton", "ConsentButton", "DeleteDataButton"}) {
        tap(button);
        confirmTop();
        expectWaiting();
        // Switching the page off in mid-wait must release the lock and remove the loader at once,
        // since the page is no longer there to finish the action.
        page->gameObject().setActive(false);
        expectNotWaiting();
        page->gameObject().setActive(true);
    }
    // Longer than the 2 s send delay and the 15 s time-out, so any timer that survived the page
    // would have fired by now.
    advance(20.0);
    EXPECT_EQ(scene(), "Main");
    EXPECT_EQ(removals(), 0u) << "the removal waited its 2 s on the page and went with it";
}

TEST_F(PrivacyTest, TheDeveloperButtonsReportATestErrorAndOpenTheAdNetworkDebugger) {
    // The doubles record calls in place of the real services; the references stay usable for the
    // checks below.
    auto& attribution = test::installDouble<test::RecordingAttribution>(setAttribution);
    auto& crashes = test::installDouble<test::RecordingCrashReporter>(setCrashReporter);
    // Set before the page opens, because the developer row gets its visibility then and the taps
    // below need it visible.
    writeSessionState().isDeveloperUser = true;
    openInfo();
    tap("PrivacyTestCrashButton");
    const std::string version = sessionState().AppVersion;
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0].first, "Test_" + version);
    EXPECT_TRUE(attribution.events[0].second.empty());
    EXPECT_EQ(crashes.messages, std::vector<std::string>{"test exception for version: " + version});
    tap("PrivacyAdNetworksButton");
    EXPECT_EQ(ads->count("showMediationDebugger"), 1);
    advance(0.5);
    EXPECT_EQ(scene(), "Main") << "the game goes on";
}

}  // namespace
}  // namespace q3d
