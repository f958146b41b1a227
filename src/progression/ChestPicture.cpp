/*
 * Builds the chest as nested UI images, from the shadow at the back to the lid in front, with
 * nearly every size a share of the place it is given. The returned handles to the root, the hinge
 * and the gold are all that setChestOpen() and swingChestOpen() need to pose it later. Both turn
 * the hinge, never the lid image itself.
 */
#include "progression/ChestPicture.h"

#include "platform/engine/Engine.h"

namespace q3d {
namespace {

constexpr glm::vec4 kGold{0.98f, 0.80f, 0.30f, 1.0f};
constexpr glm::vec4 kGoldDark{0.80f, 0.56f, 0.16f, 1.0f};
// Translucent, like the plank lines, so both tint whatever colour the chest is painted in.
constexpr glm::vec4 kSheen{1.0f, 1.0f, 1.0f, 0.32f};
constexpr glm::vec4 kPlankLine{0.0f, 0.0f, 0.0f, 0.14f};

Image& shape(GameObject& parent, const Place& place, const glm::vec4& color, const Sprite& sprite) {
    Image& img = ui::image(parent, place, color, sprite);
    // The picture takes no taps itself, so it does not get in the way of what it is drawn on.
    img.raycastTarget = false;
    return img;
}

// The lighter top of a painted wooden surface.
Sprite shaded(float radius) { return Sprite::rounded(radius).gradient({1.22f, 1.22f, 1.22f, 1.0f}); }

// Two gold straps across a surface of width w and height h, centred on it.
void straps(GameObject& surface, float w, float h) {
    for (float x : {-0.3f * w, 0.3f * w}) shape(surface, ui::at(x, 0, w * 0.1f, h), kGold, shaded(w * 0.02f));
}

}  // namespace

ChestPicture buildChestPicture(GameObject& parent, const Place& place, const glm::vec4& color) {
    ChestPicture c;
    GameObject& root = ui::element(parent, "Chest", place);
    const glm::vec2 s = place.size;
    // A soft shadow on whatever the chest stands on.
    Image& shadow = shape(root, ui::at(0, -s.y * 0.43f, s.x * 0.98f, s.y * 0.14f), {0.1f, 0.05f, 0.2f, 0.28f},
                          Sprite::circle());
    shadow.sprite.softness = s.y * 0.05f;
    Image& inside =
        shape(root, ui::at(0, s.y * 0.12f, s.x * 0.8f, s.y * 0.3f), kGold, Sprite::rounded(12.0f));
    // A child of the gold, so it is shown and hidden together with it.
    Image& glow = shape(inside.gameObject(), ui::at(0, s.y * 0.05f, s.x * 0.5f, s.y * 0.16f),
                        {1, 1, 0.85f, 0.8f}, Sprite::circle());
    glow.sprite.softness = s.y * 0.05f;

    // At 300x300 the body is 270x156 and reaches from y -126 to 30; the closed lid covers 21 to
    // 111. Together they hide the gold, which lies between -9 and 81.
    const float bw = s.x * 0.9f, bh = s.y * 0.52f;
    Image& body = shape(root, ui::at(0, -s.y * 0.16f, bw, bh), color, shaded(s.x * 0.07f));
    body.shadowColor = ui::colors::shadow;
    GameObject& b = body.gameObject();
    for (float y : {-0.18f * bh, 0.14f * bh})
        shape(b, ui::at(0, y, bw * 0.92f, s.y * 0.015f), kPlankLine, {});
    straps(b, bw, bh);
    shape(b, ui::at(0, -bh * 0.42f, bw, bh * 0.16f), kGoldDark,
          Sprite::rounded(s.x * 0.05f));  // the foot rim
    shape(b, ui::at(-bw * 0.36f, bh * 0.28f, bw * 0.34f, bh * 0.1f), kSheen, Sprite::rounded(bh * 0.05f));
    Image& lock = shape(b, ui::at(0, bh * 0.3f, s.x * 0.2f, s.y * 0.22f), kGold, shaded(s.x * 0.04f));
    shape(lock.gameObject(), ui::at(0, s.y * 0.02f, s.x * 0.06f, s.x * 0.06f), {0.25f, 0.15f, 0.1f, 1.0f},
          Sprite::circle());
    shape(lock.gameObject(), ui::at(0, -s.y * 0.035f, s.x * 0.025f, s.y * 0.06f), {0.25f, 0.15f, 0.1f, 1.0f},
          {});

    // The lid turns about its back edge: a pivot element at the back, the lid inside it.
    GameObject& hinge = ui::element(root, "Lid", ui::at(-s.x * 0.45f, s.y * 0.1f, 1, 1));
    const float lw = s.x * 0.96f, lh = s.y * 0.3f;
    // The offset of 0.45 of the width undoes the hinge's own, which centres the closed lid on the
    // chest. Turning the hinge by a positive angle then lifts the right end.
    Image& lid = shape(hinge, ui::at(s.x * 0.45f, s.y * 0.12f, lw, lh),
                       color * glm::vec4(1.08f, 1.08f, 1.08f, 1.0f), shaded(lh * 0.48f));
    GameObject& l = lid.gameObject();
    straps(l, lw, lh);
    shape(l, ui::at(0, -lh * 0.38f, lw, lh * 0.24f), kGoldDark, Sprite::rounded(lh * 0.1f));  // the lid's rim
    shape(l, ui::at(-lw * 0.2f, lh * 0.22f, lw * 0.4f, lh * 0.14f), kSheen, Sprite::rounded(lh * 0.07f));
    c.root = Handle<GameObject>(&root);
    c.lid = Handle<GameObject>(&hinge);
    c.inside = Handle<Image>(&inside);
    // Needs the handles set above; it hides the gold, which was created active.
    setChestOpen(c, false);
    return c;
}

void setChestOpen(const ChestPicture& chest, bool open) {
    if (chest.lid) {
        // A swing still running would go on turning the lid after the angle is set.
        engine().tweens().kill(*chest.lid);
        chest.lid->setLocalEulerAngles({0, 0, open ? chest.openAngle : 0.0f});
    }
    if (chest.inside) chest.inside->gameObject().setActive(open);
}

void swingChestOpen(const ChestPicture& chest) {
    // Stops a running swing and starts from a shut lid, even when the chest was already open. It
    // also hides the gold, so that is shown again next.
    setChestOpen(chest, false);
    if (chest.inside) chest.inside->gameObject().setActive(true);
    if (chest.lid) engine().tweens().rotateTo(*chest.lid, {0, 0, chest.openAngle}, 0.45f).ease(Ease::OutBack);
}

}  // namespace q3d
