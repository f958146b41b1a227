/*
 * Draws a notification as a banner on a canvas that outlives scene loads, and runs a callback if
 * the player taps it. The canvas is made at the first show() and reused, while the banner is built
 * anew for each notification. A tap, a newer notification and the banner's own timer all end in
 * hide(), which also drops the callback.
 */
#include "platform/sim/SimPushBanner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TweenManager.h"
#include "platform/ui.h"

namespace q3d::sim {
namespace {
constexpr float Height = 230.0f;
// Below the home's counters and a level's top band, so the banner never covers a counter.
constexpr float Margin = 230.0f;
constexpr float SlideSeconds = 0.35f;
}  // namespace

SimPushBanner::~SimPushBanner() {
    if (canvas_) engine().destroy(canvas_.get());
}

void SimPushBanner::show(const PushNotification& n, std::function<void()> open) {
    // Goes first because hide() clears open_: after the assignment below it would wipe the new
    // callback.
    hide();
    if (!canvas_) {
        GameObject& c = ui::canvas("PushBannerCanvas", SortingOrder);
        engine().dontDestroyOnLoad(c);
        canvas_ = Handle<GameObject>(&c);
    }
    open_ = std::move(open);
    ui::ButtonStyle style;
    style.color = ui::colors::card;
    style.textColor = ui::colors::ink;
    style.radius = 36.0f;
    style.fontSize = 1.0f;  // the banner's own labels carry the text
    Button& button = ui::button(
        *canvas_, "", [this] { tap(); }, ui::topBand(Height, Margin), style);
    GameObject& b = button.gameObject();
    banner_ = Handle<GameObject>(&b);
    Image& badge = ui::circle(b, ui::corner(TextAnchor::MiddleLeft, {40, 0}, {120, 120}), ui::colors::orange);
    ui::bold(
        ui::label(badge.gameObject(), "!", 80.0f, TextAnchor::MiddleCenter, ui::fill(), ui::colors::white));
    // The text starts at 190, clear of the badge, which ends at 160.
    ui::bold(ui::label(b, n.title.empty() ? "Quillo 3D" : n.title, 50.0f, TextAnchor::MiddleLeft,
                       ui::fill(190.0f, Height * 0.45f, 40.0f, 20.0f), ui::colors::ink));
    ui::label(b, n.message, 42.0f, TextAnchor::MiddleLeft, ui::fill(190.0f, 20.0f, 40.0f, Height * 0.5f),
              ui::colors::inkSoft);

    // Slides down from above the edge, waits, and slides back up unless tapped first.
    const glm::vec3 home = b.localPosition();
    // The banner rests with its lower edge 460 units under the top (230 margin + 230 height);
    // raised by 690 it starts 230 above the edge.
    const glm::vec3 above = home + glm::vec3(0.0f, Height + 2 * Margin, 0.0f);
    b.setLocalPosition(above);
    engine().tweens().moveLocal(b, home, SlideSeconds).ease(Ease::OutBack).ignoreTimeScale();
    // The delay counts from show(), slide included: the banner rests from 0.35 s to 4 s and is
    // gone at about 4.35 s.
    engine()
        .tweens()
        .delayedCall(b, ShownSeconds,
                     [this, above, shown = Handle<GameObject>(&b)] {
                         if (!shown) return;
                         // A tap while it leaves still opens it.
                         engine()
                             .tweens()
                             .moveLocal(*shown, above, SlideSeconds)
                             .ease(Ease::InCubic)
                             .ignoreTimeScale()
                             .onComplete([this, shown] {
                                 // A newer banner may have taken over during the slide; hide()
                                 // would then remove that one, so the handles are compared.
                                 if (shown && shown.get() == banner_.get()) hide();
                             });
                     })
        .ignoreTimeScale();
}

void SimPushBanner::tap() {
    if (!banner_) return;
    // Taken out before hide(), which would clear it, and run last, so the callback may show
    // another banner.
    std::function<void()> open = std::exchange(open_, {});
    hide();
    if (open) open();
}

void SimPushBanner::hide() {
    if (banner_) engine().destroy(banner_.get());
    banner_ = {};
    open_ = {};
}

}  // namespace q3d::sim
