#include "platform/engine/Screen.h"

#include <algorithm>
#include <map>

namespace q3d {
namespace {

std::map<std::string, ScreenInsets>& reservations() {
    static std::map<std::string, ScreenInsets> byOwner;  // kept by a process reset: back-ends reserve them
    return byOwner;
}

}  // namespace

Screen& screen() {
    static Screen s;  // kept by a process reset: the window's
    return s;
}

void reserveScreenEdges(const std::string& owner, ScreenInsets covered) {
    if (covered.top <= 0.0f && covered.bottom <= 0.0f) {
        reservations().erase(owner);
    } else {
        // Replaces the owner's earlier values; a negative edge counts as zero.
        reservations()[owner] = {std::max(covered.top, 0.0f), std::max(covered.bottom, 0.0f)};
    }
}

ScreenInsets safeInsets() {
    ScreenInsets out;
    for (const auto& [owner, r] : reservations()) {
        // Reservations of 50 and 80 at the top give 80, not 130.
        out.top = std::max(out.top, r.top);
        out.bottom = std::max(out.bottom, r.bottom);
    }
    return out;
}

void clearScreenReservations() { reservations().clear(); }

}  // namespace q3d
