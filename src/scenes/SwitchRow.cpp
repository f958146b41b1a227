/*
 * Builds one settings row whose switch is a transparent button carrying two complete faces, a
 * green ON and a grey OFF. The faces are returned as handles, and the owner shows the one that
 * matches its setting.
 */
#include "scenes/SwitchRow.h"

#include "ui/DialogParts.h"

namespace q3d {
namespace {
constexpr glm::vec4 kOff{0.70f, 0.68f, 0.74f, 1.0f};
}  // namespace

SwitchParts switchRow(GameObject& rows, const std::string& glyph, const std::string& name,
                      const char* buttonName, std::function<void()> onTap, const Place& place) {
    GameObject& row = ui::element(rows, name + "Row", place);
    ui::icon(row, glyph, ui::at(-330, 0, 100, 100), dialogStyle::titleColor);
    ui::bold(ui::label(row, name, 60.0f, TextAnchor::MiddleLeft, ui::at(-20, 0, 440, 100), ui::colors::ink));
    // The button has no colour or shadow of its own: it is the 240 x 120 tap area, and the faces
    // on it supply the look.
    Button& b = ui::button(row, "", std::move(onTap), ui::at(260, 0, 240, 120),
                           {.color = ui::colors::clear, .shadow = false});
    b.gameObject().setName(buttonName);
    SwitchParts out;
    Image& on = ui::panel(b.gameObject(), ui::fill(), ui::colors::green, 60.0f);
    // The faces and their knobs ignore raycasts, so a tap anywhere on the switch reaches the
    // button beneath.
    on.raycastTarget = false;
    ui::circle(on.gameObject(), ui::corner(TextAnchor::MiddleRight, {-10, 0}, {100, 100}), ui::colors::white)
        .raycastTarget = false;
    ui::bold(ui::label(on.gameObject(), "ON", 44.0f, TextAnchor::MiddleLeft, ui::fill(30, 0, 0, 0),
                       ui::colors::white));
    Image& off = ui::panel(b.gameObject(), ui::fill(), kOff, 60.0f);
    off.raycastTarget = false;
    ui::circle(off.gameObject(), ui::corner(TextAnchor::MiddleLeft, {10, 0}, {100, 100}), ui::colors::white)
        .raycastTarget = false;
    ui::bold(ui::label(off.gameObject(), "OFF", 44.0f, TextAnchor::MiddleRight, ui::fill(0, 0, 30, 0),
                       ui::colors::white));
    // Both faces are still active here and cover each other, so the owner must hide one before the
    // row is seen.
    out.on = Handle<GameObject>(&on.gameObject());
    out.off = Handle<GameObject>(&off.gameObject());
    return out;
}

}  // namespace q3d
