// One reset for all process-wide state: after it the game is as a fresh process would find it.
// Every process-wide instance is listed here with a piece of its state: the test changes each,
// resets once, and checks each is back where its first use finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "ads/AdsManager.h"
#include "ads/MediationManager.h"
#include "app/AppleIdentityToken.h"
#include "app/AppleSigninManager.h"
#include "app/AttributionInit.h"
#include "app/CredentialGate.h"
#include "app/EventBusManager.h"
#include "app/KovaHttpRequest.h"
#include "app/MemoryManager.h"
#include "app/NativeEventManager.h"
#include "app/PushNotificationsManager.h"
#include "app/SchedulerManager.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameStateManager.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/StarManager.h"
#include "gameplay/TutorialManager_3x.h"
#include "gameplay/UITextManager.h"
#include "gameplay/home/SwipeDetector.h"
#include "gameplay/home/SwipeManager.h"
#include "gameplay/triple/GameRandom.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/render/MeshLibrary.h"
#include "platform/engine/render/MeshShapes.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RgbaImage.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/http.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/process_reset.h"
#include "platform/sim/SimEventFile.h"
#include "progression/LevelChestManager.h"
#include "progression/ShopManager.h"
#include "progression/StarChestManager.h"
#include "scenes/ObjectCatalogue.h"
#include "storage/AdPacingWrite.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerNotices.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "ui/BlockingScreen.h"
#include "ui/ScreensManager.h"
#include "ui/SoundController.h"
#include "ui/TransitionManager.h"

namespace q3d::test {
namespace {

// A table of pieces pairs each process-wide instance with an action that changes it and a check
// that tells whether it is fresh. One test applies all the changes, resets once and repeats the
// checks; the other compares the table's names with those that joined the reset. Platform and game
// pieces are written out one by one, while scene components come from three templates, one for
// each way a class holds its instance. Their checks may create objects, so they stay at the end of
// the list.
struct Piece {
    std::string name;  // as it joins the reset, or the class of a scene component
    // A scene component's instance joins through the engine: the reset destroys every
    // object, and the instance's handle reads empty once its object is gone.
    bool sceneComponent = false;
    std::function<void()> change;
    // A check may act as well as look: some publish an event, advance time or create an object.
    // That makes the order of the list matter.
    std::function<bool()> fresh;  // whether it is as its first use finds it
};

// A new T on a new object; its awake runs only when the object is active.
template <class T, class... Args>
T& addOnNewObject(bool active, Args&&... args) {
    GameObject& o = engine().createObject("Made");
    // The active state is set before the component is added, because adding it to an active object
    // runs its awake. The object owns the component; callers get just a reference.
    o.setActive(active);
    return o.addComponent<T>(std::forward<Args>(args)...);
}

// A component claimed as its class's instance (set directly, so that no awake needs a scene).
template <class T>
Piece sceneInstance(const std::string& name) {
    // The object is inactive, so awake does not run and the instance is claimed by hand. No code
    // here clears that handle again: it must read empty because the reset destroyed the object.
    return {name, true, [] { T::instance = Handle<T>(&addOnNewObject<T>(false)); },
            [] { return !T::instance; }};
}

// "The first instance wins": a new one is the instance only while no other is.
template <class T>
Piece firstInstanceWins(const std::string& name) {
    // The check adds a newcomer and sees whether it survives. If an older instance still holds the
    // place, the newcomer's object is being destroyed, which means not fresh. A surviving newcomer
    // becomes the instance itself, so after a reset the check gives a true answer once.
    return {name, true, [] { addOnNewObject<T>(true); },
            [] { return !addOnNewObject<T>(true).gameObject().isDestroying(); }};
}

template <class T>
Piece registeredComponent(const std::string& name, std::function<void()> make) {
    // For classes whose instance() is a function that returns null when none exists. The caller
    // supplies the creation, since these classes are not all made the same way.
    return {name, true, std::move(make), [] { return T::instance() == nullptr; }};
}

// Counts every component of any class, not just the one its piece adds. After the reset it must
// therefore be asked before other checks create components.
int countListed() {
    int n = 0;
    ComponentRegistry::instance().forEach<Component>([&](Component&) { ++n; });
    return n;
}

class ProcessResetTest : public CoreTest {
  protected:
    // Both files lie in the test's data folder: the first is bound to the preference store by its
    // piece, the second is where the device keeps its identifier.
    std::filesystem::path prefsFile() const { return dataDir() / "reset-prefs.json"; }
    std::filesystem::path deviceIdFile() const { return dataDir() / "device-id"; }

