/*
 * Draws a chest on its card and runs the look of its dialog. buildChestDialog() makes the dialog
 * once, hidden; showClosedChestDialog(), showChestRewards() and hideChestDialog() then switch its
 * parts and start or stop their tweens. The dialog can be shown again and again, so the closed
 * view first undoes what an earlier opening left behind. These functions keep no record of the
 * current step: the caller has to call them in order.
 */
#include "progression/ChestView.h"

#include "platform/engine/Engine.h"
#include "ui/DialogFit.h"
#include "ui/DialogParts.h"
#include "ui/ScreensManager.h"

namespace q3d {
namespace {

// The chest rises a little while closed and settles lower, just over the tiles, once open.
constexpr float kRaise = 50.0f;
// Both offsets count from the rest position, not from each other: a rest y of 150 gives 200 while
// closed and 120 once open.
constexpr float kDrop = -30.0f;

// The label starts empty and is handed back through the reference, for the amount to be filled in
// later. Tiles are 240 wide, so centres 270 apart leave gaps of 30.
GameObject& rewardTile(GameObject& card, float x, const std::string& glyph, const glm::vec4& color,
                       Handle<Text>& label) {
    Image& tile = ui::panel(card, ui::at(x, -120, 240, 240), ui::colors::cardShade, 40.0f);
    ui::icon(tile.gameObject(), glyph, ui::at(0, 30, 120, 120), color);
    label = Handle<Text>(&ui::bold(ui::label(tile.gameObject(), "", 56.0f, TextAnchor::MiddleCenter,
                                             ui::at(0, -70, 220, 70), ui::colors::ink)));
    return tile.gameObject();
}

}  // namespace

// An empty handle is passed over, so callers need not check for a missing part.
void setShown(const Handle<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setShown(const Handle<Text>& t, bool on) {
    if (t) t->gameObject().setActive(on);
}

// Without a screens manager there is no stack, and the answer is false.
bool screenStackOpen() {
    const ScreensManager* screens = ScreensManager::instance();
    return screens && screens->stackCount() > 0;
}

void drawChest(const ChestDisplay& view, bool full) {
    if (view.fillImage) view.fillImage->color = full ? ui::colors::orange : ui::colors::green;
    setShown(view.fullchest, full);
    setShown(view.inProgressChest, !full);
    setChestOpen(view.chestImage, full);
    GameObject* chest = view.chestImage.root.get();
    if (!chest) return;
    // Drawing a chest that is already full must not restart its wobble, so a running tween is left
    // alone. setChestOpen() above kills only the lid's tweens, not this one on the root.
    const bool wobbling = engine().tweens().isTweening(*chest);
    if (full && !wobbling) {
        // The yoyo swings between the starting scale and 1.08, so it has to start from exactly 1.
        chest->setLocalScale(glm::vec3(1.0f));
        engine()
            .tweens()
            .scaleTo(*chest, glm::vec3(1.08f), 0.6f)
            .ease(Ease::InOutSine)
            .loops(-1, LoopType::Yoyo);
    } else if (!full) {
        stopChestWobble(view);
    }
}

void stopChestWobble(const ChestDisplay& view) {
    if (GameObject* chest = view.chestImage.root.get()) {
        engine().tweens().kill(*chest);
        // Killing the tween leaves the scale wherever it was, somewhere between 1 and 1.08.
        chest->setLocalScale(glm::vec3(1.0f));
    }
}

ChestDialog buildChestDialog(GameObject& parent, const std::string& name, const std::string& title,
                             const std::string& powerupGlyph, const std::string& boosterGlyph,
                             const glm::vec4& chestColor) {
    ChestDialog d;
    GameObject& root = screenRoot(parent, name);
    Handle<Text> titleText;
    GameObject& card = dialogCard(root, {940.0f, 1100.0f}, titleText);
    ui::setText(titleText, title);
    Image& glow = ui::image(card, ui::at(0, 200, 520, 520), {1.0f, 0.86f, 0.4f, 0.55f}, Sprite::ring(120.0f));
    glow.raycastTarget = false;
    // Each bar runs through the centre and shows on both sides, so four bars at 0, 45, 90 and 135
    // degrees look like eight rays. As children of the glow they turn with it.
    for (int i = 0; i < 4; ++i) {
        Image& ray = ui::image(glow.gameObject(), ui::at(0, 0, 40, 520), {1.0f, 0.9f, 0.5f, 0.45f},
                               Sprite::rounded(20.0f));
        ray.raycastTarget = false;
        ray.gameObject().setLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
    }
    d.openChestIcon = buildChestPicture(card, ui::at(0, 150, 300, 300), chestColor);
    d.reward1 = Handle<GameObject>(&rewardTile(card, -270, "◆", {0.45f, 0.85f, 1.0f, 1.0f}, d.gemText));
    d.reward2 = Handle<GameObject>(&rewardTile(card, 0, powerupGlyph, ui::colors::orange, d.powerupText));
    d.reward3 = Handle<GameObject>(&rewardTile(card, 270, boosterGlyph, ui::colors::blue, d.boosterText));
    // Open and claim share this place; the show functions keep just one of them active at a time.
    const Place buttonPlace = ui::corner(TextAnchor::LowerCenter, {0, 60}, {520, dialogStyle::buttonHeight});
    d.openButton = Handle<Button>(&ui::button(card, "OPEN", {}, buttonPlace, {.color = ui::colors::orange}));
    d.claimButton = Handle<Button>(&ui::button(card, "CLAIM", {}, buttonPlace));
    d.closeButton = Handle<Button>(&ui::iconButton(
        card, "✕", {}, ui::corner(TextAnchor::UpperRight, {20, 20}, {120, 120}), ui::colors::red));
    d.openButton->gameObject().setName(name + "OpenButton");
    d.claimButton->gameObject().setName(name + "ClaimButton");
    d.closeButton->gameObject().setName(name + "CloseButton");
    d.screen = Handle<GameObject>(&root);
    d.dialogPanel = Handle<GameObject>(&card);
    d.spinnerImageRect = Handle<GameObject>(&glow.gameObject());
    root.setActive(false);
    return d;
}

void showClosedChestDialog(const ChestDialog& d, const glm::vec3& chestRestPos) {
    for (const auto& tile : {d.reward1, d.reward2, d.reward3}) setShown(tile, false);
    if (GameObject* chest = d.openChestIcon.root.get()) {
        // The chest may still be lowered and open from the last time, or on its way there: its
        // tween is stopped before it is put back.
        engine().tweens().kill(*chest);
        chest->setLocalPosition(chestRestPos);
        setChestOpen(d.openChestIcon, false);
    }
    setShown(d.spinnerImageRect, true);
    if (GameObject* glow = d.spinnerImageRect.get()) {
        // Without this, each showing would add another endless turn to the glow. A full turn ends
        // where it began, so the restart does not jump.
        engine().tweens().kill(*glow);
        engine().tweens().rotateBy(*glow, {0, 0, -360.0f}, 10.0f).loops(-1, LoopType::Restart);
    }
    if (GameObject* chest = d.openChestIcon.root.get()) {
        engine().tweens().moveLocal(*chest, chestRestPos + glm::vec3(0.0f, kRaise, 0.0f), 0.1f);
    }
    // A button handle is followed only when it holds something; otherwise an empty handle goes to
    // setShown(), which ignores it.
    setShown(d.openButton ? Handle<GameObject>(&d.openButton->gameObject()) : Handle<GameObject>{}, true);
    setShown(d.claimButton ? Handle<GameObject>(&d.claimButton->gameObject()) : Handle<GameObject>{}, false);
    setShown(d.closeButton ? Handle<GameObject>(&d.closeButton->gameObject()) : Handle<GameObject>{}, true);
    fitDialogToScreen(d.dialogPanel.get());
    setShown(d.screen, true);
    // Moves the dialog behind its siblings in order, so that it is drawn over them.
    if (d.screen) d.screen->setAsLastSibling();
}

void showChestRewards(const ChestDialog& d, const glm::vec3& chestRestPos) {
    for (const auto& tile : {d.reward1, d.reward2, d.reward3}) {
        if (!tile) continue;
        tile->setActive(true);
        // Starts from nothing at each opening, as the last one left the tiles at full size.
        tile->setLocalScale(glm::vec3(0.0f));
        engine().tweens().scaleTo(*tile, glm::vec3(1.0f), 0.3f).ease(Ease::OutBack);
    }
    if (GameObject* chest = d.openChestIcon.root.get()) {
        // A quick tap can come during the 0.1 second rise. The target is counted from the rest
        // position, so the chest settles at the same height wherever the rise was stopped.
        engine().tweens().kill(*chest);
        engine().tweens().moveLocal(*chest, chestRestPos + glm::vec3(0.0f, kDrop, 0.0f), 0.25f);
    }
    setShown(d.spinnerImageRect, false);
    swingChestOpen(d.openChestIcon);
    if (d.openButton) d.openButton->gameObject().setActive(false);
    // Once the rewards show, claiming is the only button left.
    if (d.closeButton) d.closeButton->gameObject().setActive(false);
    if (d.claimButton) d.claimButton->gameObject().setActive(true);
}

void hideChestDialog(const ChestDialog& d) {
    // showChestRewards() only hides the glow, so its endless turn is ended here. The chest and lid
    // stay as they are, since showClosedChestDialog() resets both.
    if (GameObject* glow = d.spinnerImageRect.get()) engine().tweens().kill(*glow);
    setShown(d.screen, false);
}

}  // namespace q3d
