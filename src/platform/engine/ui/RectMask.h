#pragma once
// Clips everything below this element to its rectangle, for drawing and for touches
// (a scroll list's viewport).
#include "platform/engine/Component.h"

namespace q3d {

class RectMask : public Component {};

}  // namespace q3d