    // The order here is the order in which changes and checks run. Scene components go last
    // because the components their checks create would make the registry's count differ from 0.
    std::vector<Piece> pieces() {
        std::vector<Piece> all = platformPieces();
        std::vector<Piece> game = gamePieces();
        std::vector<Piece> components = sceneComponents();
        all.insert(all.end(), std::make_move_iterator(game.begin()), std::make_move_iterator(game.end()));
        all.insert(all.end(), std::make_move_iterator(components.begin()),
                   std::make_move_iterator(components.end()));
        return all;
    }

    std::vector<Piece> platformPieces() {
        const std::string anotherId = "0123456789abcdef0123456789abcdef";
        return {
            {"Engine", false, [] { engine().createObject("Leftover"); },
             [] { return engine().find("Leftover") == nullptr; }},
            {"ComponentRegistry", false,
             [] { engine().createObject("Listed").addComponent<GameStateManager>(); },
             [] { return countListed() == 0; }},
            // A packaged picture, decoded on first use.
            {"UiSystem", false,
             [] {
                 // The picture file exists just long enough to be decoded and is then removed,
                 // leaving the decoded copy in memory as the state to reset. Looking it up by id 0
                 // afterwards needs no file.
                 ASSERT_TRUE(writePng((device().assetsPath() / "reset-test.png").string(), RgbaImage(2, 2)));
                 ASSERT_NE(UiSystem::instance().pictures().find("reset-test"), nullptr);
                 std::filesystem::remove(device().assetsPath() / "reset-test.png");
             },
             [] { return UiSystem::instance().pictures().byId(0) == nullptr; }},
            {"InputSystem", false, [] { InputSystem::instance().multiTouch = false; },
             [] { return InputSystem::instance().multiTouch; }},
            {"Audio", false, [] { audio().setMuted(true); }, [] { return !audio().muted(); }},
            {"PhysicsWorld", false,
             [] {
                 // Gravity and the layer pair are separate settings, and the check requires both
                 // to be back: -9.81 on y, and layers 3 and 4 colliding again.
                 Physics::setGravity({0.0f, 0.0f, 0.0f});
                 Physics::ignoreLayerCollision(3, 4);
             },
             [] { return Physics::gravity().y == -9.81f && !Physics::layerCollisionIgnored(3, 4); }},
            {"MeshLibrary", false,
             [] { meshLibrary().findOrAdd("reset.box", [] {
                      return MeshShapes::box({1.0f, 1.0f, 1.0f});
                  }); },
             [] { return meshLibrary().size() == 0; }},
            {"HttpClient", false,
             [] { http().get("http://backend.test/reset", {}, [](const HttpResponse&) {}); },
             [] { return http().pending() == 0; }},
            // A bound store reads its file again: it holds what the file holds (the objects'
            // teardown may have saved it first), not what was only in memory.
            {"PreferenceStore", false,
             [this] {
                 prefs().open(prefsFile());
                 // This value stays in memory. The second store then writes "saved" to the same
                 // file behind the first one's back, so memory and file differ on both keys until
                 // the file is read again.
                 prefs().setString("unsaved", "yes");
                 PreferenceStore other;
                 other.open(prefsFile());
                 other.setString("saved", "on disk");
                 ASSERT_TRUE(other.save());
             },
             [this] {
                 // A third store reads the file as it is now, and the bound store must agree with
                 // it on both keys. The comparison is with the file and not with the text "on
                 // disk", because a save during the reset may have replaced that text.
                 PreferenceStore disk;
                 disk.open(prefsFile());
                 return prefs().file() == prefsFile() &&
                        prefs().getString("saved") == disk.getString("saved") &&
                        prefs().getString("unsaved") == disk.getString("unsaved");
             }},
            // The identifier is read from the data folder again.
            {"Device", false,
             [this, anotherId] {
                 // Asking once makes the device settle on an identifier. The file is overwritten
                 // after that, so the new one is returned only if the file is read again.
                 device().deviceUniqueIdentifier();
                 std::ofstream(deviceIdFile()) << anotherId << "\n";
             },
             [anotherId] { return device().deviceUniqueIdentifier() == anotherId; }},
            // A delivery that posts itself again: one is always on its way until the reset.
            {"SimEventFile", false, [this] { sim::deliverLater(redelivered_); },
             [this] { return called(simDeliveries_, [this] { advance(0.05); }) == 0; }},
        };
    }

