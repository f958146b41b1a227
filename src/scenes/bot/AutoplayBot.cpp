#include "scenes/bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ads/AdsManager.h"
#include "ads/AdsPopup.h"
#include "app/LevelKinds.h"
#include "gameplay/DragController.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MatchManager.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "scenes/LevelHud.h"
#include "scenes/MainScene.h"
#include "scenes/TripleModeUi.h"
#include "storage/GamePlayMode.h"
#include "storage/GameSettings.h"
#include "storage/LevelRun.h"
#include "storage/PlayerState.h"
#include "ui/InfoDialog.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

constexpr std::int64_t kBotFinger = 77;
constexpr double kUiTapGap = 0.5;  // seconds between taps on panels, so each panel settles
constexpr double kPanelLookGap = 0.1;
// A scheduled pop-up is read for a second, then declined with back: a sweep never rates or links.
constexpr double kPopUpReadSeconds = 1.0;
// Game time is a sum of frame times: gaps of whole frames must compare the same at any hour.
constexpr double kTimeEpsilon = 1e-6;

bool waited(double now, double since, double gap) { return now - since + kTimeEpsilon >= gap; }

bool isActive(const Handle<GameObject>& o) { return o && o->activeInHierarchy(); }

Button* findButton(const std::string& name) {
    Scene* s = engine().activeScene();
    GameObject* o = s ? s->find(name) : nullptr;
    Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->isActiveAndEnabled() && b->isInteractable() ? b : nullptr;
}

// Calls fn for every object on the field (active, not in the bar), in the spawner's order.
template <class Fn>
void forEachOnField(const GameCore& core, Fn fn) {
    const SpawnObjectsManager* spawner = core.spawnObjectsManager.get();
    if (!spawner) return;
    for (const DraggableList* list :
         {&spawner->activeDraggablesA, &spawner->activeDraggablesB, &spawner->activeDraggablesC}) {
        for (const Handle<Draggable>& d : *list) {
            if (!d || !d->gameObject().activeSelf()) continue;
            if (std::find(core.placedModelList.begin(), core.placedModelList.end(), d) !=
                core.placedModelList.end())
                continue;
            fn(d);
        }
    }
}

}  // namespace

// ---- choosing ---------------------------------------------------------------------------------

std::optional<glm::vec2> AutoplayBot::reachablePoint(const Draggable& object) {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec3 centre = object.gameObject().position();
    const float r = 0.3f * object.originalScale.x;
    for (const glm::vec3& offset :
         {glm::vec3(0), glm::vec3(r, 0, 0), glm::vec3(-r, 0, 0), glm::vec3(0, 0, r), glm::vec3(0, 0, -r)}) {
        const glm::vec3 p = cam->worldToScreenPoint(centre + offset);
        const glm::vec2 point(p.x, p.y);
        if (point.x < 1 || point.y < 1 || point.x > screen().width - 1 || point.y > screen().height - 1)
            continue;
        if (ui::blocksPointer(point)) continue;
        RaycastHit hit;
        if (Physics::raycastFromScreen(point, hit, Input::pointerLayerMask()) &&
            hit.gameObject() == &object.gameObject()) {
            return point;
        }
    }
    return std::nullopt;
}

