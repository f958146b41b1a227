/*
 * Builds the interface of a triple-match level and the components that drive it, then ties them to
 * the game objects handed in through the scene parts. The components sit on a managers object that
 * stays inactive until the builders have run and the cross-references are set, so they wake fully
 * wired. Each builder makes its widgets, stores handles to them in its component and gives the
 * buttons callbacks that lead back to that component. The home scene reuses the lives and booster
 * builders for a smaller set of the same dialogs.
 */
#include "scenes/TripleModeUi.h"

#include <string>

#include "gameplay/BoosterHandler.h"
#include "gameplay/BoosterManager.h"
#include "gameplay/ContinueManager.h"
#include "gameplay/CountUpText.h"
#include "gameplay/FreezePower.h"
#include "gameplay/GameCore.h"
#include "gameplay/GameTimeManager.h"
#include "gameplay/HintPower.h"
#include "gameplay/LifeHelper.h"
#include "gameplay/MergeFeedback.h"
#include "gameplay/MultiplierBehavior.h"
#include "gameplay/PowersUpBuyManager.h"
#include "gameplay/RewardStar.h"
#include "gameplay/SpawnObjectsManager.h"
#include "gameplay/StarManager.h"
#include "gameplay/TutorialManager_3x.h"
#include "platform/engine/Engine.h"
#include "platform/render.h"
#include "scenes/FrostUi.h"
#include "scenes/MergeFeedbackUi.h"
#include "scenes/TutorialUi.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"