    std::vector<Piece> gamePieces() {
        return {
            {"ProcessRecords", false,
             [] {
                 // One or more fields of each record are changed. Music takes the opposite of its
                 // default, so it differs whichever way the default is.
                 writePlayerState().userProfile.currency = 777;
                 writeSessionState().CurrentScene = "Main";
                 writeSessionState().isDeveloperUser = true;
                 writeAdPacing().ints = 3;
                 writeLevelRun().remaintingObjs = 12;
                 writeGameSettings().music = !GameSettings{}.music;
             },
             [] {
                 // The expected values come from default-constructed records, so changing a
                 // default needs no edit here.
                 return playerState().userProfile.currency == PlayerState{}.userProfile.currency &&
                        sessionState().CurrentScene == SessionState{}.CurrentScene &&
                        !sessionState().isDeveloperUser && adPacing().ints == AdPacing{}.ints &&
                        levelRun().remaintingObjs == LevelRun{}.remaintingObjs &&
                        gameSettings().music == GameSettings{}.music;
             }},
            {"PlayerNotices", false, [] { postPlayerNotice(PlayerNotice{}); },
             [] { return !takePlayerNotice().has_value(); }},
            {"DatabaseManager", false, [] { DatabaseManager::instance().dbConn().close(); },
             [] { return DatabaseManager::instance().dbConn().isOpen(); }},
            {"AppManager", false, [] { AppManager::statusCallBack = [](int) {}; },
             [] { return !AppManager::statusCallBack; }},
            {"AppleIdentityToken", false, [] { AppleIdentityToken::keep("apple-1", "token"); },
             [] { return AppleIdentityToken::proving("apple-1").empty(); }},
            {"CredentialGate", false, [] { CredentialGate::firstSaveSent(std::chrono::hours(1)); },
             [] { return !CredentialGate::closed(); }},
            {"EventBusManager", false,
             [this] { EventBusManager::subscribe(EvtType::VideoAdLoaded, [this] { ++busCalls_; }); },
             [this] {
                 // The list of subscribers is not looked at; the event is published and the old
                 // subscriber must stay silent. Before the reset the same call counts 1, which
                 // shows that the check can fail.
                 return called(busCalls_, [] { EventBusManager::publishEvent(EvtType::VideoAdLoaded); }) == 0;
             }},
            {"SchedulerManager", false, [] { SchedulerManager::addNewEvent([] {}, 5.0, true); },
             [] { return SchedulerManager::schedulerEventsList.empty(); }},
            {"KovaHttpRequest", false, [] { KovaHttpRequest::TimeoutSeconds = 0.5; },
             [] { return KovaHttpRequest::TimeoutSeconds == KovaHttpRequest::DefaultTimeoutSeconds; }},
            {"TransitionManager", false, [] { TransitionManager::setPosForDevice(40.0f, 3000.0f); },
             [] {
                 return TransitionManager::offScreenXPos == TransitionManager::startOffScreenXPos &&
                        TransitionManager::onScreenYPos == TransitionManager::startOnScreenYPos;
             }},
            {"AdsManager", false, [] { AdsManager::isBnrHidden = false; },
             [] { return AdsManager::isBnrHidden; }},
            {"MediationManager", false, [] { MediationManager::instance().isReward = true; },
             [] { return !MediationManager::instance().isReward; }},
            {"GameStateManager", false, [] { GameStateManager::instance(); },
             [] { return engine().findObjectOfType<GameStateManager>(true) == nullptr; }},
            {"GameTimeManager", false, [] { GameTimeManager::lastTime = DateTime::utcNow(); },
             [] { return GameTimeManager::lastTime == DateTime{}; }},
            {"SwipeDetector", false,
             [this] { SwipeDetector::OnSwipe.subscribe([this](const SwipeData&) { ++swipes_; }); },
             [this] { return called(swipes_, [] { SwipeDetector::OnSwipe.invoke(SwipeData{}); }) == 0; }},
            // A fresh process draws the default seed's sequence, whatever --seed said before.
            {"GameRandom", false, [] { gameRandom().seed(4242); },
             [] {
                 // A default-constructed generator gives the reference draw. Both start the same
                 // level with the same arguments, so the seed is what can make them differ.
                 // Starting the level first also cancels any draws made earlier.
                 GameRandom fresh;
                 fresh.startLevel(800, 7);
                 gameRandom().startLevel(800, 7);
                 return gameRandom().range(0, 1 << 30) == fresh.range(0, 1 << 30);
             }},
            {"ObjectCatalogue", false,
             [] {
                 // A tiny catalogue with one kind takes the place of whatever was loaded, so the
                 // instance no longer matches the packaged file.
                 ASSERT_TRUE(ObjectCatalogue::instance().loadJson(
                     R"({"kinds":[{"matchName":"a","parts":[{"shape":"box","color":"#102030"}]}]})"));
             },
             [] {
                 // The packaged file is loaded afresh as the reference, and a failed load counts
                 // as not fresh. Just the number of kinds is compared, not their contents.
                 ObjectCatalogue packaged;
                 return packaged.loadFile(ObjectCatalogue::defaultPath()) &&
                        ObjectCatalogue::instance().size() == packaged.size();
             }},
        };
    }

    // Last: their checks make new objects.
    static std::vector<Piece> sceneComponents() {
        // GameTimeManager and SchedulerManager are also among the game pieces, for their static
        // state. Here their scene instance is meant, hence the added "instance" that keeps the
        // names apart in failure messages.
        return {
            sceneInstance<GameCore>("GameCore"),
            sceneInstance<GameTimeManager>("GameTimeManager instance"),
            sceneInstance<StarManager>("StarManager"),
            sceneInstance<TutorialManager_3x>("TutorialManager_3x"),
            sceneInstance<UITextManager>("UITextManager"),
            sceneInstance<SwipeManager>("SwipeManager"),
            sceneInstance<LevelChestManager>("LevelChestManager"),
            sceneInstance<ShopManager>("ShopManager"),
            sceneInstance<StarChestManager>("StarChestManager"),
            firstInstanceWins<AttributionInit>("AttributionInit"),
            firstInstanceWins<MemoryManager>("MemoryManager"),
            firstInstanceWins<NativeEventManager>("NativeEventManager"),
            firstInstanceWins<PushNotificationsManager>("PushNotificationsManager"),
            firstInstanceWins<AppleSigninManager>("AppleSigninManager"),
            firstInstanceWins<SchedulerManager>("SchedulerManager instance"),
            registeredComponent<SoundController>("SoundController", [] { SoundController::createInScene(); }),
            registeredComponent<BlockingScreen>("BlockingScreen",
                                                [] { addOnNewObject<BlockingScreen>(true); }),
            registeredComponent<ScreensManager>(
                "ScreensManager", [] { addOnNewObject<ScreensManager>(true, ScreensManager::SceneData{}); }),
        };
    }

    // How many more calls a counter counts while `run` runs.
    static int called(const int& counter, const std::function<void()>& run) {
        // The counter is taken by reference because `run` changes it; with a copy the difference
        // would be 0 whatever happened. Using the difference also lets earlier calls stay in the
        // counter.
        const int before = counter;
        run();
        return counter - before;
    }

    int simDeliveries_ = 0;
    // Each delivery counts itself and then posts the same function again, so the queue never runs
    // empty by itself. Advancing time without a new count therefore means that the reset dropped
    // the waiting delivery.
    std::function<void()> redelivered_ = [this] {
        ++simDeliveries_;
        sim::deliverLater(redelivered_);
    };
    int busCalls_ = 0;
    int swipes_ = 0;
};

TEST_F(ProcessResetTest, EveryProcessWideInstanceStartsAgain) {
    // The list is built once and used on both sides of the reset, so the same checks are asked
    // before and after.
    const std::vector<Piece> all = pieces();
    for (const Piece& p : all) {
        // The check has to say "not fresh" right after the change. Without this, a check that is
        // true whatever the state would pass the test and prove nothing.
        p.change();
        EXPECT_FALSE(p.fresh()) << p.name << ": the change did not change it";
    }

    // A single reset follows all the changes, so the instances are torn down while the others are
    // changed too, not one at a time.
    resetProcessState();

    for (const Piece& p : all) EXPECT_TRUE(p.fresh()) << p.name << " is not as a fresh process finds it";
}

// What joins the reset and what this test lists are the same: a new singleton that joins
// needs its line above (and cmake/CheckLayers.cmake fails one that does not join).
TEST_F(ProcessResetTest, EverythingThatJoinsIsListedHere) {
    std::set<std::string> listed;
    for (const Piece& p : pieces()) {
        // Running the change touches the instance, so one that joins on its first use has joined
        // before the names are read below.
        p.change();
        // Scene components are left out because the engine joins on their behalf; listed by class
        // name, they would turn up as not joined.
        if (!p.sceneComponent) listed.insert(p.name);
    }
    const std::vector<std::string> names = joinedProcessState();
    const std::set<std::string> joined(names.begin(), names.end());
    // The set drops repeated names, so two joins called the same make it smaller than the vector:
    // two entries "A" give 1 against 2.
    EXPECT_EQ(joined.size(), names.size()) << "two joins share a name";
    std::vector<std::string> unlisted, notJoined;
    // set_difference needs sorted input, which std::set provides. It reports what its first range
    // has beyond the second, so it runs once in each direction: joined but not listed, then listed
    // but not joined.
    std::set_difference(joined.begin(), joined.end(), listed.begin(), listed.end(),
                        std::back_inserter(unlisted));
    std::set_difference(listed.begin(), listed.end(), joined.begin(), joined.end(),
                        std::back_inserter(notJoined));
    EXPECT_TRUE(unlisted.empty()) << "joined but not listed here: " << ::testing::PrintToString(unlisted);
    EXPECT_TRUE(notJoined.empty()) << "listed but not joined: " << ::testing::PrintToString(notJoined);
}

}  // namespace
}  // namespace q3d::test
