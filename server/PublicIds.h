#pragma once
// The id a board shows for another player: stable, so a row can be told apart from the next,
// and no use for anything else (a player's userId never leaves the server but to its owner).
#include <string>

namespace kova {

struct PublicIds {
    // "p" and 16 hex digits of a digest of userId.
    static std::string of(const std::string& userId);
};

}  // namespace kova
