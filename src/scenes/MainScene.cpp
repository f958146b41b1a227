/*
 * Builds the home scene as one tree under a canvas, then links the parts by handles. The pages,
 * chests, shop and tab row come from builder functions that return the handles later steps need,
 * so the order of the calls matters. Two roots, the managers and the pages, stay inactive while
 * fields and callbacks are filled in, and are switched on near the end, managers first. Callbacks
 * that reach a component hold a copy of its handle and test it before use. The lives counter is
 * wired and checked last, after both roots are awake.
 */
#include "scenes/MainScene.h"

#include "gameplay/BoosterManager.h"
#include "gameplay/LifeHelper.h"
#include "gameplay/UITextManager.h"
#include "gameplay/home/HomePageManager.h"
#include "gameplay/home/LivesPill.h"
#include "gameplay/home/PrivacySettings.h"
#include "gameplay/home/SettingsManager.h"
#include "gameplay/home/SwipeDetector.h"
#include "gameplay/home/SwipeManager.h"
#include "platform/engine/Engine.h"
#include "progression/LevelChestManager.h"
#include "progression/ShopManager.h"
#include "progression/ShopView.h"
#include "progression/StarChestManager.h"
#include "scenes/HomeBackdrop.h"
#include "scenes/TripleModeUi.h"
#include "ui/ScreensManager.h"
#include "ui/ScreensSetup.h"
#include "ui/SoundController.h"
#include "ui/leaderboard/LeaderBoardScreen.h"

