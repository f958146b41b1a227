#pragma once
// The pair platform's rule over plain data: what becomes of the two objects held on it.
// MatchManager holds the objects, asks this and animates the answer.
#include <cstddef>
#include <string_view>

namespace q3d::rules {

inline constexpr std::size_t pairSize = 2;  // alike objects on the platform merge

enum class PairVerdict {
    Reject,  // another kind: the second object is knocked off, the first stays
    Wait,    // alike, but a merge is still running: the pair waits in place
    Merge,   // alike: the two merge
};

PairVerdict judgePair(std::string_view firstKind, std::string_view secondKind, bool mergeRunning);

}  // namespace q3d::rules
