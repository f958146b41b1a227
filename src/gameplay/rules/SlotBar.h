#pragma once
// The slot bar's rules over plain data: where a new object goes, which three merge, which pair
// the hint completes, when the bar is full and when the hint may run. The bar is the kinds of
// its objects in slot order; GameCore holds the objects, asks these and animates the answer.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace q3d::rules {

// A slot's kind: its object's matchName, or none when the object is gone (it matches nothing).
using SlotKind = std::optional<std::string_view>;
using BarKinds = std::span<const SlotKind>;

inline constexpr std::size_t mergeSize = 3;  // alike objects in the bar merge
using MergeSlots = std::array<std::size_t, mergeSize>;

// The slot a new object of `kind` takes: right after the last object of its kind, or the end
// of the bar. Every object from that slot on moves one slot along.
std::size_t placementSlot(BarKinds bar, std::string_view kind);

// The slots of the objects that merge, in bar order: the first three of the last kind that has
// three or more in the bar. None when no kind has three.
std::optional<MergeSlots> mergeSlots(BarKinds bar);

// The slots of the first two objects of the first kind with two or more in the bar.
std::optional<std::pair<std::size_t, std::size_t>> firstPair(BarKinds bar);

// Out of moves: `held` objects fill the bar's `slots`.
bool barFull(std::size_t held, std::size_t slots);

// Whether the hint may fetch objects with `held` in the bar: at five or fewer always; at six
// only when a pair waits for its third (the hint then needs one slot); never at seven or more.
bool hintAllowed(std::size_t held, BarKinds bar);

}  // namespace q3d::rules
