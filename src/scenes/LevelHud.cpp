#include "scenes/LevelHud.h"

#include "gameplay/GameTimeManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LivesCounter.h"
#include "gameplay/UITextManager.h"
#include "gameplay/WinStarsFlight.h"
#include "gameplay/home/SettingsManager.h"
#include "platform/engine/ui/Canvas.h"
#include "scenes/SwitchRow.h"
#include "ui/DialogParts.h"

namespace q3d {
namespace {

constexpr glm::vec4 kBand{0.36f, 0.30f, 0.62f, 1.0f};
constexpr glm::vec4 kPill{0.22f, 0.18f, 0.42f, 0.95f};

Button& named(Button& b, const char* name) {
    b.gameObject().setName(name);
    return b;
}

// A dim full-screen layer with a card in the middle; returns the card. The layer starts hidden.
GameObject& dialog(GameObject& parent, const std::string& name, const std::string& title, float height,
                   Handle<Text>* titleText = nullptr) {
    const DialogLayer d = hiddenDialog(parent, name, title, {900.0f, height});
    if (titleText) *titleText = Handle<Text>(&d.title);
    return d.card;
}

// The top band's content, laid out for the 16:9 canvas plus the band's overhang. On a narrower
// canvas (a phone taller than 16:9) it keeps that layout and shrinks to the band's width, so the
// clock and the star counter never overlap or leave the screen; wider canvases spread it.
constexpr float kHudBandHeight = 250.0f;
constexpr float kHudBandInset = -40.0f;
constexpr float kHudRowWidth = 1080.0f - 2.0f * kHudBandInset;

GameObject& hudRow(GameObject& band) {
    GameObject& row = ui::element(band, "HudRow", ui::fill());
    const Canvas* canvas = rectTransformOf(band).canvas();
    const float width = canvas ? canvas->size().x - 2.0f * kHudBandInset : kHudRowWidth;
    if (width < kHudRowWidth) {
        rectTransformOf(row).place(ui::at(0, 0, kHudRowWidth, kHudBandHeight));
        row.setLocalScale(glm::vec3(width / kHudRowWidth));
    }
    return row;
}

// The player's star total where the band shows it: the win screen's counter that the flight
// from the big star fills sits exactly over the band's.
constexpr glm::vec2 kHudStarPillOffset{-80.0f, -10.0f};
constexpr glm::vec2 kHudStarPillSize{250.0f, 110.0f};

Image& starPill(GameObject& row) {
    Image& pill = ui::panel(row, ui::corner(TextAnchor::MiddleRight, kHudStarPillOffset, kHudStarPillSize),
                            kPill, 56.0f);
    ui::icon(pill.gameObject(), "★", ui::corner(TextAnchor::MiddleLeft, {14, 0}, {86, 86}), ui::colors::gold);
    return pill;
}

Text& starTotal(Image& pill) {
    Text& total = ui::bold(ui::label(pill.gameObject(), "0", 64.0f, TextAnchor::MiddleCenter,
                                     ui::fill(90, 0, 16, 0), ui::colors::white));
    total.wrap = false;
    return total;
}

// A round booster button with its count badge.
Button& boosterButton(GameObject& band, const char* name, const std::string& glyph, float x,
                      const glm::vec4& color, Handle<Text>& count) {
    Button& b = named(ui::iconButton(band, glyph, {}, ui::at(x, -12, 160, 160), color), name);
    Image& badge = ui::circle(b.gameObject(), ui::at(62, 62, 72, 72), ui::colors::red);
    count = Handle<Text>(&ui::bold(
        ui::label(badge.gameObject(), "0", 40.0f, TextAnchor::MiddleCenter, ui::fill(), ui::colors::white)));
    return b;
}

void buildTopBand(GameObject& canvas, GameTimeManager& clock, UITextManager& texts, LevelHud& hud) {
    Image& band = ui::panel(canvas, ui::topBand(kHudBandHeight, kHudBandInset), kBand, 40.0f, true);
    band.gameObject().setName("TopBand");
    hud.topBand = Handle<GameObject>(&band.gameObject());
    // Reaches up past the screen's edge, so a band lowered for a notch or a tall screen shows
    // no sliver of the board above it.
    ui::image(band.gameObject(), ui::fill(0.0f, kHudBandHeight + kHudBandInset, 0.0f, -200.0f), kBand)
        .raycastTarget = false;
    GameObject& b = hudRow(band.gameObject());

    hud.pauseButton = Handle<Button>(
        &named(ui::iconButton(
                   b, "❚❚",
                   [c = Handle<GameTimeManager>(&clock)] {
                       if (c) c->Pause();
                   },
                   ui::corner(TextAnchor::MiddleLeft, {60, -10}, {130, 130}), ui::colors::orange),
               hudNames::pause));

    Image& clockPill = ui::panel(b, ui::at(0, 10, 360, 130), kPill, 64.0f);
    clockPill.gameObject().setName(hudNames::clock);
    ui::icon(clockPill.gameObject(), "◷", ui::corner(TextAnchor::MiddleLeft, {22, 0}, {80, 80}),
             ui::colors::gold);
    // Right-aligned in a box that holds "00:00": the font's digits share one width, so from
    // "1:30" to "01:29" and on every second no digit moves, only a leading zero appears.
    Text& timer = ui::bold(ui::label(clockPill.gameObject(), "0:00", 64.0f, TextAnchor::MiddleRight,
                                     ui::fill(110, 0, 30, 0), ui::colors::white));
    timer.wrap = false;
    clock.timerText = Handle<Text>(&timer);
    texts.levelNoText = Handle<Text>(&ui::bold(ui::label(b, "LEVEL 1", 38.0f, TextAnchor::MiddleCenter,
                                                         ui::at(0, -82, 360, 50), ui::colors::white)));

    // The band overhangs the screen by its inset: the pill keeps the pause button's margin inside it.
    Image& stars = starPill(b);
    stars.gameObject().setName(hudNames::stars);
    hud.starText = Handle<Text>(&starTotal(stars));

    // The multiplier bar hangs under the band, over the play area: it only shows, so touches pass
    // through it to the objects below.
    Image& track = ui::panel(canvas, ui::corner(TextAnchor::UpperCenter, {0, -262}, {560, 44}), kPill, 22.0f);
    Image& fill = ui::panel(track.gameObject(), ui::fill(6), ui::colors::gold, 16.0f);
    track.gameObject().setName("MultiplierBar");
    hud.multiplierBar = Handle<GameObject>(&track.gameObject());
    track.raycastTarget = false;
    fill.raycastTarget = false;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    hud.multiplierFill = Handle<Image>(&fill);
    hud.multiplierText = Handle<Text>(&ui::bold(
        ui::label(track.gameObject(), "x1", 40.0f, TextAnchor::MiddleCenter, ui::fill(), ui::colors::white)));
}

void buildBottomBand(GameObject& canvas, UITextManager& texts, LevelHud& hud) {
    GameObject& b = ui::element(canvas, "BottomBand", ui::bottomBand(220.0f));
    hud.bottomBand = Handle<GameObject>(&b);
    hud.hintButton =
        Handle<Button>(&boosterButton(b, hudNames::hint, "✦", -130, ui::colors::orange, texts.hintQtyText));
    hud.freezeButton = Handle<Button>(
        &boosterButton(b, hudNames::freeze, "❄", 130, ui::colors::blue, texts.timeFreezeQtyText));
}

// The stars the level banked, and the player's total in the corner where the star counter
// sits, which the flight from the big star fills.
void buildWinStars(GameObject& screen, GameObject& card) {
    auto& flight = screen.addComponent<WinStarsFlight>();
    Image& star = ui::icon(card, "★", ui::at(-120, 230, 210, 210), ui::colors::gold);
    flight.source = Handle<GameObject>(&star.gameObject());
    Text& won = ui::bold(ui::label(card, "+0", 96.0f, TextAnchor::MiddleLeft, ui::at(140, 225, 300, 130)));
    won.wrap = false;
    flight.wonText = Handle<Text>(&won);
    GameObject& band = ui::element(screen, "CounterBand", ui::topBand(kHudBandHeight, kHudBandInset));
    Image& pill = starPill(hudRow(band));
    flight.totalText = Handle<Text>(&starTotal(pill));
    flight.counter = Handle<GameObject>(&pill.gameObject());
    flight.layer = Handle<GameObject>(&screen);
}

// The settings page's sound and music switches at the top of the pause card: a player who
// wants quiet need not leave the level for it.
void buildPauseSwitches(GameObject& card) {
    SettingsManager& settings = card.addComponent<SettingsManager>();
    const Handle<SettingsManager> s(&settings);
    const SwitchParts sound = switchRow(
        card, "♪", "Sound", hudNames::pauseSound,
        [s] {
            if (s) s->ToggleSound();
        },
        ui::at(0, 370, 760, 130));
    settings.soundOnIcon = sound.on;
    settings.soundOffIcon = sound.off;
    const SwitchParts music = switchRow(
        card, "♫", "Music", hudNames::pauseMusic,
        [s] {
            if (s) s->ToggleMusic();
        },
        ui::at(0, 220, 760, 130));
    settings.musicOnIcon = music.on;
    settings.musicOffIcon = music.off;
}

void buildPanels(GameObject& root, GameTimeManager& clock, LevelManager& levels, LevelHud& hud) {
    const Handle<GameTimeManager> c(&clock);
    GameObject& blackOut = ui::element(root, "BlackOut", ui::fill());
    ui::backdrop(blackOut, {0.05f, 0.04f, 0.10f, 0.72f});
    blackOut.setActive(false);
    clock.blackOut = Handle<GameObject>(&blackOut);

    GameObject& pause = dialog(root, "PausePanel", "Paused", 1200);
    clock.pausePanel = Handle<GameObject>(pause.parent());
    buildPauseSwitches(pause);
    ui::button(
        pause, "Resume",
        [c] {
            if (c) c->Resume();
        },
        ui::at(0, 40, 560, 150));
    named(ui::button(pause, "Restart",
                     [c] {
                         if (c) c->ReloadScene();
                     },
                     ui::at(0, -140, 560, 150), {.color = ui::colors::orange}),
          hudNames::retry);
    ui::button(pause, "Quit Level",
               [c] {
                   if (c) c->LoadMainMenu();
               },
               ui::at(0, -320, 560, 150), {.color = ui::colors::red});
    ui::label(pause, "Leaving or restarting costs a life", 38.0f, TextAnchor::MiddleCenter,
              ui::at(0, -450, 800, 60), ui::colors::inkSoft);

    GameObject& lose = dialog(root, "LosePanel", "Level Failed", 900);
    clock.losePanel = Handle<GameObject>(lose.parent());
    // The lives left, inside the heart, and plain words on which way out costs one.
    ui::icon(lose, "♥", ui::at(0, 190, 230, 230), ui::colors::red);
    auto& lives = lose.parent()->addComponent<LivesCounter>();
    lives.text = Handle<Text>(&ui::bold(
        ui::label(lose, "5", 76.0f, TextAnchor::MiddleCenter, ui::at(0, 195, 200, 120), ui::colors::white)));
    ui::label(lose, "No life lost: retry for free", 44.0f, TextAnchor::MiddleCenter, ui::at(0, 40, 820, 70),
              ui::colors::ink);
    named(ui::button(
              lose, "Retry",
              [c] {
                  if (c) c->restartFromLevelFail();
              },
              ui::at(0, -90, 560, 150)),
          hudNames::retryLevel);
    // Leaving a failed level quits it: it costs a life like the pause panel's quit.
    named(ui::button(lose, "Home  −1 ♥",
                     [c] {
                         if (c) c->LoadMainMenu();
                     },
                     ui::at(0, -260, 560, 150), {.color = ui::colors::blue}),
          hudNames::failHome);

    Handle<Text> header;
    GameObject& cont = dialog(root, "ContinuePanel", "Time's Up!", 1260, &header);
    clock.continueHeaderText = header;
    clock.continuePanel = Handle<GameObject>(cont.parent());
    ui::ring(cont, ui::at(0, 250, 300, 300), ui::colors::cardShade, 26.0f);
    Image& ring = ui::ring(cont, ui::at(0, 250, 300, 300), ui::colors::orange, 26.0f);
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = Image::Origin360::Top;
    clock.continueCircle = Handle<Image>(&ring);
    clock.continueTimerText = Handle<Text>(&ui::bold(
        ui::label(cont, "10", 120.0f, TextAnchor::MiddleCenter, ui::at(0, 250, 300, 300), ui::colors::ink)));
    // The continue offer (built with the stars and boosters) says here what a continue gives.

    GameObject& next = dialog(root, "NextLevelScreen", "Well Done!", 980);
    clock.nextLevelScreen = Handle<GameObject>(next.parent());
    buildWinStars(*next.parent(), next);
    clock.levelClearText = Handle<Text>(&ui::bold(ui::label(
        next, "Level 1 Clear!", 72.0f, TextAnchor::MiddleCenter, ui::at(0, 40, 820, 110), ui::colors::ink)));
    Button& nextBtn = named(ui::button(
                                next, "Next Level",
                                [c] {
                                    if (c) c->onBtnNextLevelClick();
                                },
                                ui::at(0, -150, 620, 160)),
                            hudNames::nextLevel);
    hud.nextLevelButton = Handle<Button>(&nextBtn);
    clock.NextlevelText = nextBtn.label;
    hud.homeButton = Handle<Button>(&named(ui::button(next, "Home",
                                                      [c] {
                                                          if (c) c->onBtnHomeClick();
                                                      },
                                                      ui::at(0, -330, 620, 140), {.color = ui::colors::blue}),
                                           hudNames::home));

    // The reveal: a band at the top and the claim button at the bottom leave the middle open
    // for the new kind turning in the 3D scene behind.
    GameObject& reveal = ui::element(root, "NewPackPanel", ui::fill());
    Image& banner = ui::panel(reveal, ui::corner(TextAnchor::UpperCenter, {0, -330}, {860, 190}),
                              ui::colors::purple, 56.0f, true);
    ui::bold(ui::label(banner.gameObject(), "New Item Unlocked!", 66.0f, TextAnchor::MiddleCenter, ui::fill(),
                       ui::colors::white));
    const Handle<LevelManager> lm(&levels);
    hud.claimNewPackButton = Handle<Button>(&named(
        ui::button(reveal, "Claim",
                   [lm] {
                       if (lm) lm->ClaimNewPack();
                   },
                   ui::corner(TextAnchor::LowerCenter, {0, 360}, {560, 170}), {.color = ui::colors::green}),
        hudNames::claimNewPack));
    reveal.setActive(false);
    levels.newPackPanel = Handle<GameObject>(&reveal);
}

}  // namespace

LevelHud buildLevelHud(GameObject& canvas, GameTimeManager& clock, LevelManager& levels,
                       UITextManager& texts) {
    LevelHud hud;
    buildTopBand(canvas, clock, texts, hud);
    buildBottomBand(canvas, texts, hud);
    GameObject& panels = ui::element(canvas, "LevelPanels", ui::fill());
    hud.panels = Handle<GameObject>(&panels);
    buildPanels(panels, clock, levels, hud);
    return hud;
}

}  // namespace q3d
