/*
 * Stacks children by advancing a cursor along one axis. A first pass collects them and totals
 * their extents, because spreading needs that sum before anything is placed; a second positions
 * them, and fitContent finally resizes the element from where the cursor stopped.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace q3d {

void LayoutGroup::layoutNow() {
    const bool vertical = axis == Axis::Vertical;
    // Stacking axis a (down from the top, or right from the left) and the cross axis b.
    const int a = vertical ? 1 : 0, b = 1 - a;
    const float edge = vertical ? 1.0f : 0.0f;
    // Positions run negative going down from the top edge and positive going right from the left
    // edge.
    const float direction = vertical ? -1.0f : 1.0f;
    const float startPad = vertical ? paddingTop : paddingLeft;
    const float endPad = vertical ? paddingBottom : paddingRight;
    const float crossLow = vertical ? paddingLeft : paddingBottom;
    const float crossHigh = vertical ? paddingRight : paddingTop;

    std::vector<RectTransform*> laid;
    float extents = 0.0f;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->isDestroying()) continue;
        if (RectTransform* rt = child->getComponent<RectTransform>()) {
            laid.push_back(rt);
            extents += rt->sizeDelta[a];
        }
    }
    float gap = spacing;
    float cursor = startPad;
    if (spread && !fitContent && !laid.empty()) {
        const float room = rectTransformOf(gameObject()).size()[a] - startPad - endPad - extents;
        // With 100 units left and three children, the four gaps are 25 each. When the children
        // overflow, spacing remains the minimum.
        gap = std::max(spacing, room / static_cast<float>(laid.size() + 1));
        cursor += gap;
    }
    int placed = 0;
    for (RectTransform* rt : laid) {
        if (placed++ > 0) cursor += gap;
        const float extent = rt->sizeDelta[a];
        rt->anchorMin[a] = rt->anchorMax[a] = rt->pivot[a] = edge;
        glm::vec2 pos = rt->anchoredPosition();
        if (stretchChildren) {
            rt->anchorMin[b] = 0.0f;
            rt->anchorMax[b] = 1.0f;
            // Paddings of 30 low and 10 high give a size delta of -40 and an offset of 10.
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
    // No gap follows the last child; without children only the padding remains.
    size[a] = cursor + endPad;
    self.setSize(size);
}

}  // namespace q3d
