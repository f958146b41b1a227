/*
 * Both methods resolve the element's rectangle through rectTransformOf, awake() discarding the
 * result it gets.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace q3d {

RectTransform& Graphic::rectTransform() const { return rectTransformOf(gameObject()); }

void Graphic::awake() { rectTransformOf(gameObject()); }

}  // namespace q3d
