/*
 * Slides the home pager from page to page. Tab clicks, the back key, swipes and a page named at
 * start all go through showIndex, which sets currentScreenIndex before showScreen moves the pages.
 * While a finger drags, followDrag places the shown page and one neighbour directly, and a
 * following swipe slides them on from where they are. lastScreen is the page being shown; the
 * others are parked off the canvas and switched off once their slide is over.
 */
#include "gameplay/home/SwipeManager.h"

#include <algorithm>
#include <utility>

#include "app/SessionOperations.h"
#include "gameplay/UITextManager.h"
#include "gameplay/home/HomePageManager.h"
#include "gameplay/home/SwipeDetector.h"
#include "platform/engine/Engine.h"
#include "platform/log.h"
#include "progression/ShopManager.h"
#include "ui/ChoiceDialogSmallTwoBtns.h"
#include "ui/ScreensManager.h"
#include "ui/Texts.h"

namespace q3d {
namespace {

// Looks at the page itself first, then up through its parents, so the nearest canvas wins; a null
// page gives null.
const Canvas* canvasOf(const GameObject* page) {
    for (const GameObject* p = page; p; p = p->parent()) {
        if (const Canvas* c = p->getComponent<Canvas>()) return c;
    }
    return nullptr;
}

// The width of the canvas the pages are on.
float canvasWidthOf(const GameObject* page) {
    const Canvas* c = canvasOf(page);
    return c ? c->size().x : 1080.0f;
}

// Past the first or the last page the page follows the finger this much, and comes back.
constexpr float kEndResistance = 0.3f;

}  // namespace

void SwipeManager::awake() {
    instance = Handle<SwipeManager>(this);
    // Set before the loop below, which parks and switches off every page but this one.
    lastScreen = homeScreen;
    swipeListener_ = SwipeDetector::OnSwipe.subscribe([this](const SwipeData& d) { PickSwipeState(d); });
    dragListener_ = SwipeDetector::OnDrag.subscribe([this](const SwipeDrag& d) { followDrag(d); });
    setParkingPositions();
    for (const auto& page : allScreens) {
        if (page && page.get() != lastScreen.get()) {
            park(*page, leftParkingPos);
            page->setActive(false);
        }
    }
    // A home page absent from the list gives -1, which becomes 0 so the index stays usable.
    if (lastScreen) currentScreenIndex = std::max(0, indexOf(*lastScreen));
}

void SwipeManager::start() {
    // An empty name is the ordinary start: the home page set in awake stays.
    const std::string panel = takeTargetPanel();
    if (panel.empty()) return;
    const std::pair<const char*, const Handle<GameObject>*> pages[] = {{"home", &homeScreen},
                                                                       {"shop", &shopScreen},
                                                                       {"leaderboards", &LBSecreen},
                                                                       {"info", &infoScreen},
                                                                       {"settings", &settingsScreen}};
    for (const auto& [name, page] : pages) {
        if (panel != name) continue;
        // A known name whose page is not set shows nothing, but is not reported as unknown.
        if (*page) showIndex(indexOf(**page));
        return;
    }
    log::error("SwipeManager: a notification named the unknown page \"" + panel + "\"");
}

// The listeners hold a bare pointer to this object and the events are static, so both must be
// removed before it goes.
void SwipeManager::onDestroy() {
    SwipeDetector::OnSwipe.unsubscribe(swipeListener_);
    SwipeDetector::OnDrag.unsubscribe(dragListener_);
    // Another manager may have taken the instance over by now; it is cleared only if it is still
    // this one.
    if (instance.get() == this) instance = {};
}

// Parked pages sit a whole canvas width away, so no window shape shows them at the edge.
void SwipeManager::setParkingPositions() {
    const float width = canvasWidthOf(homeScreen.get());
    parkedFor_ = width;
    // A canvas 1080 wide gives 1140, so the minimum of 1200 holds; one 1600 wide gives 1660.
    rightParkingPos = std::max(1200.0f, width + 60.0f);
    leftParkingPos = -rightParkingPos;
}

// A window resized while the home shows: parked pages move out to the new edge.
void SwipeManager::update() {
    // Runs each frame, but goes on only when the width has changed by at least half a unit since
    // the last parking.
    if (std::abs(canvasWidthOf(homeScreen.get()) - parkedFor_) < 0.5f) return;
    setParkingPositions();
    for (const auto& page : allScreens) {
        // Active pages are left alone, as they may be in the middle of a slide or under a finger.
        if (!page || page.get() == lastScreen.get() || page->activeSelf()) continue;
        park(*page, leftParkingPos);
    }
}

// Pages are matched by name, so names in the list must be unique: with a duplicate the first one
// wins. A page not in the list gives -1.
int SwipeManager::indexOf(const GameObject& page) const {
    for (std::size_t i = 0; i < allScreens.size(); ++i) {
        if (allScreens[i] && allScreens[i]->name() == page.name()) return static_cast<int>(i);
    }
    return -1;
}

Image* SwipeManager::shownTab() const {
    if (currentScreenIndex < 0 || currentScreenIndex >= static_cast<int>(btnImagesList.size()))
        return nullptr;
    return btnImagesList[static_cast<std::size_t>(currentScreenIndex)].get();
}

bool SwipeManager::isCovered() const {
    if (const ScreensManager* screens = ScreensManager::instance(); screens && screens->stackCount() > 0)
        return true;
    return std::any_of(modalPanels.begin(), modalPanels.end(),
                       [](const Handle<GameObject>& p) { return p && p->activeInHierarchy(); });
}

// A page that is not set passes -1, which showIndex ignores.
void SwipeManager::onBtnHomeClick() { showIndex(homeScreen ? indexOf(*homeScreen) : -1); }
void SwipeManager::onBtnShopClick() { showIndex(shopScreen ? indexOf(*shopScreen) : -1); }
void SwipeManager::onBtnLBClick() { showIndex(LBSecreen ? indexOf(*LBSecreen) : -1); }
void SwipeManager::onBtnSettingsClick() { showIndex(settingsScreen ? indexOf(*settingsScreen) : -1); }
void SwipeManager::onBtnInfoClick() { showIndex(infoScreen ? indexOf(*infoScreen) : -1); }

// Handled in steps: a covered pager ignores the key, another page returns to home, and only home
// itself asks about quitting. Of the dialog's two callbacks just the first does anything.
void SwipeManager::onBackKey() {
    if (isCovered()) return;
    if (homeScreen && lastScreen.get() != homeScreen.get()) {
        onBtnHomeClick();
        return;
    }
    if (ScreensManager* screens = ScreensManager::instance()) {
        screens->pushScreen(
            ScreenType::ChoiceDialogSmallTwoBtns,
            ChoiceDialogSmallTwoBtnsData{Texts::quitTitle,
                                         Texts::quitMsg,
                                         {Texts::ButtonsTexts::quit, Texts::ButtonsTexts::stay},
                                         {ButtonColor::Green, ButtonColor::Red},
                                         {[] { engine().requestQuit(); }, Callback{}},
                                         {}});
    }
}

void SwipeManager::showIndex(int index) {
    if (index < 0 || index >= static_cast<int>(allScreens.size()) || !allScreens[index]) return;
    // Must be set before showScreen, which picks the tab to highlight from this index.
    currentScreenIndex = index;
    showScreen(*allScreens[index]);
}

void SwipeManager::PickSwipeState(const SwipeData& data) {
    log::debug(std::string("Swipe in Direction: ") + swipeDirectionName(data.Direction));
    if (isCovered()) return;
    const int last = static_cast<int>(allScreens.size()) - 1;
    // Pages lie left to right by index, so a swipe to the right brings the previous one. At either
    // end, and for Up and Down, nothing happens.
    if (data.Direction == SwipeDirection::Right && currentScreenIndex > 0) {
        showIndex(currentScreenIndex - 1);
    } else if (data.Direction == SwipeDirection::Left && currentScreenIndex < last) {
        showIndex(currentScreenIndex + 1);
    }
}

void SwipeManager::followDrag(const SwipeDrag& drag) {
    GameObject* shown = lastScreen.get();
    if (!shown) return;
    // Remembers the page the drag began on; if lastScreen differs later, a swipe turned the page
    // during this drag.
    if (!dragged_) dragged_ = lastScreen;
    if (drag.Released) {
        // No swipe turned the page: it settles back, and the neighbour drawn in goes again.
        const bool turned = dragged_.get() != shown;
        dragged_ = {};
        if (turned) return;
        slide(*shown, 0.0f, false);
        // The neighbour leaves on the side where it stands now, and is switched off when it gets
        // there.
        if (GameObject* n = neighbour_.get(); n && n != shown)
            slide(*n, n->localPosition().x > 0.0f ? rightParkingPos : leftParkingPos, true);
        neighbour_ = {};
        return;
    }
    // A page turned during the drag, or a dialog covers the pager: the page stays put.
    if (dragged_.get() != shown || isCovered()) return;
    const Canvas* canvas = canvasOf(shown);
    // Touches are in screen pixels, positions in canvas units: 150 pixels at a scale factor of 1.5
    // move the page by 100.
    float offset = (drag.Position.x - drag.StartPosition.x) / (canvas ? canvas->scaleFactor() : 1.0f);
    const int next = currentScreenIndex + (offset < 0.0f ? 1 : -1);
    GameObject* n =
        next >= 0 && next < static_cast<int>(allScreens.size()) ? allScreens[next].get() : nullptr;
    // With no page on that side, the shown page moves only 0.3 of the way: 100 units become 30. An
    // offset of zero needs no neighbour either.
    if (!n || offset == 0.0f) {
        offset *= kEndResistance;
        n = nullptr;
    }
    // When the finger crosses back over its start, the neighbour changes sides; the one drawn in
    // before is put away here.
    for (const auto& page : allScreens) {
        if (page && page.get() != shown && page.get() != n && page->activeSelf()) {
            park(*page, leftParkingPos);
            page->setActive(false);
        }
    }
    park(*shown, offset);
    neighbour_ = Handle<GameObject>(n);
    if (n) {
        // The neighbour keeps the parking distance from the shown page: at an offset of -100 with
        // parking at 1200, it stands at 1100.
        park(*n, offset + (offset < 0.0f ? rightParkingPos : leftParkingPos));
        n->setActive(true);
    }
}

void SwipeManager::park(GameObject& page, float x) {
    // A slide still running would go on moving the page away from the position set here.
    engine().tweens().kill(page);
    const glm::vec3 p = page.localPosition();
    page.setLocalPosition({x, p.y, 0.0f});
}

void SwipeManager::slide(GameObject& page, float toX, bool deactivateAtEnd) {
    const glm::vec3 p = page.localPosition();
    TweenRef t = engine().tweens().moveLocal(page, {toX, p.y, 0.0f}, slideSeconds).ease(Ease::OutCubic);
    if (deactivateAtEnd) {
        t.onComplete([this, h = Handle<GameObject>(&page)] {
            // The page may have been chosen again while it slid out; it is then the shown one and
            // must stay active.
            if (h && h.get() != lastScreen.get()) h->setActive(false);
        });
    }
}

void SwipeManager::showScreen(GameObject& page) {
    // Clears away leftovers of a quick earlier change, so only the old and the new page take part
    // in this slide.
    for (const auto& other : allScreens) {
        if (other && other.get() != lastScreen.get() && other.get() != &page) {
            park(*other, leftParkingPos);
            other->setActive(false);
        }
    }
    GameObject* old = lastScreen.get();
    const int from = old ? indexOf(*old) : -1;
    const int to = indexOf(page);
    page.setLocalScale(glm::vec3(1.0f));
    // Nothing to slide: the page is already shown, or there was none before.
    if (from == to || !old) {
        lastScreen = Handle<GameObject>(&page);
        return;
    }
    const bool fromRight = from < to;
    // A page already coming in on that side (drawn in by the finger) slides on from there.
    const float x = page.localPosition().x;
    // Coming from the right, a page parked at -1200 is first moved to 1200, while one the finger
    // has drawn in to 900 stays there.
    if (!page.activeSelf() || (fromRight ? x < 0.0f : x > 0.0f))
        park(page, fromRight ? rightParkingPos : leftParkingPos);
    page.setActive(true);
    slide(page, 0.0f, false);
    // Parking the old page where it already stands leaves its place unchanged but ends any earlier
    // slide before the new one starts.
    park(*old, old->localPosition().x);
    slide(*old, fromRight ? leftParkingPos : rightParkingPos, true);
    // Set only now, because the code above still needs the old page. The slide's end compares with
    // this value to tell which page to switch off.
    lastScreen = Handle<GameObject>(&page);
    if (homepagemanager && currentScreenIndex < static_cast<int>(btnImagesList.size()))
        homepagemanager->ToggleImage(btnImagesList[currentScreenIndex].get());
    if (LBSecreen && page.name() == LBSecreen->name() && openLeaderboard) openLeaderboard();
    if (infoScreen && page.name() == infoScreen->name() && openPrivacy) openPrivacy();
    // Runs only when the shop comes before the page just left in the list.
    if (!fromRight && shopScreen && page.name() == shopScreen->name() && shopManager) shopManager->initShop();
    // Leaving the settings page redraws the texts.
    if (settingsScreen && old->name() == settingsScreen->name()) UITextManager::updateTextUIIfPresent();
}

}  // namespace q3d
