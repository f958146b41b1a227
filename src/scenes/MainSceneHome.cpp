// The home page: title and the mode's subtitle, the chest row, the play button with its
// progress ring and the next level, the free-video button and the mode switch.
#include "gameplay/home/HomePageManager.h"
#include "scenes/MainSceneParts.h"
#include "ui/SoundController.h"

namespace q3d {
namespace {

// Diameter of the play button. The ring and its track are 80 larger, 480 in all, so they reach 40
// beyond the button on each side.
constexpr float kPlaySize = 400.0f;

}  // namespace

// Adds the HomePageManager to the page and fills its fields as the parts are made, while parts
// that other builders need go into the result. The page should be inactive during the call, as it
// is in buildMainScene, so that the manager wakes with its fields set.
HomePageParts buildHomePage(GameObject& page) {
    HomePageParts out;
    HomePageManager& home = page.addComponent<HomePageManager>();
    out.manager = Handle<HomePageManager>(&home);
    const Handle<HomePageManager> h = out.manager;

    // The column spreads what it shows over the page's height, so no band stays empty on a tall
    // screen, and closes up when the mode switch is hidden.
    GameObject& column = ui::element(page, "HomeColumn", ui::fill());
    LayoutGroup& spread = column.addComponent<LayoutGroup>();
    // Children keep their own sizes and the column keeps the page's height. The four rows take 290
    // + 360 + 520 + 170 = 1340, and what the page has beyond that becomes the gaps between them.
    spread.stretchChildren = false;
    spread.fitContent = false;
    spread.spread = true;

    GameObject& titles = ui::element(column, "Titles", ui::at(0, 0, 1000, 290));
    ui::bold(ui::label(titles, "Quillo 3D", 140.0f, TextAnchor::MiddleCenter, ui::at(0, 45, 1000, 200),
                       ui::colors::white));
    home.modeSubtitle =
        Handle<Text>(&ui::label(titles, HomePageManager::tripleSubtitle, 50.0f, TextAnchor::MiddleCenter,
                                ui::at(0, -105, 1000, 80), ui::colors::white));
    out.chestRow = Handle<GameObject>(&ui::element(column, "ChestRow", ui::at(0, 0, 1000, 360)));

    GameObject& playRow = ui::element(column, "PlayRow", ui::at(0, 0, 1000, 520));
    GameObject& layout = ui::element(playRow, "PlayLayout", ui::at(0, 0, 700, 520));
    home.playBtnLayout = Handle<GameObject>(&layout);
    Image& track = ui::ring(layout, ui::at(0, 0, kPlaySize + 80, kPlaySize + 80), {1, 1, 1, 0.25f}, 34.0f);
    track.raycastTarget = false;
    // Lies exactly over the faint track, so the part that is not yet filled shows the track; the
    // button comes after both and covers the middle.
    Image& ring = ui::ring(layout, ui::at(0, 0, kPlaySize + 80, kPlaySize + 80), ui::colors::gold, 34.0f);
    ring.raycastTarget = false;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;  // from the top
    home.progressFill = Handle<Image>(&ring);
    // The callback is left empty on purpose: buildMainScene subscribes to onClick once the booster
    // manager has been built.
    Button& play = ui::iconButton(layout, "", {}, ui::at(0, 0, kPlaySize, kPlaySize), ui::colors::green);
    play.gameObject().setName(homeNames::play);
    ui::bold(ui::label(play.gameObject(), "PLAY", 96.0f, TextAnchor::MiddleCenter, ui::at(0, 40, 360, 120),
                       ui::colors::white));
    Text& level = ui::bold(ui::label(play.gameObject(), "LEVEL 1", 56.0f, TextAnchor::MiddleCenter,
                                     ui::at(0, -70, 340, 80), {1.0f, 1.0f, 0.85f, 1.0f}));
    level.wrap = false;  // "LEVEL 3500" shrinks to one line
    level.bestFit = true;
    level.minSize = 32.0f;
    level.maxSize = 56.0f;
    out.levelOnPlay = Handle<Text>(&level);
    out.playButton = Handle<GameObject>(&play.gameObject());

    // A child of playRow, not of PlayLayout, so moving or hiding that layout leaves it alone. It
    // spans 295 to 485 across, clear of the ring, which ends at 240, and inside the row's edge at
    // 500.
    Button& video = ui::iconButton(
        playRow, "",
        [h] {
            if (h) h->onBtnVideoAdClick();
        },
        ui::at(390, 0, 190, 190), ui::colors::orange);
    video.gameObject().setName(homeNames::videoButton);
    ui::icon(video.gameObject(), "▶", ui::at(0, 30, 80, 80), ui::colors::white);
    home.videoRwdText =
        Handle<Text>(&ui::bold(ui::label(video.gameObject(), "+20", 48.0f, TextAnchor::MiddleCenter,
                                         ui::at(0, -45, 170, 64), ui::colors::white)));
    home.videoBtn = Handle<GameObject>(&video.gameObject());

    GameObject& mode = ui::element(column, "GameModeLayout", ui::at(0, 0, 900, 170));
    home.gameModeLayout = Handle<GameObject>(&mode);
    Image& pill = ui::panel(mode, ui::fill(), homeLook::bar, 85.0f);
    pill.raycastTarget = false;
    Button& pair = ui::button(mode, "PAIR",
                              [h] {
                                  // Both mode buttons share one handler, so the slider's value
                                  // decides whether a tap counts: 1 is triple and 0 is pair. A tap
                                  // on PAIR at 1 goes through, while at 0 it does nothing.
                                  if (h && h->sliderMode && h->sliderMode->value() > 0.0f)
                                      h->onBtnModeSliderClick();
                              },
                              ui::corner(TextAnchor::MiddleLeft, {20, 0}, {240, 120}),
                              {.color = ui::colors::blue, .fontSize = 50.0f});
    Button& triple = ui::button(mode, "TRIPLE",
                                [h] {
                                    // The exact opposite of the test on PAIR, so at any slider
                                    // value just one of the two buttons reacts.
                                    if (h && h->sliderMode && h->sliderMode->value() <= 0.0f)
                                        h->onBtnModeSliderClick();
                                },
                                ui::corner(TextAnchor::MiddleRight, {-20, 0}, {240, 120}),
                                {.color = ui::colors::purple, .fontSize = 50.0f});
    pair.gameObject().setName("ModePairButton");
    triple.gameObject().setName("ModeTripleButton");
    // Starts at 1, the triple side, in step with the triple subtitle set above. Whole numbers keep
    // it at 0 or 1, which the two tests rely on.
    Slider& slider = ui::slider(mode, ui::at(0, 0, 300, 110), 0.0f, 1.0f, 1.0f);
    slider.wholeNumbers = true;
    slider.gameObject().setName(homeNames::modeSwitch);
    // Set after the buttons were made, which works because their callbacks read the field at the
    // time of the tap.
    home.sliderMode = Handle<Slider>(&slider);
    return out;
}

}  // namespace q3d
