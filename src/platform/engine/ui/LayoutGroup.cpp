/*
 * Walks the children once with a running cursor, pins each one's anchors and pivot to the leading
 * edge of the stacking axis and places it there. Child extents along that axis are read, not set,
 * and the final cursor gives the element's own length when it fits its content.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace q3d {

void LayoutGroup::layoutNow() {
    const bool vertical = axis == Axis::Vertical;
    // Stacking axis a (down from the top, or right from the left) and the cross axis b.
    const int a = vertical ? 1 : 0, b = 1 - a;
    const float edge = vertical ? 1.0f : 0.0f;
    const float direction = vertical ? -1.0f : 1.0f;
    const float startPad = vertical ? paddingTop : paddingLeft;
    const float endPad = vertical ? paddingBottom : paddingRight;
    const float crossLow = vertical ? paddingLeft : paddingBottom;
    const float crossHigh = vertical ? paddingRight : paddingTop;

    float cursor = startPad;
    int placed = 0;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->isDestroying()) continue;
        RectTransform* rt = child->getComponent<RectTransform>();
        if (!rt) continue;
        if (placed++ > 0) cursor += spacing;
        const float extent = rt->sizeDelta[a];
        rt->anchorMin[a] = rt->anchorMax[a] = rt->pivot[a] = edge;
        glm::vec2 pos = rt->anchoredPosition();
        if (stretchChildren) {
            rt->anchorMin[b] = 0.0f;
            rt->anchorMax[b] = 1.0f;
            // With anchors 0..1 the size delta is the inset: paddings 10 and 30 give -40 and a
            // shift of -10, which leaves those gaps when the cross pivot is 0.5.
            rt->sizeDelta[b] = -(crossLow + crossHigh);
            pos[b] = (crossLow - crossHigh) * 0.5f;
        }
        pos[a] = direction * cursor;
        rt->setAnchoredPosition(pos);
        cursor += extent;
    }
    if (!fitContent) return;
    RectTransform& self = rectTransformOf(gameObject());
    glm::vec2 size = self.size();
    // Without placed children this is just the two paddings.
    size[a] = cursor + endPad;
    self.setSize(size);
}

}  // namespace q3d
