/*
 * Moves a content rectangle inside a viewport from drags, inertia and scrollbars, measuring both
 * rectangles in viewport units. The pointer handlers move the content at once and record a
 * velocity, which lateUpdate plays out once the drag has ended. overflow() gives the correction
 * back into the view, and the hard clamp, the spring and setNormalizedPosition share it. Each
 * frame lateUpdate settles the layout first, then the motion, then the bars, and compares the
 * normalized position last, so listeners hear of the final place.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/Scrollbar.h"

namespace q3d {

namespace {
constexpr float kStopSpeed = 1.0f;  // units per second below which inertia ends
}

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return &rectTransformOf(gameObject());
}

UiRect ScrollRect::viewBounds() const { return viewRect()->rect(); }

// Goes through screen space, so scale or rotation between the two elements is included. Without
// content it returns the view itself, which leaves nothing hidden and nothing to scroll.
UiRect ScrollRect::contentBounds() const {
    if (!content) return viewBounds();
    const glm::mat3 toView = glm::inverse(viewRect()->localToScreen()) * content->localToScreen();
    return affine::bounds(toView, content->rect());
}

// With a view of 0..100 and content at 20..320, the bottom edge shows a gap of 20, so out.y is
// -20. extraMove tests a move before it is made. Unrestricted movement yields zero, so callers
// need no check of their own.
glm::vec2 ScrollRect::overflow(const glm::vec2& extraMove) const {
    if (movementType == MovementType::Unrestricted || !content) return glm::vec2(0.0f);
    const UiRect view = viewBounds();
    UiRect c = contentBounds();
    c.min += extraMove;
    c.max += extraMove;
    glm::vec2 out(0.0f);
    // Vertical: content shorter than the view sticks to the top; taller never shows a gap.
    if (c.height() <= view.height() || c.max.y < view.max.y)
        out.y = view.max.y - c.max.y;
    else if (c.min.y > view.min.y)
        out.y = view.min.y - c.min.y;
    // Horizontal: narrower content sticks to the left.
    if (c.width() <= view.width() || c.min.x > view.min.x)
        out.x = view.min.x - c.min.x;
    else if (c.max.x < view.max.x)
        out.x = view.max.x - c.max.x;
    if (!horizontal) out.x = 0.0f;
    if (!vertical) out.y = 0.0f;
    return out;
}

// The single place where the content moves, so a disabled axis stays still whoever asks. The delta
// is added unconverted, which relies on the content being a direct child of the viewport.
void ScrollRect::moveContent(glm::vec2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    content->setAnchoredPosition(content->anchoredPosition() + delta);
}

glm::vec2 ScrollRect::screenDeltaToView(const glm::vec2& delta) const {
    const glm::mat3 inv = glm::inverse(viewRect()->localToScreen());
    // The zero third component drops the translation: a delta is a direction, not a point.
    return glm::vec2(inv * glm::vec3(delta, 0.0f));
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const UiRect view = viewBounds(), c = contentBounds();
    const float hiddenX = c.width() - view.width(), hiddenY = c.height() - view.height();
    // For a view of 0..100 and content at -50..250, 200 units are hidden and y is 50 / 200 = 0.25.
    // An axis with nothing hidden reports its resting edge, left (0) or top (1), and avoids a
    // division by zero.
    return {hiddenX > 0.0f ? std::clamp((view.min.x - c.min.x) / hiddenX, 0.0f, 1.0f) : 0.0f,
            hiddenY > 0.0f ? std::clamp((view.min.y - c.min.y) / hiddenY, 0.0f, 1.0f) : 1.0f};
}

void ScrollRect::setNormalizedPosition(const glm::vec2& p) {
    const UiRect view = viewBounds(), c = contentBounds();
    const float hiddenX = std::max(c.width() - view.width(), 0.0f);
    const float hiddenY = std::max(c.height() - view.height(), 0.0f);
    const glm::vec2 target(view.min.x - std::clamp(p.x, 0.0f, 1.0f) * hiddenX,
                           view.min.y - std::clamp(p.y, 0.0f, 1.0f) * hiddenY);
    glm::vec2 delta = target - c.min;
    // Content that fits has no range to map, and the target above would align its bottom edge, so
    // overflow() puts it at the top left instead.
    if (hiddenX <= 0.0f) delta.x = overflow().x;
    if (hiddenY <= 0.0f) delta.y = overflow().y;
    moveContent(delta);
    stopMovement();
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

// A press catches a list that is still gliding, even if no drag follows.
void ScrollRect::onPointerDown(const UiPointer&) { stopMovement(); }

void ScrollRect::onBeginDrag(const UiPointer&) {
    dragging_ = true;
    stopMovement();
}

void ScrollRect::onDrag(const UiPointer& p) {
    if (!dragging_) return;
    glm::vec2 d = screenDeltaToView(p.delta);
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows at half speed: the list feels held back.
        const glm::vec2 over = overflow(d);
        for (int axis = 0; axis < 2; ++axis) {
            // Opposite signs mean the move leads further out. From the bottom limit, d = 20 gives
            // over = -20 and is cut to 10, while a drag back towards the view keeps its full
            // speed.
            if (over[axis] != 0.0f && over[axis] * d[axis] < 0.0f) d[axis] *= 0.5f;
        }
    }
    moveContent(d);
    if (movementType == MovementType::Clamped) moveContent(overflow());
    const double dt = engine().time().unscaledDeltaTime;
    // A zero frame time would make the speed infinite. Averaging with the previous value smooths
    // uneven drag events: from rest, a steady 500 units per second reads 250, then 375.
    if (dt > 0.0) {
        const glm::vec2 v = d / static_cast<float>(dt);
        velocity_ = glm::mix(velocity_, v, 0.5f);
    }
}

// The velocity is kept here, unlike on a cancel, so that lateUpdate can glide on from it.
void ScrollRect::onEndDrag(const UiPointer&) { dragging_ = false; }

void ScrollRect::onPointerCancel() {
    dragging_ = false;
    stopMovement();
}

void ScrollRect::lateUpdate() {
    // The content's own layout first, so the clamp below sees this frame's size; a list that
    // places its rows itself switches its layout off, and its size is the list's to set.
    if (content) {
        LayoutGroup* layout = content->gameObject().getComponent<LayoutGroup>();
        if (layout && layout->isActiveAndEnabled()) layout->layoutNow();
    }
    const float dt = static_cast<float>(engine().time().unscaledDeltaTime);
    if (!dragging_ && content && dt > 0.0f) {
        const glm::vec2 over = overflow();
        glm::vec2 step(0.0f);
        for (int axis = 0; axis < 2; ++axis) {
            if (over[axis] != 0.0f && movementType == MovementType::Elastic) {
                // Spring back: most of the way within `elasticity` seconds.
                const float k = 1.0f - std::exp(-dt * 4.0f / std::max(elasticity, 0.01f));
                // At 60 frames per second and elasticity 0.1, k is about 0.49 per frame. The
                // exponential makes the return independent of frame rate, and the last half unit
                // is taken whole because the curve itself never arrives.
                step[axis] = std::abs(over[axis]) < 0.5f ? over[axis] : over[axis] * k;
                velocity_[axis] = 0.0f;
            } else if (inertia) {
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
                step[axis] = velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        moveContent(step);
        if (movementType == MovementType::Clamped) {
            const glm::vec2 o = overflow();
            for (int axis = 0; axis < 2; ++axis) {
                // Hitting an end kills the speed on that axis only, so the other one keeps
                // gliding.
                if (o[axis] != 0.0f) velocity_[axis] = 0.0f;
            }
            moveContent(o);
        }
    }
    syncScrollbars();
    const glm::vec2 n = normalizedPosition();
    if (n != lastNormalized_) {
        // The normalized position is clamped to 0..1, so the initial -1 marks the first frame,
        // which is recorded without an event.
        const bool first = lastNormalized_.x < 0.0f;
        lastNormalized_ = n;
        if (!first) onValueChanged.invoke(n);
    }
}

void ScrollRect::syncScrollbars() {
    const UiRect view = viewBounds(), c = contentBounds();
    auto sync = [&](Scrollbar* bar, int axis) {
        if (!bar) return;
        const float contentSpan = c.size()[axis];
        // A view of 100 over content of 300 gives a handle a third of the bar long.
        bar->setSize(contentSpan > 0.0f ? std::min(view.size()[axis] / contentSpan, 1.0f) : 1.0f);
        // Nothing to scroll: no bar.
        const bool needed = bar->size() < 1.0f;
        if (bar->gameObject().activeSelf() != needed) bar->gameObject().setActive(needed);
        // Whoever is being dragged leads. A held bar positions the list on its own axis and keeps
        // the other; otherwise the bar copies the list silently.
        if (bar->isDragging()) {
            glm::vec2 n = normalizedPosition();
            n[axis] = bar->value();
            setNormalizedPosition(n);
        } else {
            bar->setValueWithoutNotify(normalizedPosition()[axis]);
        }
    };
    sync(verticalScrollbar.get(), 1);
    sync(horizontalScrollbar.get(), 0);
}

}  // namespace q3d
