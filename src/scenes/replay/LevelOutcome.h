#pragma once
// How the level now playing has ended, and a fingerprint of its state: what a recorded
// level and its replay must agree on.
#include <optional>
#include <string>

namespace q3d {

// "won" once the win is reported, "out_of_moves" or "time_up" once the continue offer shows;
// nullopt while the level plays (or when no level scene is loaded).
std::optional<std::string> levelOutcome();

// FNV-1a 64 of the level's final state, as 16 lowercase hex digits: the field objects'
// kinds and positions to a millimetre, the slot bar (or the pair platform), the clock to a
// millisecond, the stars and the outcome.
std::string levelStateHash(const std::string& outcome);

}  // namespace q3d
