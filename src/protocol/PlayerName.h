#pragma once
// The name a player shows on the leaderboards (the profile's firstName). The game and the
// backend hold names to the same rule, so a name the game accepts is never refused later:
// trimmed, inner runs of blanks made one space, then 3 to 25 characters, every character
// (a space too) counted as one, whatever its UTF-8 length.
#include <cstddef>
#include <string>
#include <string_view>

namespace q3d::PlayerName {

inline constexpr std::size_t minChars = 3;
inline constexpr std::size_t maxChars = 25;
// The most bytes a name of maxChars characters takes in UTF-8: a longer field is refused unread.
inline constexpr std::size_t maxBytes = maxChars * 4;

// Characters (UTF-8 code points) in text.
std::size_t length(std::string_view text);
// Leading and trailing blanks (space, tab, line breaks) dropped, each inner run of them one space.
std::string normalized(std::string_view text);
// At most `limit` characters of text, never cutting a character in two.
std::string capped(std::string_view text, std::size_t limit = maxChars);

}  // namespace q3d::PlayerName
