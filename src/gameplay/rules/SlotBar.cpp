/*
 * Answers each question by scanning the bar's kinds afresh, keeping nothing between calls. A slot
 * with no kind never matches, not even another such slot, so gone objects count towards no pair or
 * triple.
 */
#include "gameplay/rules/SlotBar.h"

#include "platform/contract.h"

namespace q3d::rules {
namespace {

bool alike(const SlotKind& a, const SlotKind& b) { return a && b && *a == *b; }

std::size_t countAlike(BarKinds bar, const SlotKind& kind) {
    std::size_t n = 0;
    for (const SlotKind& k : bar) n += alike(k, kind) ? 1 : 0;
    return n;
}

}  // namespace

// With A, B, A, C held, a new A gets slot 3 and a new D gets slot 4, the end.
std::size_t placementSlot(BarKinds bar, std::string_view kind) {
    std::size_t slot = bar.size();
    for (std::size_t i = 0; i < bar.size(); ++i) {
        if (alike(bar[i], kind)) slot = i + 1;
    }
    return slot;
}

std::optional<MergeSlots> mergeSlots(BarKinds bar) {
    std::optional<SlotKind> merging;
    for (const SlotKind& k : bar) {
        // The scan runs on after a hit, so a later triple wins: A, A, A, B, B, B yields slots 3, 4
        // and 5.
        if (countAlike(bar, k) >= mergeSize) merging = k;
    }
    if (!merging) return std::nullopt;
    MergeSlots slots{};
    std::size_t found = 0;
    for (std::size_t i = 0; i < bar.size() && found < mergeSize; ++i) {
        if (alike(bar[i], *merging)) slots[found++] = i;
    }
    return slots;
}

std::optional<std::pair<std::size_t, std::size_t>> firstPair(BarKinds bar) {
    for (std::size_t i = 0; i < bar.size(); ++i) {
        for (std::size_t j = i + 1; j < bar.size(); ++j) {
            if (alike(bar[i], bar[j])) return std::pair{i, j};
        }
    }
    return std::nullopt;
}

bool barFull(std::size_t held, std::size_t slots) {
    Q3D_ASSERT(slots > 0, "a slot bar without slots: the level scene must give the bar its slot anchors");
    return held >= slots;
}

bool hintAllowed(std::size_t held, BarKinds bar) {
    if (held <= 5) return true;
    return held == 6 && firstPair(bar).has_value();
}

}  // namespace q3d::rules
