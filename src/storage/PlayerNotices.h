#pragma once
// Messages for the player from code that cannot show a screen (a save that failed, a saved
// game that was repaired). The screen manager of the loaded scene shows each one in an
// information dialog; each is also printed on stderr, since a headless run shows no dialog.
#include <optional>
#include <string>

namespace q3d {

struct PlayerNotice {
    std::string title;
    std::string text;
};

// Queues the notice (one already waiting with the same text is not queued twice).
void postPlayerNotice(PlayerNotice notice);
// The oldest waiting notice, removed from the queue; none when nothing waits.
std::optional<PlayerNotice> takePlayerNotice();
// Tests: forgets every waiting notice.
void clearPlayerNotices();

}  // namespace q3d