std::optional<AutoplayBot::Pick> AutoplayBot::choose(const GameCore& core) {
    std::map<std::string, int> inBar;
    for (const Handle<Draggable>& d : core.placedModelList) {
        if (d) ++inBar[d->matchName];
    }
    const int free =
        static_cast<int>(core.placedPosList.size()) - static_cast<int>(core.placedModelList.size());
    // Field objects by kind, with the point that reaches each (if any).
    struct KindState {
        std::vector<Pick> reachable;
        int onField = 0;
    };
    std::map<std::string, KindState> kinds;
    forEachOnField(core, [&](const Handle<Draggable>& d) {
        KindState& k = kinds[d->matchName];
        ++k.onField;
        if (auto p = reachablePoint(*d)) k.reachable.push_back({d, *p});
    });
    // 1. Finish kinds already in the bar, the most complete first.
    std::optional<Pick> best;
    int bestInBar = 0;
    for (const auto& [name, count] : inBar) {
        const KindState& k = kinds[name];
        if (k.reachable.empty()) continue;
        const int needed = 3 - count;
        if (needed > free && !(needed == 1 && free >= 1)) continue;
        if (count > bestInBar) {
            bestInBar = count;
            best = k.reachable.front();
        }
    }
    if (best) return best;
    // 2. Start a kind whose remaining copies are all reachable, if the bar has room for all.
    for (const auto& [name, k] : kinds) {
        if (inBar.count(name)) continue;
        if (k.onField >= 3 && static_cast<int>(k.reachable.size()) == k.onField && free >= 3)
            return k.reachable.front();
    }
    // 3. No complete kind in sight: start the kind with most copies in reach, keeping room to finish it.
    const KindState* most = nullptr;
    for (const auto& [name, k] : kinds) {
        if (inBar.count(name) || k.reachable.empty() || free < 3 + static_cast<int>(inBar.size())) continue;
        if (!most || k.reachable.size() > most->reachable.size()) most = &k;
    }
    if (most) return most->reachable.front();
    return std::nullopt;
}

std::vector<AutoplayBot::Pick> AutoplayBot::inSight(const GameCore& core) {
    std::vector<Pick> out;
    forEachOnField(core, [&](const Handle<Draggable>& d) {
        if (auto p = reachablePoint(*d)) out.push_back({d, *p});
    });
    return out;
}

// ---- playing ----------------------------------------------------------------------------------

void AutoplayBot::tap(const glm::vec2& point) {
    Input::touchDown(kBotFinger, point);
    pressing_ = true;
    pressPoint_ = point;
}

bool AutoplayBot::tapButton(const std::string& name) {
    Button* b = findButton(name);
    if (!b) return false;
    tap(rectTransformOf(b->gameObject()).screenCenter());
    return true;
}

void AutoplayBot::finishLevel(const std::string& outcome) {
    if (reported_) return;
    reported_ = true;
    const GameTimeManager* clock = GameTimeManager::instance.get();
    const int used =
        clock ? static_cast<int>(std::lround(std::max(0.0f, clock->secondsToPlay - clock->timer))) : 0;
    const int stars = StarManager::instance ? StarManager::instance->starGot : 0;
    const bool triple = gameSettings().gamePlayMode != GamePlayMode::MATCH_2X;
    char left[32];
    std::snprintf(left, sizeof left, "%.1f", clock ? std::max(0.0f, clock->timer) : 0.0f);
    std::string line = R"({"level":)" + std::to_string(levelNo_) + R"(,"mode":)" +
                       std::to_string(gameSettings().gamePlayMode) + R"(,"outcome":")" + outcome +
                       R"(","secondsUsed":)" + std::to_string(used) + R"(,"stars":)" + std::to_string(stars) +
                       R"(,"taps":)" + std::to_string(taps_);
    line += R"(,"bot":")";
    line += botModelName(options_.model);
    line += R"(","time":)";
    line += std::to_string(clock ? static_cast<int>(clock->secondsToPlay) : 0);
    line += R"(,"kinds":)";
    line += std::to_string(levelRun().gameLevel ? levelRun().gameLevel->objCount : 0);
    line += R"(,"secondsLeft":)";
    line += left;
    if (triple) {
        line += R"(,"worstBar":)";
        line += std::to_string(worstBar_);
    }
    line += "}";
    emit(line);
    ++played_;
}

