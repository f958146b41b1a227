/*
 * Builds the world the ad tests run in and takes it down again. SetUp gives a network, a scene
 * with the scheduler, fresh ad managers, level 10 and an install age of one hour. install() and
 * scripted() each hand a new SDK over to setAdSdk, then rebuild and initialise the mediation
 * manager on top of it. The member sdk is a borrowed pointer to the simulated SDK and is null
 * while a scripted one is in place.
 */
#include "AdsFixture.h"

#include "ads/AdsManager.h"
#include "ads/AdsSetup.h"
#include "ads/MediationManager.h"
#include "app/EventBusManager.h"
#include "app/SchedulerManager.h"
#include "platform/ads.h"
#include "platform/datetime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "storage/PlayerStateWrite.h"
#include "storage/PreferenceKeys.h"
#include "ui/ScreensSetup.h"
#include "ui/SoundController.h"
#include "ui/dialogs/DialogFixture.h"

namespace q3d::test {

void AdsFixture::SetUp() {
    AppTest::SetUp();
    configure("", "online");  // the gate needs a network
    engine().registerScene(
        "AdsTest", [](Scene& s) { s.createObject("SchedulerManager").addComponent<SchedulerManager>(); });
    engine().loadSceneNow("AdsTest");
    MediationManager::resetInstance();
    AdsManager::reset();
    installAdsHooks();
    setLevel(10);
    setInstallAge(3600);
}

void AdsFixture::TearDown() {
    // The borrowed pointer is cleared together with the SDK it points to, before the managers are
    // reset.
    setAdSdk(nullptr);
    sdk = nullptr;
    MediationManager::resetInstance();
    AdsManager::reset();
    clearScreenReservations();
    AppTest::TearDown();
}

sim::SimAdsSettings AdsFixture::fastSettings() {
    sim::SimAdsSettings s;
    s.loadSeconds = 0.5;
    s.initSeconds = 0.1;
    return s;
}

sim::SimulatedAdSdk& AdsFixture::install(sim::SimAdsSettings settings, bool windowed) {
    auto owned = std::make_unique<sim::SimulatedAdSdk>(settings, windowed);
    // Taken before the move, which leaves owned empty.
    sdk = owned.get();
    setAdSdk(std::move(owned));
    // The reset comes after the SDK swap, so the instance initialised next starts fresh with the
    // new SDK.
    MediationManager::resetInstance();
    MediationManager::instance().initMediation();
    return *sdk;
}

void AdsFixture::ready() {
    // An SDK installed by the test is kept. After scripted() the pointer is null, so calling
    // ready() there would replace the scripted SDK with a simulated one.
    if (!sdk) install();
    // With the fast settings, 0.1 s to initialise and 0.5 s to load make 0.6 s, well inside this
    // second.
    advance(1.0);
    ASSERT_TRUE(MediationManager::instance().isInterstitialLoaded());
    ASSERT_TRUE(MediationManager::instance().isRVLoaded());
}

ScriptedAdSdk& AdsFixture::scripted() {
    auto owned = std::make_unique<ScriptedAdSdk>();
    ScriptedAdSdk& s = *owned;
    setAdSdk(std::move(owned));
    // A scripted SDK writes nothing that adLines() could read, so that method returns an empty
    // list from here on.
    sdk = nullptr;
    MediationManager::resetInstance();
    MediationManager::instance().initMediation();
    s.completeInit();
    s.rewardedReady = true;
    s.autoFinish = false;
    return s;
}

void AdsFixture::setLevel(int level) { writePlayerState().userProfile.curLevel = level; }

void AdsFixture::setInstallAge(double seconds) {
    // Counted back from the virtual clock, so the age keeps growing as a test advances.
    setDateTime(prefs(), PrefKeys::installDt, DateTime::now().addSeconds(-seconds));
}

std::vector<Json> AdsFixture::adLines(const std::string& event) const {
    std::vector<Json> out;
    if (!sdk) return out;
    for (Json& line : sdk->file().lines()) {
        // A line without an event field reads as an empty name and is returned only when no filter
        // is given.
        if (event.empty() || line.value("event", "") == event) out.push_back(std::move(line));
    }
    return out;
}

void AdsFixture::loadScreenScene() {
    engine().registerScene("Sandbox", [](Scene& s) {
        s.createObject("SchedulerManager").addComponent<SchedulerManager>();
        SoundController::createInScene();
        addScreensManager(ui::canvas(), "Sandbox", contentCatalog());
    });
    engine().loadSceneNow("Sandbox");
    advance(0.1);
}

int* AdsFixture::countBus(EvtType type) {
    // Each counter has its own heap cell, so the pointer held by the subscriber and the test stays
    // valid when the vector grows.
    counters_.push_back(std::make_unique<int>(0));
    int* n = counters_.back().get();
    EventBusManager::subscribe(type, [n] { ++*n; });
    return n;
}

}  // namespace q3d::test
