#pragma once
// One board's players in rank order, answering "how many rank above this score" in
// logarithmic time (an order-statistic tree). Ranks go by score, higher first; on equal scores
// whoever reached it first; then by player number, so no two entries are equal.
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <tuple>
#include <unordered_map>

namespace kova {

class RankTree {
  public:
    using Player = std::uint32_t;

    // Puts the player at this score (moving them when they were elsewhere).
    void put(Player player, std::int64_t score, std::int64_t reachedAt);
    void remove(Player player);
    // Players ranked above (score, reachedAt, player); the player's own entry never counts.
    std::size_t above(std::int64_t score, std::int64_t reachedAt, Player player) const;
    std::size_t size() const { return keys_.size(); }

  private:
    using Key = std::tuple<std::int64_t, std::int64_t, Player>;  // (-score, reachedAt, player)
    using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    Tree tree_;
    std::unordered_map<Player, Key> keys_;
};

}  // namespace kova
