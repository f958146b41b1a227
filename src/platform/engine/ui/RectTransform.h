#pragma once
// The rectangle of a UI element: anchors in the parent's rectangle (0..1 each axis), a pivot
// in its own rectangle, and a size added to the anchored span. The pivot's offset from its
// anchor point (the anchored position) is the object's local position (x, y), and the
// object's local scale and z rotation apply around the pivot, so the engine's move, scale
// and rotate tweens animate UI elements too. Units are canvas units (a 1080x1920 reference).
#include <array>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ui/UiRect.h"

namespace q3d {

class Canvas;
class GameObject;

// Where an element goes in its parent; the ui builders take one (see ui.h: at, fill, ...).
struct Place {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};  // anchored position
    glm::vec2 size{100.0f};    // size delta: added to the anchored span
};

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(const glm::vec2& p);
    void place(const Place& p);
    // Edges relative to the anchors: offsetMin = lower-left corner from anchorMin, offsetMax =
    // upper-right corner from anchorMax (a stretched element with insets uses these).
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void setOffsets(const glm::vec2& offsetMin, const glm::vec2& offsetMax);
    void setSize(const glm::vec2& size);  // keeps the anchors, changes sizeDelta to reach it

    // The rectangle in its own units, the pivot at the origin.
    UiRect rect() const;
    glm::vec2 size() const { return rect().size(); }

    // Own units -> parent's units / canvas units / screen pixels (origin bottom left, y up).
    glm::mat3 localToParent() const;
    glm::mat3 localToCanvas() const;
    glm::mat3 localToScreen() const;
    glm::vec2 screenToLocal(const glm::vec2& screenPoint) const;
    std::array<glm::vec2, 4> screenCorners() const;  // lower left, upper left, upper right, lower right
    bool containsScreenPoint(const glm::vec2& screenPoint) const;
    glm::vec2 screenCenter() const { return glm::vec2(localToScreen() * glm::vec3(rect().center(), 1.0f)); }

    RectTransform* parentRect() const;
    Canvas* canvas() const;  // the root canvas above (or on) this element
};

// The element's RectTransform, added when missing.
RectTransform& rectTransformOf(GameObject& o);

}  // namespace q3d
