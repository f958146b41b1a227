// The slot bar's rules without the engine: the cases that decide a placement, a merge, a full
// bar and the hint, then thousands of seeded tap orders played through the rules against a bar
// kept as groups of one kind (how the bar looks to a player).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/rules/LevelOutcome.h"
#include "gameplay/rules/SlotBar.h"

namespace q3d::rules {
namespace {

constexpr std::size_t kSlots = 7;

std::vector<SlotKind> barOf(std::initializer_list<const char*> kinds) {
    std::vector<SlotKind> bar;
    for (const char* k : kinds) bar.push_back(k[0] == '-' ? std::nullopt : SlotKind(k));
    return bar;
}

TEST(SlotBarRules, ANewObjectGoesRightAfterTheLastOfItsKindOrAtTheEnd) {
    struct Case {
        std::vector<SlotKind> bar;
        const char* kind;
        std::size_t slot;
    };
    for (const Case& c : {Case{barOf({}), "x", 0},                    // empty bar
                          Case{barOf({"x", "y", "y", "z"}), "y", 3},  // z moves on
                          Case{barOf({"x", "y", "y", "z"}), "w", 4},  // a new kind: the end
                          Case{barOf({"x", "y", "y", "z"}), "x", 1},  // everything moves on
                          Case{barOf({"x", "-", "z"}), "z", 3},       // after a gone object
                          Case{barOf({"-", "-"}), "x", 2}}) {         // a gone object is no kind
        EXPECT_EQ(placementSlot(c.bar, c.kind), c.slot) << c.kind;
    }
}

TEST(SlotBarRules, ThreeAlikeMergeWhereverTheySitAndNothingElseDoes) {
    struct Case {
        std::vector<SlotKind> bar;
        std::optional<MergeSlots> merge;
    };
    for (const Case& c :
         {Case{barOf({"x", "x", "y", "y"}), std::nullopt}, Case{barOf({"x", "x", "x"}), MergeSlots{0, 1, 2}},
          Case{barOf({"a", "b", "x", "x", "x", "c"}), MergeSlots{2, 3, 4}},
          Case{barOf({"-", "-", "-"}), std::nullopt},  // gone objects never merge
          Case{barOf({"x", "-", "x", "x"}), MergeSlots{0, 2, 3}}}) {
        EXPECT_EQ(mergeSlots(c.bar), c.merge);
    }
}

TEST(SlotBarRules, TheHintNeedsRoomForWhatItFetches) {
    struct Case {
        std::vector<SlotKind> bar;
        bool allowed;
    };
    for (const Case& c : {Case{barOf({}), true}, Case{barOf({"a", "b", "c", "d", "e"}), true},
                          Case{barOf({"a", "b", "c", "d", "e", "f"}), false},  // six without a pair
                          Case{barOf({"a", "b", "b", "d", "e", "f"}), true},   // six with a pair
                          Case{barOf({"a", "a", "b", "b", "c", "c", "d"}), false}}) {
        EXPECT_EQ(hintAllowed(c.bar.size(), c.bar), c.allowed) << c.bar.size();
    }
    EXPECT_EQ(firstPair(barOf({"a", "b", "c", "b", "a"})), (std::pair<std::size_t, std::size_t>{0, 4}));
    EXPECT_EQ(firstPair(barOf({"a", "-", "-"})), std::nullopt);
}

TEST(SlotBarRules, ABarWithoutSlotsIsTheScenesFault) {
#ifdef NDEBUG
    EXPECT_TRUE(barFull(0, 0)) << "release: no move fits, the level ends as out of moves";
#else
    EXPECT_DEATH(static_cast<void>(barFull(0, 0)), "give the bar its slot anchors");
#endif
    EXPECT_FALSE(barFull(6, kSlots));
    EXPECT_TRUE(barFull(7, kSlots));
}

// A level played through the rules by a random tap order. The reference is the bar a player
// sees: groups of one kind in the order they came, each of one to three objects.
class TripleRun {
  public:
    explicit TripleRun(unsigned seed) : rng_(seed) {
        const auto kinds = std::uniform_int_distribution<std::size_t>(1, kNames.size())(rng_);
        for (std::size_t k = 0; k < kinds; ++k) board_.insert(board_.end(), mergeSize, k);
        merged_.assign(kinds, 0);
    }

