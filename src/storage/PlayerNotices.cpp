/*
 * Keeps player notices in a first-in, first-out queue: posting appends, taking removes the front,
 * and a process reset empties it.
 */
#include "storage/PlayerNotices.h"

#include <algorithm>
#include <deque>

#include "platform/log.h"
#include "platform/process_reset.h"

namespace q3d {

const ProcessResetJoin joinedNotices(ResetLayer::Storage, "PlayerNotices", [] { clearPlayerNotices(); });

namespace {
std::deque<PlayerNotice>& waiting() {
    static std::deque<PlayerNotice> notices;
    return notices;
}
}  // namespace

void postPlayerNotice(PlayerNotice notice) {
    auto& q = waiting();
    // Only the texts of waiting notices are compared, so a message can be queued again once it has
    // been taken.
    if (std::any_of(q.begin(), q.end(), [&](const PlayerNotice& n) { return n.text == notice.text; })) return;
    log::userError(notice.text);
    q.push_back(std::move(notice));
}

std::optional<PlayerNotice> takePlayerNotice() {
    auto& q = waiting();
    if (q.empty()) return std::nullopt;
    PlayerNotice first = std::move(q.front());
    q.pop_front();
    return first;
}

void clearPlayerNotices() { waiting().clear(); }

}  // namespace q3d
