/*
 * Builds and animates the sample ads on one canvas that root() creates on demand and that survives
 * scene changes. For a full-screen ad the order is open, update with the playing time, then close;
 * the banner is independent of it and only shares the canvas. The overlay keeps no time and makes
 * no decisions: its owner says how far the ad is and when it may be closed. Every object is held
 * by a handle that is tested before use, so a destroyed object is skipped or rebuilt.
 */
#include "platform/sim/SimAdOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/ui.h"

namespace q3d::sim {
namespace {

constexpr glm::vec4 AdBlack{0.05f, 0.05f, 0.08f, 1.0f};
constexpr glm::vec4 TagYellow{1.0f, 0.85f, 0.20f, 1.0f};

// The placeholder creative: rings and a tile pattern in shifting colours; it names no brand.
void buildCreative(GameObject& parent, bool rewarded) {
    const glm::vec4 a = rewarded ? ui::colors::purple : ui::colors::blue;
    const glm::vec4 b = rewarded ? ui::colors::gold : ui::colors::orange;
    ui::panel(parent, ui::at(0, 80, 900, 900), a, 80.0f);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const bool even = (row + col) % 2 == 0;
            // Centres lie 190 apart and each tile is 150 wide, which leaves gaps of 40. Columns
            // run from -285 to 285 around 0 and rows from 365 down to -205 around 80, the centre
            // of the panel behind them.
            ui::panel(parent, ui::at(-285.0f + 190.0f * col, 365.0f - 190.0f * row, 150, 150),
                      even ? b : ui::colors::white, 30.0f);
        }
    }
    ui::ring(parent, ui::at(0, 80, 620, 620), ui::colors::white, 26.0f);
    ui::circle(parent, ui::at(0, 80, 320, 320), ui::colors::green);
    ui::label(parent, rewarded ? "Sample video" : "Sample ad", 84.0f, TextAnchor::MiddleCenter,
              ui::at(0, -520, 1000, 120), ui::colors::white);
    ui::label(parent, "A placeholder picture drawn by the game's ad simulator", 38.0f,
              TextAnchor::MiddleCenter, ui::at(0, -620, 1000, 100), {0.78f, 0.78f, 0.84f, 1.0f});
}

}  // namespace

SimAdOverlay::~SimAdOverlay() {
    if (canvas_) engine().destroy(canvas_.get());
}

// The handle tests false once the canvas is gone, so callers must fetch the root through here and
// not keep the reference.
GameObject& SimAdOverlay::root() {
    if (!canvas_) {
        GameObject& c = ui::canvas("AdOverlayCanvas", SortingOrder);
        // Fitted to the width: on a tall phone the ad grows room above and below, never
        // runs off the sides.
        if (Canvas* canvas = c.getComponent<Canvas>()) canvas->matchWidthOrHeight = 0.0f;
        engine().dontDestroyOnLoad(c);
        canvas_ = Handle<GameObject>(&c);
    }
    return *canvas_;
}

void SimAdOverlay::open(bool rewarded) {
    // Only one ad exists at a time; opening over another replaces it without calling onClose_.
    close();
    rewarded_ = rewarded;
    GameObject& ad = ui::element(root(), "FullScreenAd", ui::fill());
    ad_ = Handle<GameObject>(&ad);
    ui::backdrop(ad, AdBlack);
    GameObject& creative = ui::element(ad, "Creative", ui::fill());
    creative_ = Handle<GameObject>(&creative);
    buildCreative(creative, rewarded);
    Image& tag = ui::panel(ad, ui::corner(TextAnchor::UpperLeft, {40, -60}, {460, 96}), TagYellow, 20.0f);
    ui::bold(ui::label(tag.gameObject(), "Advertisement", 50.0f, TextAnchor::MiddleCenter, ui::fill(),
                       ui::colors::ink));
    // Empty until the first update fills in the seconds left.
    Text& count = ui::label(ad, "", 48.0f, TextAnchor::MiddleCenter,
                            ui::corner(TextAnchor::LowerCenter, {0, 120}, {1000, 90}), ui::colors::white);
    countdown_ = Handle<Text>(&count);
    Button& closeBtn = ui::iconButton(
        ad, "✕",
        [this] {
            // Only reports the tap. The ad stays up until the owner calls close().
            if (onClose_) onClose_();
        },
        ui::corner(TextAnchor::UpperRight, {-40, -50}, {120, 120}), ui::colors::white, AdBlack);
    closeButton_ = Handle<GameObject>(&closeBtn.gameObject());
    // Starts hidden; update shows it as soon as the owner allows closing.
    closeBtn.gameObject().setActive(false);
}

void SimAdOverlay::update(double elapsed, double length, bool closable) {
    if (!ad_) return;
    // Rounded up, so 0 appears only when the time is over: at 12.3 of 30 seconds it shows 18. A
    // time past the length counts as 0, not as a negative number.
    const int left = static_cast<int>(std::ceil(std::max(length - elapsed, 0.0)));
    if (countdown_) {
        countdown_->text =
            rewarded_ ? fmt::format("Reward in {} s", left) : fmt::format("Ad closes in {} s", left);
    }
    if (closeButton_) closeButton_->setActive(closable);
    if (creative_) {  // a slow pulse so the creative reads as a moving picture
        // The scale swings between 0.97 and 1.03, one full swing in about 3.1 seconds.
        const float s = 1.0f + 0.03f * static_cast<float>(std::sin(elapsed * 2.0));
        creative_->setLocalScale({s, s, 1.0f});
    }
}

// Removes the full-screen ad and leaves canvas and banner alone; with no ad open it changes
// nothing.
void SimAdOverlay::close() {
    if (ad_) engine().destroy(ad_.get());
    ad_ = {};
    closeButton_ = {};
    countdown_ = {};
    creative_ = {};
}

void SimAdOverlay::setBanner(bool shown, bool top) {
    // The strip is always rebuilt, even if already shown, so a new edge or screen size takes
    // effect with the next call.
    if (banner_) engine().destroy(banner_.get());
    banner_ = {};
    if (!shown) return;
    GameObject& r = root();
    const Canvas* canvas = r.getComponent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float px = 50.0f * static_cast<float>(screen().height) / 960.0f;
    // The height is worked out in pixels and divided by the canvas scale, since the layout uses
    // canvas units. On a screen 1920 pixels high it is 100 pixels, or 50 units at a scale of 2.
    const float height = px / scale;
    Image& strip =
        ui::image(r, top ? ui::topBand(height) : ui::bottomBand(height), {0.93f, 0.93f, 0.96f, 1.0f});
    banner_ = Handle<GameObject>(&strip.gameObject());
    strip.gameObject().setSiblingIndex(0);  // under a full-screen ad
    Image& tag =
        ui::panel(strip.gameObject(), ui::corner(TextAnchor::MiddleLeft, {12, 0}, {90, height * 0.62f}),
                  TagYellow, 8.0f);
    ui::label(tag.gameObject(), "Ad", height * 0.4f, TextAnchor::MiddleCenter, ui::fill(), ui::colors::ink);
    ui::label(strip.gameObject(), "Advertisement · sample banner", height * 0.42f, TextAnchor::MiddleCenter,
              ui::fill(120.0f, 0.0f, 20.0f, 0.0f), ui::colors::ink);
}

}  // namespace q3d::sim