    // Plays to the end; returns what went wrong, or "" when every property held.
    std::string play() {
        int continues = 0;
        while (!board_.empty()) {
            if (std::string fault = tap(); !fault.empty()) return fault;
            if (lost_) {
                // The player continues at most twice: the bar empties back onto the board.
                if (continues == 2 || std::bernoulli_distribution(0.5)(rng_)) break;
                ++continues;
                for (const SlotKind& k : bar_) board_.push_back(kindOf(*k));
                bar_.clear();
                groups_.clear();
                lost_ = false;
                if (!conserved()) return "emptying the bar lost or made an object";
            }
        }
        if (!conserved()) return "an object was lost or made";
        const bool won = levelWon(board_.size() + bar_.size());
        if (won == lost_) return "the level ends neither won nor lost, or both";
        if (won && !std::ranges::all_of(merged_, [](std::size_t m) { return m == mergeSize; }))
            return "won with kinds left unmerged";
        return "";
    }

  private:
    static constexpr std::array<std::string_view, 24> kNames = {"a", "b", "c", "d", "e", "f", "g", "h",
                                                                "i", "j", "k", "l", "m", "n", "o", "p",
                                                                "q", "r", "s", "t", "u", "v", "w", "x"};
    struct Group {
        std::size_t kind;
        std::size_t count;
    };
    static std::size_t kindOf(std::string_view name) {
        return static_cast<std::size_t>(std::ranges::find(kNames, name) - kNames.begin());
    }

    std::string tap() {
        const auto pick = std::uniform_int_distribution<std::size_t>(0, board_.size() - 1)(rng_);
        const std::size_t kind = board_[pick];
        board_.erase(board_.begin() + static_cast<std::ptrdiff_t>(pick));

        const std::size_t slot = placementSlot(bar_, kNames[kind]);
        std::ostringstream out;
        if (slot != expectPlacement(kind)) {
            out << "kind " << kind << " placed in slot " << slot << ", the player sees it in "
                << expectPlacement(kind);
            return out.str();
        }
        bar_.insert(bar_.begin() + static_cast<std::ptrdiff_t>(slot), SlotKind(kNames[kind]));
        if (bar_.size() > kSlots) return "the bar holds more than seven";

        const std::optional<MergeSlots> merge = mergeSlots(bar_);
        const bool threeOfIt = addToGroups(kind);
        if (merge.has_value() != threeOfIt) return "a merge without three alike, or three alike not merged";
        if (merge) {
            for (const std::size_t s : *merge) {
                if (s >= bar_.size() || bar_[s] != SlotKind(kNames[kind]))
                    return "a merge takes another kind";
            }
            const std::size_t before = bar_.size();
            for (auto s = merge->rbegin(); s != merge->rend(); ++s)
                bar_.erase(bar_.begin() + static_cast<std::ptrdiff_t>(*s));
            if (before - bar_.size() != mergeSize) return "a merge removes other than three";
            merged_[kind] += mergeSize;
        }
        if (!sameAsGroups()) return "the bar's order differs from the groups a player sees";
        if (!conserved(kind)) return "an object was lost or made";
        lost_ = barFull(bar_.size(), kSlots);
        if (lost_ != (!merge && bar_.size() == kSlots))
            return "out of moves other than at a full bar without a merge";
        return "";
    }

    std::size_t expectPlacement(std::size_t kind) const {
        std::size_t slot = 0;
        for (const Group& g : groups_) {
            slot += g.count;
            if (g.kind == kind) return slot;
        }
        return slot;
    }
    bool addToGroups(std::size_t kind) {
        const auto g = std::ranges::find(groups_, kind, &Group::kind);
        if (g == groups_.end()) {
            groups_.push_back({kind, 1});
            return false;
        }
        if (++g->count < mergeSize) return false;
        groups_.erase(g);
        return true;
    }
    bool sameAsGroups() const {
        std::vector<SlotKind> seen;
        for (const Group& g : groups_) seen.insert(seen.end(), g.count, SlotKind(kNames[g.kind]));
        return seen == bar_;
    }
    // Every copy of the kind is on the board, in the bar or merged.
    bool conserved(std::size_t kind) const {
        const auto onBoard = static_cast<std::size_t>(std::ranges::count(board_, kind));
        const auto inBar = static_cast<std::size_t>(std::ranges::count(bar_, SlotKind(kNames[kind])));
        return onBoard + inBar + merged_[kind] == mergeSize;
    }
    bool conserved() const {
        for (std::size_t k = 0; k < merged_.size(); ++k) {
            if (!conserved(k)) return false;
        }
        return true;
    }

    std::mt19937 rng_;
    std::vector<std::size_t> board_;  // kinds of the objects on the board
    std::vector<SlotKind> bar_;
    std::vector<Group> groups_;
    std::vector<std::size_t> merged_;  // per kind
    bool lost_ = false;
};

TEST(SlotBarRules, EveryTapOrderKeepsTheBarsPromises) {
    for (unsigned seed = 1; seed <= 4000; ++seed) {
        ASSERT_EQ(TripleRun(seed).play(), "") << "seed " << seed;
    }
}

}  // namespace
}  // namespace q3d::rules
