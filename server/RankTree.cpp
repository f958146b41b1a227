/*
 * Two structures hold the same entries: the tree counts by rank, the map remembers each player's
 * stored key, without which a moved player's old tree entry could not be found.
 */
#include "RankTree.h"

namespace kova {

void RankTree::put(Player player, std::int64_t score, std::int64_t reachedAt) {
    // The negated score sorts higher scores first: 900 becomes -900, ahead of -500.
    const Key key{-score, reachedAt, player};
    auto [it, added] = keys_.try_emplace(player, key);
    if (!added) {
        if (it->second == key) return;
        tree_.erase(it->second);
        it->second = key;
    }
    tree_.insert(key);
}

void RankTree::remove(Player player) {
    const auto it = keys_.find(player);
    if (it == keys_.end()) return;
    tree_.erase(it->second);
    keys_.erase(it);
}

std::size_t RankTree::above(std::int64_t score, std::int64_t reachedAt, Player player) const {
    const Key key{-score, reachedAt, player};
    std::size_t n = tree_.order_of_key(key);
    // The player's own entry may be older than the score asked about.
    if (const auto it = keys_.find(player); it != keys_.end() && it->second < key) --n;
    return n;
}

}  // namespace kova