void AutoplayBot::emit(const std::string& line) const {
    if (options_.emit) {
        options_.emit(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

const char* AutoplayBot::nothingToPlay() {
    const UserProfile& p = playerState().userProfile;
    if (p.curLevel <= 0 || isGameCompleted()) return "no_level";
    // The lives clock has given back what was due by now: the bot buys none and would wait.
    if (p.lives <= 0) return "no_lives";
    return nullptr;
}

void AutoplayBot::stopEarly(const char* reason) {
    stopped_ = true;
    emit(R"({"autoplay":"stopped","reason":")" + std::string(reason) + R"(","level":)" +
         std::to_string(playerState().userProfile.curLevel) + "}");
    log::system(std::string("Autoplay: stopped, ") + reason);
    if (options_.onStopped) options_.onStopped();
    if (!engine().quitRequested()) engine().requestQuit();
}

void AutoplayBot::beginAttempt() {
    habits_.startLevel(gameSettings().gamePlayMode, levelNo_);
    gap_ = 0.0;
    lastTapTime_ = -1e9;
    worstBar_ = 0;
    taps_ = 0;
    reported_ = false;
    retrying_ = false;
    pendingOutcome_.clear();
}

void AutoplayBot::update() {
    const double now = engine().time().time;
    if (pressing_) {
        Input::touchUp(kBotFinger, pressPoint_);
        pressing_ = false;
        return;
    }
    if (stopped_) return;
    if (played_ >= options_.levels) {
        if (auto done = std::exchange(options_.onDone, {})) done();
        if (options_.quitWhenDone && !engine().quitRequested()) engine().requestQuit();
        return;
    }
    // A player cannot touch the game under a full-screen ad: wait for it to close.
    if (AdsManager::instance().isAdOnScreen()) return;
    Scene* scene = engine().activeScene();
    if (!scene) return;
    if (scene->name() == "Main") {
        // A dialog over the home screen (the booster screen) comes before the play button under it.
        handlePanels();
        if (!waited(now, lastUiTapTime_, kUiTapGap)) return;
        if (const char* reason = nothingToPlay()) {
            stopEarly(reason);
            return;
        }
        if (tapButton(homeNames::play)) lastUiTapTime_ = now;
        return;
    }
    const bool pair = scene->name() == "Game";
    if (!pair && (scene->name() != "NewGameMode" || !GameCore::instance)) return;
    if (!GameTimeManager::instance) return;
    const GameTimeManager& clock = *GameTimeManager::instance;
    if (clock.levelManager && clock.levelManager->currentLevel != levelNo_) {
        levelNo_ = clock.levelManager->currentLevel;
        beginAttempt();
    } else if (retrying_ && !isActive(clock.losePanel)) {
        // A retried level is played and reported again: a level lost at every try would
        // otherwise keep the run going forever.
        beginAttempt();
    }
    handlePanels();
    if (pressing_ || (options_.holdTaps && options_.holdTaps())) return;
    if (pair) {
        playPairLevel();
    } else {
        playLevel();
    }
}

void AutoplayBot::handlePanels() {
    const double now = engine().time().time;
    if (!waited(now, lastUiTapTime_, kUiTapGap)) return;
    // Looking panels up by name walks the scene: a glance every tenth of a second is enough.
    if (!waited(now, lastPanelLook_, kPanelLookGap)) return;
    lastPanelLook_ = now;
    const auto tapped = [&] { lastUiTapTime_ = now; };
    // A message for the player (a failed save) covers the panels: read, then dismissed.
    const ScreensManager* screens = ScreensManager::instance();
    GameObject* top = screens ? screens->topScreen() : nullptr;
    if (InfoDialog* info = top ? top->getComponent<InfoDialog>() : nullptr) {
        info->onBtnOk();
        tapped();
        return;
    }
    GameObject* popUpObject = screens && screens->isOnStack(ScreenType::AdsPopup)
                                  ? screens->screenObject(ScreenType::AdsPopup)
                                  : nullptr;
    if (AdsPopup* popUp = popUpObject ? popUpObject->getComponent<AdsPopup>() : nullptr) {
        if (popUpSince_ < 0.0) popUpSince_ = now;
        if (waited(now, popUpSince_, kPopUpReadSeconds)) {
            log::system("Autoplay: the pop-up " + popUp->currentObj.PopUpType + " is closed with back");
            popUp->OnBtnBack();
            popUpSince_ = -1.0;
            tapped();
        }
        return;
    }
    popUpSince_ = -1.0;
    // The pre-level booster screen opens over the panel that led to it: go on without boosters.
    if (tapButton(tripleUiNames::boosterPlay)) {
        tapped();
        return;
    }
    if (GameTimeManager* clock = GameTimeManager::instance.get()) {
        if (isActive(clock->continuePanel) && pendingOutcome_.empty()) {
            pendingOutcome_ = clock->isOutOfBox_3x ? "out_of_moves" : "time_up";
        }
        // A tap released as the offer opened can press its buy button: the offer's countdown
        // stops and, short of diamonds, the shop opens. A person closes the shop and says no.
        if (isActive(clock->continuePanel) && clock->pauseContinueTime) {
            ScreensManager* shop = ScreensManager::instance();
            if (shop && shop->isOnStack(ScreenType::ShopManager)) {
                shop->popScreen(ScreenType::ShopManager);
                tapped();
                return;
            }
            if (tapButton(tripleUiNames::continueNoThanks)) {
                tapped();
                return;
            }
        }
        if (isActive(clock->losePanel)) {
            finishLevel(pendingOutcome_.empty() ? "time_up" : pendingOutcome_);
            if (played_ < options_.levels && tapButton(hudNames::retryLevel)) {
                tapped();
                retrying_ = true;
            }
            return;
        }
        // The pair mode goes home after the claim: the level is won once the claim shows.
        if (gameSettings().gamePlayMode == GamePlayMode::MATCH_2X && findButton(tripleUiNames::claimStars))
            finishLevel("won");
        if (tapButton(tripleUiNames::claimStars)) {  // the plain claim, never the video
            tapped();
            return;
        }
        if (tapButton(hudNames::claimNewPack)) {
            tapped();
            return;
        }
        if (isActive(clock->nextLevelScreen)) {
            finishLevel("won");
            if (played_ < options_.levels && tapButton(hudNames::nextLevel)) tapped();
            return;
        }
    }
}

void AutoplayBot::playLevel() {
    const GameCore& core = *GameCore::instance;
    const GameTimeManager& clock = *GameTimeManager::instance;
    const double now = engine().time().time;
    worstBar_ = std::max(worstBar_, core.placedModelList.size());
    if (core.isTouchDisable || core.selectedObject || clock.stopMainTimer || clock.stopClock) return;
    if (!core.dragController || !core.dragController->isTouchEnable) return;
    if (isActive(clock.continuePanel) || isActive(clock.pausePanel)) return;
    if (!waited(now, lastTapTime_, gap_)) return;
    std::optional<Pick> pick;
    // A slip needs room for its object and two more: even a sloppy player sees a nearly full bar.
    constexpr std::size_t kSlipRoom = 3;
    if (core.placedModelList.size() + kSlipRoom <= core.placedPosList.size() && habits_.slips()) {
        const std::vector<Pick> seen = inSight(core);
        if (!seen.empty()) pick = seen[habits_.pick(seen.size())];
    }
    if (!pick) pick = choose(core);
    if (!pick) return;
    if (options_.onTap) options_.onTap(pick->point.x, pick->point.y);
    tap(pick->point);
    lastTapTime_ = now;
    gap_ = habits_.nextGap();
    ++taps_;
}

void AutoplayBot::playPairLevel() {
    const GameTimeManager& clock = *GameTimeManager::instance;
    const DragController* dc = clock.dragController.get();
    const SpawnObjectsManager* spawner = clock.spawnObjectsManager.get();
    const MatchManager* platform = dc ? dc->matchManager.get() : nullptr;
    if (!dc || !spawner || !platform) return;
    const double now = engine().time().time;
    const bool blocked = !dc->isTouchEnable || clock.stopMainTimer || clock.stopClock ||
                         isActive(clock.continuePanel) || isActive(clock.pausePanel);
    if (blocked && pairHand_.busy()) pairHand_.cancel();
    if (pairHand_.step(*platform, *spawner, !blocked && waited(now, lastTapTime_, gap_), now, habits_)) {
        lastTapTime_ = now;
        gap_ = habits_.nextGap();
        ++taps_;
    }
}

}  // namespace q3d
