#pragma once
// A scroll list: its content (a child of the viewport, usually taller than it) moves with
// drags along the enabled axes, keeps moving with inertia, and is kept inside the viewport
// (Clamped: hard stop; Elastic: springs back after an over-drag). The normalized position
// is 0..1 per axis: vertical 1 = top of the content shown, 0 = bottom. Scrollbars show only
// while there is something to scroll.
#include <glm/glm.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiPointerHandler.h"

namespace q3d {

class Scrollbar;

class ScrollRect : public Component, public UiPointerHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // defaults to this element
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Handle<Scrollbar> verticalScrollbar;
    Handle<Scrollbar> horizontalScrollbar;
    Event<glm::vec2> onValueChanged;  // normalized position, when the content moved

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(const glm::vec2& p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    glm::vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    bool acceptsPointer() const override { return isActiveAndEnabled(); }
    bool dragsAlong(DragAxis axis) const override {
        return axis == DragAxis::Horizontal ? horizontal : axis == DragAxis::Vertical && vertical;
    }
    void onPointerDown(const UiPointer& p) override;
    void onBeginDrag(const UiPointer& p) override;
    void onDrag(const UiPointer& p) override;
    void onEndDrag(const UiPointer& p) override;
    void onPointerCancel() override;
    void lateUpdate() override;

  private:
    RectTransform* viewRect() const;
    // Content and viewport in viewport units.
    UiRect contentBounds() const;
    UiRect viewBounds() const;
    // How far the content must move to be back inside (zero when it is).
    glm::vec2 overflow(const glm::vec2& extraMove = glm::vec2(0.0f)) const;
    void moveContent(glm::vec2 delta);
    void syncScrollbars();
    glm::vec2 screenDeltaToView(const glm::vec2& delta) const;

    glm::vec2 velocity_{0.0f};
    glm::vec2 lastNormalized_{-1.0f};
    bool dragging_ = false;
};

}  // namespace q3d
