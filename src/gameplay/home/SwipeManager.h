#pragma once
// The home scene's pager: its pages side by side, left to right in `allScreens`, one shown at
// a time. During a horizontal drag the shown page follows the finger with its neighbour beside
// it; a horizontal swipe or a tab button slides the next page in from its side while the
// shown one slides out (0.3 s), and the shown page's tab is highlighted. Pages that are off
// screen are parked beside the canvas and switched off once their slide has ended.
//
// Each page with content of its own is filled through one hook, installed by the scene:
// `openLeaderboard` (the global leaderboard, whenever the leaderboards page comes in) and
// `openPrivacy` (the privacy page, whenever the information page comes in).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

struct SwipeData;
struct SwipeDrag;
class HomePageManager;
class ShopManager;

class SwipeManager : public Component {
  public:
    static inline Handle<SwipeManager> instance;

    Handle<HomePageManager> homepagemanager;
    Handle<ShopManager> shopManager;
    Handle<GameObject> homeScreen, infoScreen, LBSecreen, shopScreen, settingsScreen;
    std::vector<Handle<GameObject>> allScreens;  // left to right
    Handle<GameObject> lastScreen;               // the page shown now
    std::vector<Handle<Image>> btnImagesList;    // the tab icons, in the order of allScreens
    float leftParkingPos = -1200.0f;
    float rightParkingPos = 1200.0f;
    int currentScreenIndex = 2;
    static constexpr float slideSeconds = 0.3f;

    std::function<void()> openLeaderboard;
    std::function<void()> openPrivacy;
    // Panels of the home scene that take the whole screen (dialogs, the booster screen): no
    // swipe turns a page while one of them, or a stack screen, is open.
    std::vector<Handle<GameObject>> modalPanels;

    void onBtnHomeClick();
    void onBtnShopClick();
    void onBtnLBClick();
    void onBtnSettingsClick();
    void onBtnInfoClick();
    // The back key with no screen open: on another page it returns to the home page; on the
    // home page it asks whether to quit (yes quits, saving as every quit does). While a panel
    // of the home covers the pager it does nothing: the panel's own close control leaves it.
    void onBackKey();
    void PickSwipeState(const SwipeData& data);
    // The shown page (and the one beside it on the side it moves away from) follows a
    // horizontal drag; let go without a swipe, it settles back.
    void followDrag(const SwipeDrag& drag);
    void showScreen(GameObject& page);
    // Whether a dialog or screen covers the pager now.
    bool isCovered() const;
    int indexOf(const GameObject& page) const;
    // The tab icon of the page shown now; null when the scene gave it none.
    Image* shownTab() const;

    void awake() override;
    // Opens the page a tapped notification named ("home", "shop", "leaderboards", "info",
    // "settings"), once; an unknown name is logged and the home stays.
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void showIndex(int index);
    void setParkingPositions();
    void park(GameObject& page, float x);
    void slide(GameObject& page, float toX, bool deactivateAtEnd);
    int swipeListener_ = 0;
    int dragListener_ = 0;
    Handle<GameObject> dragged_;    // the page shown when the drag followed now began
    Handle<GameObject> neighbour_;  // the page the drag draws in beside it
    float parkedFor_ = 0.0f;        // the canvas width the parking positions were set for
};

}  // namespace q3d
