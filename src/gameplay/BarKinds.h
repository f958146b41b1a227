#pragma once
// The bar's objects as the slot bar's rules see them: their kinds in slot order.
#include <vector>

#include "gameplay/Draggable.h"
#include "gameplay/rules/SlotBar.h"

namespace q3d {

inline std::vector<rules::SlotKind> barKinds(const std::vector<Handle<Draggable>>& bar) {
    std::vector<rules::SlotKind> kinds;
    kinds.reserve(bar.size());
    for (const Handle<Draggable>& d : bar) kinds.push_back(d ? rules::SlotKind(d->matchName) : std::nullopt);
    return kinds;
}

}  // namespace q3d
