// The leaderboard page: the five board tabs, the player's country, the list of rows and the
// own-rank panel that slides in from below.
#include "scenes/MainSceneParts.h"
#include "ui/leaderboard/LeaderBoardScreen.h"

namespace q3d {
namespace {

constexpr float kRowHeight = 128.0f;
constexpr float kRowGap = 14.0f;
constexpr float kTabsHeight = 110.0f;
constexpr float kOwnPanelHeight = 170.0f;
constexpr glm::vec4 kRowEven{1.0f, 1.0f, 1.0f, 0.96f};
constexpr glm::vec4 kRowOdd{0.91f, 0.92f, 1.0f, 0.96f};
constexpr glm::vec4 kTabOff{0.22f, 0.18f, 0.42f, 0.85f};
constexpr glm::vec4 kFlagFrame{0.55f, 0.58f, 0.66f, 1.0f};
// 16 x 11 pixel flags drawn at six times that in canvas units: three times at 540 wide, six
// at 1080, so the pixels stay whole at the usual phone widths.
constexpr glm::vec2 kFlagSize{96.0f, 66.0f};

// A row's place in the list: across the content's width, hanging from its top.
Place rowPlace() {
    // The side anchors are apart, so the width is an amount added to the content's width: -24
    // leaves 12 units free on each side. With the pivot at the top, a row's position is measured
    // at its upper edge.
    Place p;
    p.anchorMin = {0.0f, 1.0f};
    p.anchorMax = {1.0f, 1.0f};
    p.pivot = {0.5f, 1.0f};
    p.size = {-24.0f, kRowHeight};
    return p;
}

// One row: medal or rank, name, score and flag.
ListviewItem& buildRow(GameObject& parent, const Place& place, const glm::vec4& color) {
    // Serves both the list and the own-rank panel; the caller's place decides whether the row
    // hangs at a fixed height or stretches.
    Image& bg = ui::panel(parent, place, color, 28.0f);
    GameObject& o = bg.gameObject();
    o.setName("LeaderboardRow");
    ListviewItem& row = o.addComponent<ListviewItem>();
    row.background = Handle<Image>(&bg);
    // Kept besides the image's colour because the list's itemPrefab reads it to make further rows
    // in the same shade.
    row.designedColor = color;
    Image& medal = ui::circle(o, ui::corner(TextAnchor::MiddleLeft, {24, 0}, {96, 96}), ui::colors::gold);
    medal.raycastTarget = false;
    row.medal = Handle<Image>(&medal);
    // The medal covers 24 to 120 and this text 12 to 132, so both are centred at 72 and a number
    // stands where a medal would.
    Text& index =
        ui::bold(ui::label(o, "", 44.0f, TextAnchor::MiddleCenter,
                           ui::corner(TextAnchor::MiddleLeft, {12, 0}, {120, 96}), ui::colors::ink));
    index.wrap = false;
    row.indexText = Handle<Text>(&index);
    // The left inset of 150 clears the rank, which ends at 132. The right inset of 330 clears the
    // score, which reaches 150 + 170 = 320 from the right edge.
    Text& name = ui::label(o, "", 46.0f, TextAnchor::MiddleLeft, ui::fill(150, 0, 330, 0), ui::colors::ink);
    name.wrap = false;
    row.leftText1 = Handle<Text>(&name);
    Text& score =
        ui::bold(ui::label(o, "", 46.0f, TextAnchor::MiddleRight,
                           ui::corner(TextAnchor::MiddleRight, {-150, 0}, {170, 96}), ui::colors::ink));
    score.wrap = false;
    row.leftText2 = Handle<Text>(&score);
    // The frame is 6 units larger than the flag, which shows as a border of 3 on each side.
    Image& frame = ui::panel(o, ui::corner(TextAnchor::MiddleRight, {-24, 0}, kFlagSize + glm::vec2(6.0f)),
                             kFlagFrame, 6.0f);
    frame.raycastTarget = false;
    Image& flag = ui::image(frame.gameObject(), ui::at(0, 0, kFlagSize.x, kFlagSize.y), ui::colors::white);
    flag.raycastTarget = false;
    row.leftImage2 = Handle<Image>(&flag);
    return row;
}

Button& tab(GameObject& tabs, int i, const char* text, const char* name, std::function<void()> onClick) {
    // Five tabs in steps of 212 are centred on the page: tab 0 stands at -424, tab 2 at 0 and tab
    // 4 at 424. A width of 200 leaves 12 between neighbours.
    Button& b = ui::button(tabs, text, std::move(onClick),
                           ui::at(-424.0f + 212.0f * static_cast<float>(i), 0, 200, 96),
                           {.color = kTabOff, .radius = 30.0f, .fontSize = 32.0f, .shadow = false});
    b.gameObject().setName(name);
    // The selected tab takes no tap but keeps its full colour.
    b.disabledColor = glm::vec4(1.0f);
    // The search includes inactive objects because the pages are switched off while they are
    // built. Longer names may shrink from 32 down to 22 instead of wrapping.
    if (Text* label = b.gameObject().getComponentInChildren<Text>(true)) {
        label->wrap = false;
        label->bestFit = true;
        label->minSize = 22.0f;
        label->maxSize = 32.0f;
    }
    return b;
}

}  // namespace

Handle<LeaderBoardScreen> buildLeaderboardPage(GameObject& page) {
    LeaderBoardScreen& screen = page.addComponent<LeaderBoardScreen>();
    const Handle<LeaderBoardScreen> s(&screen);
    // Both states use the same shape, so the colours alone tell the selected tab from the others.
    screen.selectedSprite = screen.unselectedSprite = Sprite::rounded(30.0f);
    screen.selectedColor = ui::colors::orange;
    screen.unselectedColor = kTabOff;
    screen.flagSprite = Sprite::icon("\xE2\x9A\x90");  // a white flag on the frame: no country known

    GameObject& tabs = ui::element(page, "LeaderboardTabs", ui::topBand(kTabsHeight, 16.0f));
    // Turns a member function of the screen into a tap action. The inner lambda copies the handle
    // and the function pointer, so it outlives this function, and it does nothing once the screen
    // is gone.
    const auto go = [s](void (LeaderBoardScreen::*handler)()) {
        return [s, handler] {
            if (s) (s.get()->*handler)();
        };
    };
    screen.btnGlobal = &tab(tabs, 0, "GLOBAL", lbNames::tabGlobal, go(&LeaderBoardScreen::onBtnGlobalClick));
    screen.btnFriends =
        &tab(tabs, 1, "FRIENDS", lbNames::tabFriends, go(&LeaderBoardScreen::onBtnFriendsClick));
    screen.btnWeekly = &tab(tabs, 2, "WEEKLY", lbNames::tabWeekly, go(&LeaderBoardScreen::onBtnWeeklyClick));
    screen.btnMonthly =
        &tab(tabs, 3, "MONTHLY", lbNames::tabMonthly, go(&LeaderBoardScreen::onBtnMonthlyClick));
    screen.btnCountry =
        &tab(tabs, 4, "COUNTRY", lbNames::tabCountry, go(&LeaderBoardScreen::onBtnCountryClick));
    // Keeps the left-to-right order of the tabs, with index 0 as the global board.
    screen.LBTypeButtons = {screen.btnGlobal, screen.btnFriends, screen.btnWeekly, screen.btnMonthly,
                            screen.btnCountry};

    Text& country = ui::bold(ui::label(page, "", 40.0f, TextAnchor::MiddleCenter,
                                       ui::topBand(60.0f, kTabsHeight + 24.0f), ui::colors::white));
    country.wrap = false;
    country.gameObject().setName(lbNames::country);
    screen.countryText = Handle<Text>(&country);

    // The top inset is 210, below the country line, which ends at 134 + 60 = 194. The bottom inset
    // is 194, above the own-rank panel, which reaches 12 + 170 = 182. A change to either height
    // constant moves the list along.
    Image& card = ui::panel(page, ui::fill(24, kOwnPanelHeight + 24.0f, 24, kTabsHeight + 100.0f),
                            glm::vec4(1.0f, 1.0f, 1.0f, 0.25f), 36.0f);
    ScrollRect& scroll = ui::scrollList(card.gameObject(), ui::fill(6.0f), 0.0f);
    scroll.gameObject().setName(lbNames::list);
    GameObject& content = scroll.content->gameObject();
    // The list places its rows itself, so rows out of view can be switched off.
    if (LayoutGroup* l = content.getComponent<LayoutGroup>()) l->setEnabled(false);
    ListViewManager& list = content.addComponent<ListViewManager>();
    list.contentPanel = Handle<GameObject>(&content);
    list.scrolbar = Handle<ScrollRect>(&scroll);
    // The distance from one row's top to the next, 128 + 14 = 142; it must follow the real row
    // height or the rows overlap.
    list.rowPitch = kRowHeight + kRowGap;
    list.playerPlaceHolder = screen.flagSprite;
    // Lets the list make further rows without knowing how one is built; only the colour is taken
    // from the given row.
    list.itemPrefab = [](GameObject& parent, const ListviewItem& like) -> ListviewItem& {
        return buildRow(parent, rowPlace(), like.designedColor);
    };
    // Makes the first stock of rows, lighter at even indices and darker at odd ones.
    for (int i = 0; i < list.loadedItemCount; ++i) {
        list.itemList.emplace_back(&buildRow(content, rowPlace(), i % 2 == 0 ? kRowEven : kRowOdd));
    }
    screen.lvLeaderboard = Handle<ListViewManager>(&list);

    // The own-rank panel rests at the page's bottom and waits far below it until shown.
    GameObject& rest = ui::element(page, "OwnRankRest", ui::bottomBand(kOwnPanelHeight, 12.0f));
    screen.userLBFinalPos = Handle<GameObject>(&rest);
    GameObject& panel = ui::element(page, lbNames::ownRank, ui::bottomBand(kOwnPanelHeight, 12.0f));
    Place own;
    own.anchorMin = {0.0f, 0.0f};
    own.anchorMax = {1.0f, 1.0f};
    // Stretched over the panel, the row leaves 24 free at each side, like the list's card, and 12
    // above and below: 146 of the 170 units.
    own.size = {-48.0f, -24.0f};
    ListviewItem& ownRow = buildRow(panel, own, ui::colors::gold);
    ownRow.background->shadowColor = ui::colors::shadow;
    ownRow.medal->gameObject().setActive(false);
    // With the handle cleared too, the row has no medal left to switch back on, so the gold
    // background is not covered by a gold disc.
    ownRow.medal = {};
    screen.userLB = Handle<ListviewItem>(&ownRow);
    screen.userLBPanel = Handle<GameObject>(&panel);
    // Done after the band has placed the panel, because it overrides that position.
    panel.setLocalPosition({0.0f, LeaderBoardScreen::hiddenPanelY, 0.0f});
    return s;
}

}  // namespace q3d