namespace q3d {
namespace {

// The parts of a pill that later steps need: the text takes the value, the icon is where claimed
// diamonds land, and the pill image becomes the tap area of the lives counter.
struct Counter {
    Handle<Text> text;
    Handle<GameObject> icon;
    Handle<Image> pill;
};

// A counter pill of the top bar: an icon and a number.
Counter counter(GameObject& parent, const std::string& glyph, const glm::vec4& color, const Place& place) {
    Image& pill = ui::panel(parent, place, homeLook::bar, 60.0f);
    Image& icon =
        ui::icon(pill.gameObject(), glyph, ui::corner(TextAnchor::MiddleLeft, {16, 0}, {96, 96}), color);
    // The left inset of 118 clears the icon, which starts at 16 and is 96 wide: it ends at 112,
    // which leaves a gap of 6.
    Text& t = ui::bold(ui::label(pill.gameObject(), "0", 60.0f, TextAnchor::MiddleCenter,
                                 ui::fill(118, 0, 20, 0), ui::colors::white));
    t.bestFit = true;  // the lives pill also shows "FULL" and the time to the next life
    t.minSize = 34.0f;
    t.maxSize = 60.0f;
    return {Handle<Text>(&t), Handle<GameObject>(&icon.gameObject()), Handle<Image>(&pill)};
}

GameObject& page(GameObject& pages, const char* name) { return ui::element(pages, name, ui::fill()); }

// The lives counter shows the count and the next life's time, and a tap on it opens the lives
// dialog, as in a level.
void wireLivesPill(Image& pill, const Handle<Text>& text, const Handle<LifeHelper>& lives) {
    LivesPill& shown = pill.gameObject().addComponent<LivesPill>();
    shown.label = text;
    shown.lifeHelper = lives;
    Button& tap = pill.gameObject().addComponent<Button>();
    tap.targetGraphic = &pill;
    // The handle is copied into the callback because `lives` is a reference to the caller's
    // variable, which need not exist any more when the tap comes.
    tap.onClick.subscribe([lives] {
        playClickSound();
        if (lives) lives->showLivesDialog();
    });
    pill.gameObject().setName(homeNames::livesCounter);
}

}  // namespace

void buildMainScene(Scene& scene) {
    GameObject& managers = scene.createObject("HomeManagers");
    managers.setActive(false);
    auto& texts = managers.addComponent<UITextManager>();
    SoundController::createInScene();
    // Captures nothing and goes through a static call, so the copies given to the shop and the
    // chests do not depend on this function's locals.
    const auto refreshCounters = [] { UITextManager::updateTextUIIfPresent(); };

    GameObject& canvas = ui::canvas();
    buildHomeBackdrop(canvas);

    // The pages sit between the counters and the tabs, in a column as wide as a phone's canvas:
    // on a tablet or a landscape window their content stays together in the middle.
    Place column = ui::fill(0, homeLook::tabRowHeight, 0, homeLook::topBarHeight);
    // With both x anchors at the centre the column no longer stretches sideways, so size.x is its
    // real width; the vertical stretch between the tabs and the counters stays.
    column.anchorMin.x = column.anchorMax.x = 0.5f;
    column.size.x = homeLook::columnWidth;
    GameObject& pages = ui::element(canvas, "Pages", column);
    pages.setActive(false);  // the pages' components wake once everything is wired
    GameObject& shopPage = page(pages, "ShopPage");
    GameObject& infoPage = page(pages, "InfoPage");
    GameObject& homePage = page(pages, "HomePage");
    GameObject& lbPage = page(pages, "LeaderboardsPage");
    GameObject& settingsPage = page(pages, "SettingsPage");

    GameObject& top = ui::element(canvas, "Counters", ui::topBand(homeLook::topBarHeight, 25.0f));
    GameObject& topRow = ui::element(top, "Row", ui::at(0, 0, 1040, 120));
    const Counter lives =
        counter(topRow, "♥", ui::colors::red, ui::corner(TextAnchor::MiddleLeft, {0, 0}, {330, 120}));
    // In the 1040 wide row this pill spans 580 to 910 and the plus button 920 to 1040, which
    // leaves 10 between them; the lives pill takes 0 to 330.
    const Counter diamonds =
        counter(topRow, "◆", homeLook::diamond, ui::corner(TextAnchor::MiddleRight, {-130, 0}, {330, 120}));
    texts.diaQtyText = diamonds.text;
    ui::iconButton(
        topRow, "+", [] { ShopManager::showShop(); }, ui::corner(TextAnchor::MiddleRight, {0, 0}, {120, 120}),
        ui::colors::green)
        .gameObject()
        .setName(homeNames::shopPlus);

    // Has to run before buildHomeChests, which puts its cards into chestRow and starts the stars
    // at playButton.
    const HomePageParts home = buildHomePage(homePage);
    texts.levelNoText1 = home.levelOnPlay;
    GameObject& overlay = ui::element(canvas, "HomeOverlay", ui::fill());
    const HomeChests chests = buildHomeChests(home, overlay, *diamonds.icon, diamonds.text, refreshCounters);

    ShopManager& shop = buildShopContent(shopPage);
    shop.refreshCounters = refreshCounters;
    const Handle<PrivacySettings> privacy = buildPrivacyPage(infoPage);
    const Handle<LeaderBoardScreen> board = buildLeaderboardPage(lbPage);
    const Handle<SettingsManager> settings = buildSettingsPage(settingsPage);
    settings->homePageManager = home.manager;
    settings->levelChestManager = chests.level;
    settings->starChestManager = chests.star;

    auto& pager = managers.addComponent<SwipeManager>();
    const Handle<SwipeManager> p(&pager);
    pager.homepagemanager = home.manager;
    pager.shopManager = Handle<ShopManager>(&shop);
    pager.shopScreen = Handle<GameObject>(&shopPage);
    pager.infoScreen = Handle<GameObject>(&infoPage);
    pager.homeScreen = Handle<GameObject>(&homePage);
    pager.LBSecreen = Handle<GameObject>(&lbPage);
    pager.settingsScreen = Handle<GameObject>(&settingsPage);
    pager.openPrivacy = [privacy] {
        if (privacy) privacy->Init(PrivacySettingsData{});
    };
    // The same order as btnImagesList below: shop, info, home, leaderboards, settings. A page
    // added or moved in one list needs the same change in the other, or one index would mean
    // different pages in the two.
    pager.allScreens = {pager.shopScreen, pager.infoScreen, pager.homeScreen, pager.LBSecreen,
                        pager.settingsScreen};
    pager.openLeaderboard = [board] {
        if (board) board->Init(LeaderboardData{LeaderBoardTypes::GLOBAL, {}});
    };
    // Leaving the page is passed on as a right swipe with empty positions, so it goes through the
    // pager's swipe handling.
    board->leavePage = [p] {
        if (p) p->PickSwipeState(SwipeData{{}, {}, SwipeDirection::Right});
    };
    const TabIcons tabs = buildTabRow(canvas, p);
    pager.btnImagesList = {tabs.shop, tabs.info, tabs.home, tabs.leaderboards, tabs.settings};
    home.manager->shop = tabs.shop;
    home.manager->info = tabs.info;
    home.manager->home = tabs.home;
    home.manager->leaderboards = tabs.leaderboards;
    home.manager->settings = tabs.settings;
    auto& detector = managers.addComponent<SwipeDetector>();
    detector.detectSwipeOnlyAfterRelease = true;
    // The home's shop is its page; it exists (parked) before the page is first shown.
    ShopManager::instance = Handle<ShopManager>(&shop);
    shop.showPage = [p] {
        if (p) p->onBtnShopClick();
    };

    const HomeBoosterUi boosters = buildHomeBoosterUi(canvas);
    // buildHomePage gives the play button an empty callback; the tap is connected here because the
    // booster manager does not exist earlier.
    home.playButton->getComponent<Button>()->onClick.subscribe([b = boosters.boosterManager] {
        if (b) b->CheckForBooster();
    });
    // Later siblings draw on top, so the order of these calls is the stacking: chest dialogs and
    // flights over the counters and tabs, then the booster screen, then the life panel.
    overlay.setAsLastSibling();
    if (boosters.boosterScreen) boosters.boosterScreen->setAsLastSibling();
    if (boosters.lifePanel) boosters.lifePanel->setAsLastSibling();
    pager.modalPanels = {boosters.boosterScreen, boosters.lifePanel, chests.starDialog, chests.levelDialog};
    addScreensManager(canvas, "Main").backWithNoScreen = [p] {
        if (p) p->onBackKey();
    };
    // Managers wake before the pages, so the text manager and the pager are already active when
    // the pages' components start.
    managers.setActive(true);
    pages.setActive(true);
    if (boosters.lifeHelper) {
        boosters.lifeHelper->swipeManager = p;
        wireLivesPill(*lives.pill, lives.text, boosters.lifeHelper);
        boosters.lifeHelper->CheckLives();
    }
}

}  // namespace q3d
