// The pair platform's rule without the engine: the verdict on two held objects, then thousands
// of seeded drop orders played through it, with merges that take a while to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gameplay/rules/LevelOutcome.h"
#include "gameplay/rules/PairPlatform.h"

namespace q3d::rules {
namespace {

TEST(PairPlatformRules, TwoAlikeMergeOnceTheRunningMergeHasEnded) {
    struct Case {
        const char* first;
        const char* second;
        bool mergeRunning;
        PairVerdict verdict;
    };
    for (const Case& c :
         {Case{"a", "b", false, PairVerdict::Reject}, Case{"a", "b", true, PairVerdict::Reject},
          Case{"a", "a", false, PairVerdict::Merge}, Case{"a", "a", true, PairVerdict::Wait}}) {
        EXPECT_EQ(judgePair(c.first, c.second, c.mergeRunning), c.verdict)
            << c.first << c.second << c.mergeRunning;
    }
}

// A level played through the rule: the player drops random objects from the board; a merge
// runs for a few drops, and a pair gathered meanwhile waits in place for it.
class PairRun {
  public:
    explicit PairRun(unsigned seed) : rng_(seed) {
        const auto kinds = std::uniform_int_distribution<std::size_t>(1, 20)(rng_);
        for (std::size_t k = 0; k < kinds; ++k) board_.insert(board_.end(), pairSize, k);
        merged_.assign(kinds, 0);
    }

    // Plays to the end; returns what went wrong, or "" when every property held.
    std::string play() {
        for (int step = 0; step < 10'000; ++step) {
            if (running_ && std::bernoulli_distribution(0.4)(rng_)) endMerge();
            if (std::string fault = dropAndJudge(); !fault.empty()) return fault;
            const bool won = levelWon(inPlay());
            if (won != (board_.empty() && !first_ && !second_ && !running_))
                return "won with objects in play";
            if (won) {
                if (!conserved()) return "an object was lost or made";
                if (!std::ranges::all_of(merged_, [](std::size_t m) { return m == pairSize; }))
                    return "won with kinds left unmerged";
                return "";
            }
        }
        return "the level never ends";
    }

  private:
    std::size_t inPlay() const {
        return board_.size() + (first_ ? 1 : 0) + (second_ ? 1 : 0) + (running_ ? pairSize : 0);
    }

    // One drop when the board has objects and place two is free, then the platform's check.
    std::string dropAndJudge() {
        if (!board_.empty() && !second_) {
            const auto pick = std::uniform_int_distribution<std::size_t>(0, board_.size() - 1)(rng_);
            (first_ ? second_ : first_) = board_[pick];
            board_.erase(board_.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (!first_ || !second_) return "";
        const std::size_t kind = *second_;
        const std::string a(1, static_cast<char>('a' + *first_));
        const std::string b(1, static_cast<char>('a' + *second_));
        switch (judgePair(a, b, running_.has_value())) {
            case PairVerdict::Reject:
                if (*first_ == *second_) return "an alike pair rejected";
                board_.push_back(*second_);  // knocked back onto the board; the first stays
                second_.reset();
                if (!conserved(kind)) return "a rejected object was lost";
                break;
            case PairVerdict::Wait:
                if (!running_) return "a pair waits without a running merge";
                break;
            case PairVerdict::Merge:
                if (*first_ != *second_ || running_) return "merged another kind, or during a merge";
                running_ = *first_;
                first_.reset();
                second_.reset();
                if (!conserved(kind)) return "a merge lost or made an object";
                break;
        }
        return "";
    }
    void endMerge() {
        merged_[*running_] += pairSize;
        running_.reset();
    }
    // Every copy of the kind is on the board, held, merging or merged.
    bool conserved(std::size_t kind) const {
        const auto onBoard = static_cast<std::size_t>(std::ranges::count(board_, kind));
        const std::size_t held =
            (first_ == kind ? 1 : 0) + (second_ == kind ? 1 : 0) + (running_ == kind ? pairSize : 0);
        return onBoard + held + merged_[kind] == pairSize;
    }
    bool conserved() const {
        for (std::size_t k = 0; k < merged_.size(); ++k) {
            if (!conserved(k)) return false;
        }
        return true;
    }

    std::mt19937 rng_;
    std::vector<std::size_t> board_;  // kinds of the objects on the board
    std::optional<std::size_t> first_, second_, running_;
    std::vector<std::size_t> merged_;  // per kind
};

TEST(PairPlatformRules, EveryDropOrderMergesAlikePairsUntilTheBoardIsEmpty) {
    for (unsigned seed = 1; seed <= 4000; ++seed) {
        ASSERT_EQ(PairRun(seed).play(), "") << "seed " << seed;
    }
}

}  // namespace
}  // namespace q3d::rules
