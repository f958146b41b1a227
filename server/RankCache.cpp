/*
 * Keeps ordered trees of players in memory and counts who stands above a given entry. above takes
 * the lock, lets catchUp read the changed rows and then asks one tree; the private methods rely on
 * that lock being held. The trees know a player by a number that player hands out, and the cursors
 * hold the newest timestamps read. Global and country boards follow the profiles from the first
 * look, while a period board is loaded only when asked for.
 */
#include "RankCache.h"

#include <algorithm>
#include <limits>

#include "BoardPeriods.h"

namespace kova {

RankCache::RankCache(std::int64_t maxAgeMicros, WallClock wallClock)
    : maxAgeMicros_(maxAgeMicros),
      wallClock_(wallClock ? std::move(wallClock)
                           : WallClock([] { return BoardPeriods::micros(q3d::DateTime::utcNow()); })) {}

std::size_t RankCache::above(SqlConnection& c, std::int64_t nowMicros, const std::string& board,
                             const std::string& userId, std::int64_t score, std::int64_t reachedAt) {
    const std::lock_guard lock(mutex_);
    catchUp(c, nowMicros);
    const auto found = players_.find(userId);
    // Someone the cache has not seen yet ranks after everyone who reached the score with them.
    const RankTree::Player number =
        found == players_.end() ? std::numeric_limits<RankTree::Player>::max() : found->second.number;
    if (board == "global") return global_.above(score, reachedAt, number);
    // The prefix is 8 characters long, so "country:Kenya" looks up "Kenya".
    if (board.starts_with("country:")) return countries_[board.substr(8)].above(score, reachedAt, number);
    return period(c, board).above(score, reachedAt, number);
}

void RankCache::catchUp(SqlConnection& c, std::int64_t nowMicros) {
    // The first look is never skipped, as lookedAt_ starts at -1, and a maxAgeMicros_ of 0 turns
    // the shortcut off.
    if (lookedAt_ >= 0 && maxAgeMicros_ > 0 && nowMicros - lookedAt_ < maxAgeMicros_) return;
    lookedAt_ = nowMicros;
    const std::int64_t wallNow = wallClock_();
    // Half the keeping time is 12 hours: after a gap of 13 the cache is emptied, and its zeroed
    // cursors make the queries below read everything. The gap is measured on the clock that stamps
    // removals, not on nowMicros.
    if (removalsReadAt_ >= 0 && wallNow - removalsReadAt_ > RemovalsKeptMicros / 2) clear();
    removalsReadAt_ = wallNow;
    // Removals first: a profile saved again after its removal is then taken back in below.
    for (const SqlRow& row : c.query("SELECT userId, removedAt FROM board_removals WHERE removedAt > ?",
                                     {removalCursor_ - OverlapMicros})) {
        forget(row.text(0));
        removalCursor_ = std::max(removalCursor_, row.integer(1));
    }
    for (const SqlRow& row : c.query(
             "SELECT userId, curLevel - 1, levelAt, hideMe, country, savedAt FROM profiles WHERE savedAt > ?",
             {profileCursor_ - OverlapMicros})) {
        Player& p = player(row.text(0));
        // Zero and negative values mean shown, such as the -100 the seed players carry.
        const bool visible = row.integer(3) <= 0;
        const std::string& country = row.text(4);
        // p still holds the country of the last look, so a player who moved leaves the old tree
        // before entering the new one.
        if (p.visible && p.country != country) countries_[p.country].remove(p.number);
        if (visible) {
            global_.put(p.number, row.integer(1), row.integer(2));
            countries_[country].put(p.number, row.integer(1), row.integer(2));
        } else {
            // A hidden player leaves the trees but stays in players_, keeping their number for
            // when they are shown again.
            global_.remove(p.number);
            if (p.visible) countries_[p.country].remove(p.number);
            for (auto& [name, tree] : periods_) tree.remove(p.number);
        }
        // A player new to the cache starts as not visible and comes through here too. During a
        // first fill no period is loaded, which spares a query for each player.
        if (visible && !p.visible && !periods_.empty()) {
            // Shown again: their period scores come back with them.
            for (const SqlRow& s : c.query(
                     "SELECT period, score, achievedAt FROM board_scores WHERE userId = ?", {row.text(0)})) {
                if (const auto t = periods_.find(s.text(0)); t != periods_.end())
                    t->second.put(p.number, s.integer(1), s.integer(2));
            }
        }
        p.visible = visible;
        p.country = country;
        profileCursor_ = std::max(profileCursor_, row.integer(5));
    }
    if (periods_.empty()) return;
    for (const SqlRow& row :
         c.query("SELECT userId, period, score, achievedAt FROM board_scores WHERE achievedAt > ?",
                 {scoreCursor_ - OverlapMicros})) {
        scoreCursor_ = std::max(scoreCursor_, row.integer(3));
        // Looked up with find, because [] would create a nearly empty tree that period would then
        // take for a loaded board.
        const auto t = periods_.find(row.text(1));
        const auto p = players_.find(row.text(0));
        if (t != periods_.end() && p != players_.end() && p->second.visible)
            t->second.put(p->second.number, row.integer(2), row.integer(3));
    }
}

void RankCache::clear() {
    // Numbers can start over because every tree holding the old ones is emptied as well.
    nextNumber_ = 0;
    profileCursor_ = scoreCursor_ = removalCursor_ = 0;
    players_.clear();
    global_ = RankTree();
    countries_.clear();
    periods_.clear();
}

RankTree& RankCache::period(SqlConnection& c, const std::string& name) {
    if (const auto found = periods_.find(name); found != periods_.end()) return found->second;
    // A new week or month: the one before it is dropped.
    std::erase_if(periods_, [&](const auto& entry) { return entry.first[0] == name[0]; });
    RankTree& tree = periods_[name];
    for (const SqlRow& row :
         c.query("SELECT userId, score, achievedAt FROM board_scores WHERE period = ?", {name})) {
        const auto p = players_.find(row.text(0));
        if (p != players_.end() && p->second.visible)
            tree.put(p->second.number, row.integer(1), row.integer(2));
        scoreCursor_ = std::max(scoreCursor_, row.integer(2));
    }
    return tree;
}

RankCache::Player& RankCache::player(const std::string& userId) {
    // A known player is left untouched, so their number holds until forget or clear.
    auto [it, added] = players_.try_emplace(userId);
    if (added) it->second.number = nextNumber_++;
    return it->second;
}

void RankCache::forget(const std::string& userId) {
    const auto it = players_.find(userId);
    if (it == players_.end()) return;
    global_.remove(it->second.number);
    countries_[it->second.country].remove(it->second.number);
    for (auto& [name, tree] : periods_) tree.remove(it->second.number);
    // Erased last, since the number and country are needed to clear the trees.
    players_.erase(it);
}

}  // namespace kova
