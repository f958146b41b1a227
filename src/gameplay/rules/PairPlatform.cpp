/*
 * Kind is judged before timing, so an unlike pair is rejected even while a merge runs.
 */
#include "gameplay/rules/PairPlatform.h"

namespace q3d::rules {

PairVerdict judgePair(std::string_view firstKind, std::string_view secondKind, bool mergeRunning) {
    if (firstKind != secondKind) return PairVerdict::Reject;
    return mergeRunning ? PairVerdict::Wait : PairVerdict::Merge;
}

}  // namespace q3d::rules