namespace q3d {

namespace {

constexpr glm::vec4 kDiamond{0.45f, 0.85f, 1.0f, 1.0f};

// Deduces the type, so call sites can turn a reference into a handle without naming it.
template <class T>
Handle<T> handle(T& t) {
    return Handle<T>(&t);
}

Button& named(Button& b, const char* name) {
    b.gameObject().setName(name);
    return b;
}

// A hidden full-screen layer with a dim backdrop and a titled card; `layer` receives the
// layer (the panel shown and hidden) and the card is returned (the frame fitted to the screen).
GameObject& dialogCard(GameObject& parent, const std::string& name, const std::string& title, float height,
                       Handle<GameObject>& layerOut) {
    const DialogLayer d = hiddenDialog(parent, name, title, {900.0f, height});
    layerOut = handle(d.layer);
    return d.card;
}

// A price on a button: the amount with a diamond.
Button& priceButton(GameObject& parent, const char* name, std::function<void()> onClick, const Place& place,
                    Handle<Text>* priceText = nullptr) {
    // The label's right margin of 90 keeps the amount clear of the diamond, which is 70 wide and
    // set in from the right edge. The "0" stands until the owner writes a price through the handle
    // in `priceText`.
    Button& b = named(ui::button(parent, "", std::move(onClick), place), name);
    Text& t = ui::bold(ui::label(b.gameObject(), "0", 60.0f, TextAnchor::MiddleCenter, ui::fill(0, 0, 90, 0),
                                 ui::colors::white));
    ui::icon(b.gameObject(), "◆", ui::corner(TextAnchor::MiddleRight, {-40, 0}, {70, 70}), kDiamond);
    if (priceText) *priceText = handle(t);
    return b;
}

// ---- stars -------------------------------------------------------------------------------

StarManager& buildStars(GameObject& managers, GameObject& root, GameObject& dialogs,
                        const TripleSceneParts& parts, TripleModeUi& out) {
    // The claim dialog goes under `dialogs`, while the flying stars go under `root`, in a layer of
    // their own.
    auto& stars = managers.addComponent<StarManager>();
    stars.gameTimeManager = parts.gameTimeManager;
    stars.starText = parts.starText;

    GameObject& display = ui::element(root, "StarDisplay", ui::fill());
    // This layer spans the whole screen, so without this it could take the taps meant for the
    // controls beneath it.
    ui::group(display).blocksRaycasts = false;
    stars.starImageParent = handle(display);
    // Copied out because the factory below is kept by the manager and runs after `parts` may have
    // gone.
    const Handle<Text> counter = parts.starText;
    // Makes one star per call. The target is worked out at that moment, so a star flies to where
    // the counter stands then, not to where it stood when the level was built.
    stars.starPrefab = [counter](GameObject& parent) -> GameObject& {
        Image& icon = ui::icon(parent, "★", ui::at(0, 0, 90, 90), ui::colors::gold);
        icon.raycastTarget = false;
        GameObject& star = icon.gameObject();
        // The star is returned inactive, with its flight's ends already set; whoever launches it
        // has to activate it.
        star.setActive(false);
        auto& flight = star.addComponent<RewardStar>();
        flight.startPos = {0.0f, -560.0f, 0.0f};  // over the slot bar, where merges happen
        if (counter) {
            // The counter lives in another part of the canvas, so its centre goes through screen
            // coordinates into the star parent's local ones. With no counter, the flight keeps its
            // default end.
            const glm::vec2 target =
                rectTransformOf(parent).screenToLocal(counter->rectTransform().screenCenter());
            flight.endPos = {target.x, target.y, 0.0f};
        }
        return star;
    };

    Handle<GameObject> layer;
    GameObject& card = dialogCard(dialogs, "ClaimStarsPanel", "Level Complete!", 900, layer);
    stars.claimStarsPanel = layer;
    out.claimStarsPanel = layer;
    ui::icon(card, "★", ui::at(0, 170, 220, 220), ui::colors::gold);
    stars.starClaimText =
        handle(ui::bold(ui::label(card, "0", 96.0f, TextAnchor::MiddleCenter, ui::at(0, 10, 600, 120))));
    // The callbacks hold a handle and test it before use, so a click or a roll that comes after
    // the manager has gone does nothing. The other builders follow the same pattern.
    const Handle<StarManager> s = handle(stars);
    auto& roll = layer->addComponent<CountUpText>();
    roll.text = stars.starClaimText;
    // The total is read through a function because the stars won are not known yet while the
    // dialog is being built.
    roll.target = [s] { return s ? s->starGot : 0; };
    named(ui::button(
              card, "Claim",
              [s] {
                  if (s) s->SaveStars();
              },
              ui::at(0, -150, 560, 150)),
          tripleUiNames::claimStars);
    Button& video = named(ui::button(card, "▶ Claim x5",
                                     [s] {
                                         if (s) s->WatchAdForExtraStars();
                                     },
                                     ui::at(0, -320, 560, 150), {.color = ui::colors::orange}),
                          tripleUiNames::claimStarsVideo);
    // The manager gets the button's object as well, so it can show or hide the video offer apart
    // from the plain claim.
    stars.videoBtn = handle(video.gameObject());
    return stars;
}

MultiplierBehavior& buildMultiplier(GameObject& managers, const TripleSceneParts& parts) {
    // The bar and its text already exist in the scene; this only adds the component that drives
    // them.
    auto& m = managers.addComponent<MultiplierBehavior>();
    m.fillImage = parts.multiplierFill;
    m.multiplierText = parts.multiplierText;
    m.gameTimeManager = parts.gameTimeManager;
    return m;
}

// ---- in-level boosters and their buy dialogs ----------------------------------------------

struct BuyDialogTexts {
    Handle<Text> cost, multiplier, desc;
};

// Builds the dialog shared by the two in-level boosters. It answers in three ways: the card is
// returned, `layer` receives the full-screen layer that is shown and hidden, and `texts` receives
// the labels the buy manager fills in.
GameObject& buyDialog(GameObject& root, const char* name, const std::string& title, const std::string& glyph,
                      const glm::vec4& color, const char* buyName, std::function<void()> onBuy,
                      std::function<void()> onClose, Handle<GameObject>& layer, BuyDialogTexts& texts) {
    GameObject& card = dialogCard(root, name, title, 900, layer);
    dialogCloseButton(card, std::move(onClose));
    ui::circle(card, ui::at(0, 170, 230, 230), color);
    ui::icon(card, glyph, ui::at(0, 170, 150, 150), ui::colors::white);
    // Sits at the lower right of the round icon, like a badge. The "3x" is only the text it is
    // built with; the buy manager holds the handle to change it.
    texts.multiplier = handle(ui::bold(
        ui::label(card, "3x", 64.0f, TextAnchor::MiddleCenter, ui::at(150, 90, 200, 90), ui::colors::ink)));
    texts.desc = handle(
        ui::label(card, "", 50.0f, TextAnchor::MiddleCenter, ui::at(0, -10, 800, 90), ui::colors::inkSoft));
    priceButton(card, buyName, std::move(onBuy), ui::at(0, -200, 560, 160), &texts.cost);
    return card;
}

void buildInLevelBoosters(GameObject& managers, GameObject& root, GameObject& dialogs,
                          const TripleSceneParts& parts, TripleModeUi& out) {
    auto& buy = managers.addComponent<PowersUpBuyManager>();
    const Handle<PowersUpBuyManager> b = handle(buy);
    // Both dialogs close through the same call, so one callback is copied into each.
    auto close = [b] {
        if (b) b->onBtnCloseClick();
    };
    BuyDialogTexts hint, freeze;
    Handle<GameObject> hintLayer, freezeLayer;
    // The manager needs both objects: the card as the dialog and the layer as the panel. The layer
    // handles are filled during these calls, so they can only be read after them.
    buy.dialogHintBuy = handle(buyDialog(
        dialogs, "HintBuyPanel", "Hints", "✦", ui::colors::orange, tripleUiNames::buyHints,
        [b] {
            if (b) b->onBtnBuyHintClick();
        },
        close, hintLayer, hint));
    buy.dialogFreezeBuy = handle(buyDialog(
        dialogs, "FreezeBuyPanel", "Time Freeze", "❄", ui::colors::blue, tripleUiNames::buyFreezes,
        [b] {
            if (b) b->onBtnBuyTimeFreezeClick();
        },
        close, freezeLayer, freeze));
    buy.hintBuyPanel = hintLayer;
    buy.timeFreezeBuyPanel = freezeLayer;
    buy.hintCostText = hint.cost;
    buy.hintMultiplierText = hint.multiplier;
    buy.hintDescText = hint.desc;
    buy.timeFreezeCostText = freeze.cost;
    buy.timeFreezeMultiplierText = freeze.multiplier;
    buy.timeFreezeDescText = freeze.desc;
    out.powersUpBuyManager = b;

    auto& hintPower = managers.addComponent<HintPower>();
    hintPower.spawnObjectsManager = parts.spawnObjectsManager;
    hintPower.gameCore = parts.gameCore;
    // The same layer that the buy manager holds, so both components act on one panel.
    hintPower.hintsPanel = hintLayer;
    hintPower.hintButton = parts.hintButton;
    const Handle<HintPower> h = handle(hintPower);
    // The level's own button is optional. Without it the power is still built and returned through
    // `out`, but no click reaches it from here.
    if (parts.hintButton)
        parts.hintButton->onClick.subscribe([h] {
            if (h) h->ClickHintButton();
        });
    out.hintPower = h;

    auto& freezePower = managers.addComponent<FreezePower>();
    freezePower.spawnObjectsManager = parts.spawnObjectsManager;
    freezePower.levelManager = parts.levelManager;
    freezePower.freezePanel = freezeLayer;
    freezePower.freezeButton = parts.freezeButton;
    // The frost goes on `root`, not among the dialogs, as it belongs to the play view.
    freezePower.freezeImage = handle(buildFrostBorder(root));
    // The icy look is attached to the object that holds the timer's text. If the clock, its text
    // or that parent is missing, the handle stays empty and the freeze has only its border.
    if (GameTimeManager* clock = parts.gameTimeManager.get(); clock && clock->timerText) {
        if (GameObject* pill = clock->timerText->gameObject().parent())
            freezePower.icyClock = handle(buildIcyClock(*pill));
    }
    const Handle<FreezePower> f = handle(freezePower);
    if (parts.freezeButton)
        parts.freezeButton->onClick.subscribe([f] {
            if (f) f->ClickfreezeButton();
        });
    out.freezePower = f;
}

// ---- pre-level booster screen --------------------------------------------------------------

struct BoosterTile {
    Handle<Button> button;
    Handle<GameObject> highlight, image, qtyImage, lockImage;
    Handle<Text> qtyText, unlockText;
};

// A padlock drawn from shapes: the font has no lock glyph.
GameObject& padlock(GameObject& parent) {
    GameObject& lock = ui::element(parent, "Lock", ui::at(0, 0, 140, 160));
    // The ring is drawn first and the body over its lower end: the ring reaches down to y = -18
    // and the body up to y = 20, so only the upper arc shows, as a shackle.
    ui::ring(lock, ui::at(0, 30, 84, 96), ui::colors::ink, 16.0f);
    Image& body = ui::panel(lock, ui::at(0, -25, 120, 90), ui::colors::ink, 18.0f);
    ui::circle(body.gameObject(), ui::at(0, 6, 24, 24), ui::colors::white);
    return lock;
}

struct BoosterLook {
    const char* name;    // the button's object name
    const char* title;   // what the player reads under it
    const char* effect;  // one line on what it does
    std::string glyph;
    glm::vec4 color;
};

// Builds one booster's column around `x` and returns handles to the parts that change with the
// player's stock and level. The tile takes no decision itself: BoosterManager receives the handles
// and the selection callback leads to it.
BoosterTile boosterTile(GameObject& card, const BoosterLook& look, float x, int unlockLevel,
                        std::function<void()> onSelect) {
    BoosterTile t;
    // Created before the button and 50 units larger around the same centre, so 25 units of gold
    // show on each side as a frame.
    Image& highlight = ui::panel(card, ui::at(x, 40, 330, 330), ui::colors::gold, 60.0f);
    // The chosen booster wears a tick as well as the gold frame.
    Image& tick = ui::circle(highlight.gameObject(), ui::at(-118, 118, 90, 90), ui::colors::green);
    ui::icon(tick.gameObject(), "✓", ui::fill(14), ui::colors::white);
    // Hides the tick too, since it is a child of the frame. No booster looks chosen at first.
    highlight.gameObject().setActive(false);
    t.highlight = handle(highlight.gameObject());
    Button& b =
        named(ui::iconButton(card, "", std::move(onSelect), ui::at(x, 40, 280, 280), look.color), look.name);
    t.button = handle(b);
    t.image =
        handle(ui::icon(b.gameObject(), look.glyph, ui::at(0, 0, 170, 170), ui::colors::white).gameObject());
    // The icon, the padlock and the quantity badge are all left active here. The padlock lies over
    // the icon, so the manager has to hide what does not fit the booster's state.
    t.lockImage = handle(padlock(b.gameObject()));
    Image& badge = ui::circle(b.gameObject(), ui::at(100, 100, 90, 90), ui::colors::red);
    t.qtyImage = handle(badge.gameObject());
    t.qtyText = handle(ui::bold(
        ui::label(badge.gameObject(), "0", 46.0f, TextAnchor::MiddleCenter, ui::fill(), ui::colors::white)));
    ui::bold(ui::label(card, look.title, 48.0f, TextAnchor::MiddleCenter, ui::at(x, -150, 380, 64)));
    ui::label(card, look.effect, 32.0f, TextAnchor::MiddleCenter, ui::at(x, -200, 380, 50),
              ui::colors::inkSoft);
    // The level is written once, at build time; the manager can only show, hide or rewrite the
    // line through its handle.
    t.unlockText = handle(ui::label(card, "Unlocks at Level " + std::to_string(unlockLevel), 34.0f,
                                    TextAnchor::MiddleCenter, ui::at(x, -250, 380, 50), ui::colors::red));
    return t;
}

BoosterManager& buildBoosterScreen(GameObject& holder, GameObject& root,
                                   const Handle<GameObject>& livesScreen) {
    // `holder` decides when this component wakes: the level passes an object that stays inactive,
    // the home scene one that is activated once everything is built.
    auto& boosters = holder.addComponent<BoosterManager>();
    const Handle<BoosterManager> bm = handle(boosters);
    Handle<GameObject> layer;
    GameObject& card = dialogCard(root, "BoosterScreen", "Boosters", 1100, layer);
    // `boosterScreen` is the whole layer with its backdrop, `dialogPanel` below only the card on
    // it.
    boosters.boosterScreen = layer;
    boosters.livesScreen = livesScreen;
    boosters.dialogPanel = handle(card);
    dialogCloseButton(card, [bm] {
        if (bm) bm->onBtnCloseClick();
    });
    boosters.levelNoText = handle(
        ui::bold(ui::label(card, "Level 1", 64.0f, TextAnchor::MiddleCenter, ui::at(0, 330, 700, 90))));
    ui::label(card, "Pick a booster for this level", 44.0f, TextAnchor::MiddleCenter, ui::at(0, 250, 800, 70),
              ui::colors::inkSoft);
    // The magnet's constant is the last level without it, hence the + 1: a value of 5 would read
    // "Unlocks at Level 6". The extra time's constant is already the unlocking level and is shown
    // unchanged.
    const BoosterTile magnet =
        boosterTile(card, {tripleUiNames::magnet, "Magnet", "Clears up to 10 kinds", "⊍", ui::colors::red},
                    -200, BoosterManager::magnetUnlockAfterLevel + 1, [bm] {
                        if (bm) bm->SelectMagnet();
                    });
    const BoosterTile time = boosterTile(
        card, {tripleUiNames::extraTime, "Extra Time", "+60 s on the clock", "◷", ui::colors::green}, 200,
        BoosterManager::timeUnlockLevel, [bm] {
            if (bm) bm->SelectExtraTime();
        });
    // The tiles were built with the same parts in the same roles, so each handle must go to the
    // field of its own booster; a swap would compile and show the wrong state.
    boosters.magnetButton = magnet.button;
    boosters.magnetHighlight = magnet.highlight;
    boosters.magnetImage = magnet.image;
    boosters.magnetQtyImage = magnet.qtyImage;
    boosters.magnetLockImage = magnet.lockImage;
    boosters.magnetQtyText = magnet.qtyText;
    boosters.magnetLevelUnlock = magnet.unlockText;
    boosters.timeButton = time.button;
    boosters.extraTimeHighlight = time.highlight;
    boosters.timeImage = time.image;
    boosters.timeQtyImage = time.qtyImage;
    boosters.timeLockImage = time.lockImage;
    boosters.timeQtyText = time.qtyText;
    boosters.timeLevelUnlock = time.unlockText;
    named(ui::button(card, "Play",
                     [bm] {
                         if (bm) bm->ProceedToGame();
                     },
                     ui::at(0, -390, 560, 160), {.fontSize = 72.0f}),
          tripleUiNames::boosterPlay);
    return boosters;
}

// ---- lives dialog ------------------------------------------------------------------------

LifeHelper& buildLivesDialog(GameObject& managers, GameObject& root) {
    // Used by both the level and the home scene, so it depends on nothing from the level's parts.
    auto& lives = managers.addComponent<LifeHelper>();
    const Handle<LifeHelper> l = handle(lives);
    Handle<GameObject> layer;
    GameObject& card = dialogCard(root, "LifePanel", "Lives", 1100, layer);
    lives.lifePanel = layer;
    lives.dialogPanel = handle(card);
    dialogCloseButton(card, [l] {
        if (l) l->onBtnCloseClick();
    });
    ui::icon(card, "♥", ui::at(0, 250, 280, 280), ui::colors::red);
    // Drawn over the heart, with the same centre and size, so the number of lives stands inside
    // it. The manager replaces the "5".
    lives.counterText = handle(ui::bold(
        ui::label(card, "5", 80.0f, TextAnchor::MiddleCenter, ui::at(0, 250, 280, 280), ui::colors::white)));
    lives.timeCounterText = handle(
        ui::label(card, "", 46.0f, TextAnchor::MiddleCenter, ui::at(0, 60, 800, 70), ui::colors::inkSoft));

    GameObject& buySection = ui::element(card, "LivesBuySection", ui::at(0, -120, 800, 200));
    // The buy and video offers are separate sections, so the manager can switch each one on its
    // own together with everything in it.
    lives.livesBuySection = handle(buySection);
    lives.lifeBuyQtyText = handle(ui::bold(ui::label(buySection, "+0", 64.0f, TextAnchor::MiddleCenter,
                                                     ui::at(-250, 0, 220, 160), ui::colors::red)));
    // The price label's handle is written straight into the component, so the cost can be updated
    // without searching the dialog.
    priceButton(
        buySection, tripleUiNames::lifeBuy,
        [l] {
            if (l) l->onBtnLifeBuyClick();
        },
        ui::at(110, 0, 460, 160), &lives.lifeBuyCostText);

    GameObject& videoSection = ui::element(card, "VideoAdSection", ui::at(0, -330, 800, 180));
    lives.videoAdSection = handle(videoSection);
    named(ui::button(videoSection, "▶ +1 Life",
                     [l] {
                         if (l) l->onBtnVideoWatchClick();
                     },
                     ui::at(0, 0, 560, 150), {.color = ui::colors::orange}),
          tripleUiNames::lifeVideo);
    return lives;
}

// ---- continue offer ------------------------------------------------------------------------

ContinueManager& buildContinueOffer(GameObject& managers, GameObject& panel, const TripleSceneParts& parts) {
    // Adds the offer to a panel that the scene has already built. Only the component goes on the
    // managers object; the widgets become part of that panel.
    auto& offer = managers.addComponent<ContinueManager>();
    offer.gameTimeManager = parts.gameTimeManager;
    const Handle<ContinueManager> c = handle(offer);
    // The panel's card is its last child; the offer fills the card's lower half, the shortfall
    // note between the price and the video so that neither covers it.
    GameObject& card = panel.childCount() > 0 ? *panel.child(panel.childCount() - 1) : panel;
    // The later positions are relative to this box, whose centre lies 250 units below the card's,
    // so moving the box moves the whole offer.
    GameObject& box = ui::element(card, "ContinueOffer", ui::at(0, -250, 860, 560));
    offer.dialogPanel = handle(box);

    Image& wallet = ui::panel(box, ui::at(0, 200, 300, 90), ui::colors::cardShade, 45.0f);
    ui::icon(wallet.gameObject(), "◆", ui::corner(TextAnchor::MiddleLeft, {20, 0}, {60, 60}), kDiamond);
    offer.userDiaText = handle(ui::bold(
        ui::label(wallet.gameObject(), "0", 50.0f, TextAnchor::MiddleCenter, ui::fill(70, 0, 10, 0))));
    offer.offerText =
        handle(ui::bold(ui::label(box, ContinueManager::timeOfferText, 64.0f, TextAnchor::MiddleCenter,
                                  ui::at(0, 290, 800, 90), ui::colors::ink)));
    Button& buy = priceButton(
        box, tripleUiNames::continueBuy,
        [c] {
            if (c) c->onBtnBuyTimeExtClick();
        },
        ui::at(0, 60, 560, 150), &offer.contiCost);
    // The price button's background, which lets the manager change its look. If the button carried
    // no image, the handle would be empty.
    offer.buyImage = Handle<Image>(buy.gameObject().getComponent<Image>());
    // The gap it fills runs from the price button's lower edge at y = -15 to the video button's
    // upper edge at y = -90; at 50 high around -45 the line spans -20 to -70.
    offer.shortText = handle(ui::label(box, "Not enough diamonds: tap to get more", 36.0f,
                                       TextAnchor::MiddleCenter, ui::at(0, -45, 800, 50), ui::colors::red));
    // Shares its place with the shortfall line above, so the two must not be visible together.
    // This one starts empty and hidden.
    Text& note = ui::bold(
        ui::label(box, "", 36.0f, TextAnchor::MiddleCenter, ui::at(0, -45, 800, 50), ui::colors::inkSoft));
    // Keeps the note on one line: with wrapping off, a long text shrinks from 36 down to 24
    // instead of growing into the buttons.
    note.wrap = false;
    note.bestFit = true;
    note.minSize = 24.0f;
    note.maxSize = 36.0f;
    note.gameObject().setActive(false);
    offer.noteText = handle(note);
    Button& video = named(ui::button(box, "▶ Continue",
                                     [c] {
                                         if (c) c->onBtnWatchVideoClick();
                                     },
                                     ui::at(0, -160, 560, 140), {.color = ui::colors::orange}),
                          tripleUiNames::continueVideo);
    offer.videoBtn = handle(video.gameObject());
    named(ui::button(box, "No Thanks",
                     [c] {
                         if (c) c->onBtnCloseClick();
                     },
                     ui::at(0, -310, 400, 100),
                     {.color = ui::colors::cardShade,
                      .textColor = ui::colors::inkSoft,
                      .fontSize = 44.0f,
                      .shadow = false}),
          tripleUiNames::continueNoThanks);
    return offer;
}

// ---- pre-level boosters inside the level ---------------------------------------------------

GameObject& worldPiece(Scene& scene, const char* name, GameObject* parent, MeshId mesh,
                       const glm::vec4& color, const glm::vec3& localPos) {
    GameObject& o = scene.createObject(name, parent);
    // The position is relative to `parent`, so a piece moves and hides with the object it hangs
    // on.
    o.setLocalPosition(localPos);
    o.addComponent<MeshRenderer>(mesh, color);
    return o;
}

BoosterHandler& buildBoosterHandler(GameObject& managers, GameObject& root, GameObject* world,
                                    const TripleSceneParts& parts) {
    // Prepares what the boosters chosen before the level need to play their effects: a blocker,
    // the "+60s" text and the magnet. All three start hidden, and the handler gets the handles to
    // show them.
    auto& handler = managers.addComponent<BoosterHandler>();
    handler.dragController = parts.dragController;
    handler.gameTimeManager = parts.gameTimeManager;
    handler.spawnObjectsManager = parts.spawnObjectsManager;

    // Transparent but still an image over the full screen, so while it is active it takes the taps
    // and the player cannot act during a booster's effect.
    Image& blocker = ui::image(root, ui::fill(), ui::colors::clear);
    blocker.gameObject().setName("BoosterBlockScreen");
    blocker.gameObject().setActive(false);
    handler.blockScreen = handle(blocker.gameObject());

    Text& extra = ui::bold(ui::label(root, "+60s", 150.0f, TextAnchor::MiddleCenter, ui::at(0, 300, 700, 220),
                                     ui::colors::gold));
    extra.gameObject().setName("ExtraTimeAnimation");
    extra.gameObject().setActive(false);
    handler.extraTimeAnimation = handle(extra.gameObject());

    Scene& scene = *managers.scene();
    GameObject& magnet = scene.createObject("MagnetAnimation", world);
    magnet.setPosition({0.0f, 8.0f, 6.0f});
    // The meshes are looked up by name and made only when absent, so building another level does
    // not add copies.
    const MeshId bar = meshLibrary().findOrAdd("magnet.bar", [] {
        return MeshShapes::box({5.0f, 1.0f, 1.0f}, 0.3f);
    });
    const MeshId arm = meshLibrary().findOrAdd("magnet.arm", [] {
        return MeshShapes::box({1.0f, 1.0f, 2.0f}, 0.3f);
    });
    const MeshId tip = meshLibrary().findOrAdd("magnet.tip", [] {
        return MeshShapes::box({1.0f, 1.0f, 0.6f}, 0.2f);
    });
    // The pieces meet exactly. The bar spans z = 1 to 2, the arms -1 to 1 and the tips -1.6 to -1;
    // the arms' outer sides at x = -2.5 and 2.5 match the bar's width of 5. Changing one size
    // means moving its neighbours.
    worldPiece(scene, "MagnetBar", &magnet, bar, ui::colors::red, {0, 0, 1.5f});
    for (const float x : {-2.0f, 2.0f}) {
        GameObject& a = worldPiece(scene, "MagnetArm", &magnet, arm, ui::colors::red, {x, 0, 0.0f});
        // A tip hangs on its arm, so its offset has no x: the arm's -2 or 2 already carries it.
        worldPiece(scene, "MagnetTip", &a, tip, {0.85f, 0.87f, 0.92f, 1.0f}, {0, 0, -1.3f});
    }
    // Empty marker objects, one for each pole. They sit 0.6 beyond the tips' ends at z = -1.6 and
    // half a unit lower, and follow the magnet wherever it moves.
    GameObject& left = scene.createObject("magnetleft", &magnet);
    left.setLocalPosition({-2.0f, -0.5f, -2.2f});
    GameObject& right = scene.createObject("magnetright", &magnet);
    right.setLocalPosition({2.0f, -0.5f, -2.2f});
    // Hidden only after the pieces are on it; activating this one object shows the whole magnet.
    magnet.setActive(false);
    handler.magnetAnimation = handle(magnet);
    handler.magnetleft = handle(left);
    handler.magnetright = handle(right);
    return handler;
}

GameObject& managersObject(GameObject& canvas, const char* name) {
    // Created in the canvas's scene but not under the canvas, so the components are not part of
    // the interface tree.
    GameObject& m = canvas.scene()->createObject(name);
    return m;
}

}  // namespace

TripleModeUi buildTripleModeUi(const TripleSceneParts& parts) {
    TripleModeUi out;
    // The canvas is the one part used without a test, so it must be set. The game objects linked
    // further down are each checked first.
    GameObject& canvas = *parts.canvas;
    GameObject& managers = managersObject(canvas, "EconomyManagers");
    // Built inactive so every component wakes with its references in place.
    managers.setActive(false);
    GameObject& root = ui::element(canvas, "TripleModeUi", ui::fill());
    // The dialogs join the level clock's panels (above its black-out), when there are any.
    GameObject* panels = parts.continuePanel ? parts.continuePanel->parent() : nullptr;
    GameObject& dialogs = ui::element(panels ? *panels : root, "TripleModeDialogs", ui::fill());

    // `out` goes along because some builders make more than the one component they return; the
    // rest of its fields are filled in below.
    StarManager& stars = buildStars(managers, root, dialogs, parts, out);
    MultiplierBehavior& multiplier = buildMultiplier(managers, parts);
    out.mergeFeedback = handle(buildMergeFeedback(managers, root));
    buildInLevelBoosters(managers, root, dialogs, parts, out);
    // Must come before the booster screen, which takes a handle to the lives panel so that it can
    // lead there.
    LifeHelper& lives = buildLivesDialog(managers, dialogs);
    // In a level the pre-level screen only serves the retry and next-level buttons: its
    // holder stays inactive, so its start (which clears the pre-level choices) never runs
    // before this level's spawn and booster handler have used them.
    GameObject& boosterHolder = managersObject(canvas, "BoosterManager");
    boosterHolder.setActive(false);
    BoosterManager& boosters = buildBoosterScreen(boosterHolder, dialogs, lives.lifePanel);
    fitDialogToScreen(boosters.dialogPanel.get());
    // Unlike the booster screen, the handler goes on the managers object and wakes with it, since
    // it has to apply the choices in this level.
    BoosterHandler& handler = buildBoosterHandler(managers, root, parts.world, parts);
    // The offer needs a panel to live in. Without one it is not built, and the handle made from
    // this pointer is empty, which the level clock receives as well.
    ContinueManager* offer =
        parts.continuePanel ? &buildContinueOffer(managers, *parts.continuePanel, parts) : nullptr;
    TutorialManager_3x& tutorial = buildTutorial(managers, root, parts.world, parts, out);

    out.starManager = handle(stars);
    out.multiplier = handle(multiplier);
    out.lifeHelper = handle(lives);
    out.boosterManager = handle(boosters);
    out.boosterHandler = handle(handler);
    out.continueManager = Handle<ContinueManager>(offer);
    out.tutorial = handle(tutorial);
    out.lifePanel = lives.lifePanel;
    out.boosterScreen = boosters.boosterScreen;

    // The links now run the other way: the core, the clock and the spawner existed before this
    // interface and receive handles to the new components here. Each is optional, and a missing
    // one is skipped.
    if (GameCore* core = parts.gameCore.get()) {
        core->starManager = out.starManager;
        core->multiplier = out.multiplier;
        core->mergeFeedback = out.mergeFeedback;
    }
    if (GameTimeManager* clock = parts.gameTimeManager.get()) {
        clock->starManager = out.starManager;
        clock->lifeHelper = out.lifeHelper;
        clock->continueManager = out.continueManager;
        clock->boosterManager = out.boosterManager;
        clock->lifePopup = out.lifePanel;
        clock->boosterPopup = out.boosterScreen;
    }
    if (SpawnObjectsManager* spawner = parts.spawnObjectsManager.get())
        spawner->boosterHandler = out.boosterHandler;
    // The handler was built without the multiplier, so this link is added last, while the managers
    // object is still asleep.
    handler.multiplier = out.multiplier;
    // Everything on the managers object wakes here, so references set on its components must be in
    // place above this line. The pre-level booster holder is a separate object and stays inactive.
    managers.setActive(true);
    return out;
}

// The home scene's version has only lives and boosters. Here BoosterManager shares the managers
// object and wakes with it, so its start does run and clears earlier choices before the player
// picks new ones for the next level.
HomeBoosterUi buildHomeBoosterUi(GameObject& canvas) {
    HomeBoosterUi out;
    GameObject& managers = managersObject(canvas, "HomeBoosterManagers");
    managers.setActive(false);
    GameObject& root = ui::element(canvas, "HomeBoosterUi", ui::fill());
    LifeHelper& lives = buildLivesDialog(managers, root);
    // The lives panel is passed on as in the level, so the lives dialog has to be built first.
    BoosterManager& boosters = buildBoosterScreen(managers, root, lives.lifePanel);
    out.boosterManager = handle(boosters);
    out.lifeHelper = handle(lives);
    out.boosterScreen = boosters.boosterScreen;
    out.lifePanel = lives.lifePanel;
    // Both components wake together, after their widgets and links are set.
    managers.setActive(true);
    return out;
}

}  // namespace q3d
