// The star chest and the level chest on the home page, their open-and-claim dialogs and the
// flights of stars (play button -> star chest) and diamonds (chest -> diamond counter).
#include "gameplay/StarHomeCollection.h"
#include "gameplay/home/CollectionFlight.h"
#include "progression/LevelChestManager.h"
#include "progression/StarChestManager.h"
#include "scenes/MainSceneParts.h"
#include "ui/DialogParts.h"

namespace q3d {
namespace {

// Each tint is used twice, for the picture on the card and for the chest's dialog, so the two keep
// matching.
constexpr glm::vec4 kStarChest{0.85f, 0.45f, 0.25f, 1.0f};
constexpr glm::vec4 kLevelChest{0.40f, 0.35f, 0.80f, 1.0f};

// One chest card: title, picture, bar with its count, caption; a tap on the card checks it.
ChestDisplay chestCard(GameObject& row, float x, const std::string& title, const glm::vec4& color,
                       const char* name) {
    ChestDisplay v;
    Image& card = ui::panel(row, ui::at(x, 0, 460, 360), ui::colors::card, 48.0f, true);
    // The whole card is the button. The track, the fill and the "TAP TO OPEN" pill below turn
    // raycasts off so that they do not take the tap in its place.
    Button& tap = card.gameObject().addComponent<Button>();
    tap.targetGraphic = &card;
    card.gameObject().setName(name);
    v.button = Handle<Button>(&tap);
    GameObject& c = card.gameObject();
    ui::bold(ui::label(c, title, 44.0f, TextAnchor::MiddleCenter, ui::at(0, 140, 420, 60),
                       dialogStyle::titleColor));
    v.chestImage = buildChestPicture(c, ui::at(0, 22, 160, 140), color);
    v.chestImage.openAngle = 18.0f;  // the card is low: the lid must not reach its title
    Image& track = ui::panel(c, ui::at(0, -80, 400, 56), ui::colors::cardShade, 28.0f);
    track.raycastTarget = false;
    // Inset by 4 on each side, so the 400 by 56 track shows as a thin rim around a fill of 392 by
    // 48.
    Image& fill = ui::image(track.gameObject(), ui::fill(4), ui::colors::green, Sprite::rounded(26.0f));
    fill.raycastTarget = false;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    v.fillImage = Handle<Image>(&fill);
    v.counterText = Handle<Text>(&ui::bold(
        ui::label(track.gameObject(), "0/0", 38.0f, TextAnchor::MiddleCenter, ui::fill(), ui::colors::ink)));
    Text& progress = ui::label(c, "Keep playing", 36.0f, TextAnchor::MiddleCenter, ui::at(0, -142, 420, 56),
                               ui::colors::inkSoft);
    v.inProgressChest = Handle<GameObject>(&progress.gameObject());
    // Sits at the same centre (0, -142) as the "Keep playing" label. Neither is hidden here, so
    // the code that holds the display has to show one and hide the other.
    Image& full = ui::panel(c, ui::at(0, -142, 300, 64), ui::colors::orange, 32.0f);
    full.raycastTarget = false;
    ui::bold(ui::label(full.gameObject(), "TAP TO OPEN", 36.0f, TextAnchor::MiddleCenter, ui::fill(),
                       ui::colors::white));
    v.fullchest = Handle<GameObject>(&full.gameObject());
    return v;
}

// Five items that fly from `from` to `to`; with `hook` each tells the star chest it arrived.
GameObject& flight(GameObject& overlay, const std::string& name, const std::string& glyph,
                   const glm::vec4& color, GameObject& from, GameObject& to, bool hook) {
    // The group fills the overlay and its items wait at the centre; CollectionFlight gets the two
    // end points as handles. The item count comes from StarChestManager for the level chest's
    // flight too, so changing it there changes all three flights.
    GameObject& group = ui::element(overlay, name, ui::fill());
    for (int i = 0; i < StarChestManager::flyingItems; ++i) {
        Image& item = ui::icon(group, glyph, ui::at(0, 0, 110, 110), color);
        item.raycastTarget = false;
        if (hook) item.gameObject().addComponent<StarHomeCollection>();
    }
    auto& f = group.addComponent<CollectionFlight>();
    f.from = Handle<GameObject>(&from);
    f.to = Handle<GameObject>(&to);
    // Starts hidden; the chest managers get the group's handle to show it with.
    group.setActive(false);
    return group;
}

// A claim's diamonds: while they fly they take the taps, so a second tap on CLAIM does not fall
// through to the Play button beneath the closed dialog.
GameObject& gemFlight(GameObject& overlay, const std::string& name, GameObject& from, GameObject& to,
                      bool hook) {
    GameObject& group = flight(overlay, name, "◆", homeLook::diamond, from, to, hook);
    // A fully transparent image that still takes raycasts, over the whole overlay. It blocks taps
    // only while the group is active, so it must not be left on after a flight.
    group.addComponent<Image>().color = ui::colors::clear;
    return group;
}

// The text starts hidden, with "+0" as a placeholder and the diamond colour; the star count
// recolours and moves its own copy afterwards.
Text& popupText(GameObject& overlay, const std::string& name) {
    Text& t = ui::bold(ui::label(overlay, "+0", 90.0f, TextAnchor::MiddleCenter, ui::at(0, 300, 600, 140),
                                 homeLook::diamond));
    t.gameObject().setName(name);
    t.gameObject().setActive(false);
    return t;
}

// A template because the two chest managers are separate types that share only the method names
// OpenChest, ClaimReward and CloseDialog; a third chest type would need those three as well.
template <class Chest>
void wireDialog(const ChestDialog& d, const Handle<Chest>& chest) {
    d.openButton->onClick.subscribe([chest] {
        if (chest) chest->OpenChest();
    });
    d.claimButton->onClick.subscribe([chest] {
        if (chest) chest->ClaimReward();
    });
    d.closeButton->onClick.subscribe([chest] {
        if (chest) chest->CloseDialog();
    });
}

}  // namespace

// Needs the result of buildHomePage: chestRow and playButton are dereferenced without a check. The
// returned handles let the caller link the settings page to the managers and list both dialogs
// among the pager's modal panels.
HomeChests buildHomeChests(const HomePageParts& home, GameObject& overlay, GameObject& diamondIcon,
                           Handle<Text> diamondCounter, const std::function<void()>& refreshCounters) {
    HomeChests out;
    GameObject& row = *home.chestRow;
    // The managers live under the chest row, so inside the pages that buildMainScene keeps
    // inactive. That lets their fields be filled after addComponent and still be complete when
    // they wake.
    GameObject& holder = ui::element(row, "ChestManagers", ui::fill());

    auto& star = holder.addComponent<StarChestManager>();
    const Handle<StarChestManager> s(&star);
    // At x -250 and 460 wide this card spans -480 to -20; its twin at 250 spans 20 to 480, so both
    // fit the 1000 wide row with 40 between them.
    star.display = chestCard(row, -250, "Star Chest", kStarChest, homeNames::starChest);
    star.display.button->onClick.subscribe([s] {
        if (s) s->CheckChest();
    });
    star.starChestScreen = buildChestDialog(overlay, "StarChestDialog", "STAR CHEST", "✦", "◷", kStarChest);
    wireDialog(star.starChestScreen, s);
    GameObject& stars = flight(overlay, StarHomeCollection::starAnimationsName, "★", ui::colors::gold,
                               *home.playButton, *star.display.chestImage.root, true);
    star.starAnimation = Handle<GameObject>(&stars);
    Text& claimed = popupText(overlay, "StarsClaimedText");
    claimed.color = ui::colors::gold;
    // Overrides the default place of popupText; x is the star card's own offset, so the number
    // appears in line with that card.
    claimed.gameObject().setLocalPosition({-250, 0, 0});
    star.starsClaimedText = Handle<Text>(&claimed);
    // The diamonds start from the middle of the row, not from the card. The last argument gives
    // these items the arrival hook, which the level chest's diamonds below do without.
    star.fly.gemAnimation = Handle<GameObject>(&gemFlight(overlay, "StarChestGems", row, diamondIcon, true));
    star.fly.gemAnimText = Handle<Text>(&popupText(overlay, "StarChestGemText"));
    // Both fields point at one text object, so whatever is written to or hidden through one also
    // shows in the other. The level chest is set up the same way.
    star.fly.gemPopupText = star.fly.gemAnimText;
    star.fly.gemTotal = Handle<GameObject>(&diamondIcon);
    star.userDiaQtyText = diamondCounter;
    star.refreshCounters = refreshCounters;

    auto& level = holder.addComponent<LevelChestManager>();
    const Handle<LevelChestManager> l(&level);
    level.display = chestCard(row, 250, "Level Chest", kLevelChest, homeNames::levelChest);
    level.display.button->onClick.subscribe([l] {
        if (l) l->CheckChest();
    });
    level.levelChestGameState =
        buildChestDialog(overlay, "LevelChestDialog", "LEVEL CHEST", "⊍", "❄", kLevelChest);
    wireDialog(level.levelChestGameState, l);
    level.fly.gemAnimation =
        Handle<GameObject>(&gemFlight(overlay, "LevelChestGems", row, diamondIcon, false));
    level.fly.gemAnimText = Handle<Text>(&popupText(overlay, "LevelChestGemText"));
    level.fly.gemPopupText = level.fly.gemAnimText;
    level.fly.gemTotal = Handle<GameObject>(&diamondIcon);
    level.refreshCounters = refreshCounters;

    out.star = s;
    out.level = l;
    out.starDialog = star.starChestScreen.screen;
    out.levelDialog = level.levelChestGameState.screen;
    return out;
}

}  // namespace q3d
