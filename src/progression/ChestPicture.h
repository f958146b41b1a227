#pragma once
// A treasure chest drawn from UI shapes, as the home cards and the chest dialogs show it: a
// planked body with straps, corner plates and a lock, a domed lid on a hinge, a sheen on both
// and a soft shadow below. Opening turns the lid up and lights the gold inside.
#include <glm/glm.hpp>

#include "platform/ui.h"

namespace q3d {

struct ChestPicture {
    Handle<GameObject> root;
    Handle<GameObject> lid;
    Handle<Image> inside;
    float openAngle = 35.0f;  // degrees the lid turns up when open
};

ChestPicture buildChestPicture(GameObject& parent, const Place& place, const glm::vec4& color);
// Sets the lid at once (a card drawn full or closed).
void setChestOpen(const ChestPicture& chest, bool open);
// Swings the lid open with a little overshoot, as the dialog's open does.
void swingChestOpen(const ChestPicture& chest);

}  // namespace q3d
