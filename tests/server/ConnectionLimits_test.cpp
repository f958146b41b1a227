// Who may open one more connection, and what a refused or dropped connection leaves in the log.
#include <gtest/gtest.h>

#include <vector>

#include "ConnectionLimits.h"
#include "NoticeLog.h"

namespace kova::test {
namespace {

using Verdict = ConnectionLimits::Verdict;

// Drives ConnectionLimits and NoticeLog directly, without sockets. The first test takes one limits
// object through a run of admissions and releases; the second collects the log's lines in a vector
// through its callback. Each expectation rests on the calls before it, so the steps cannot be
// reordered.
TEST(ConnectionLimitsTest, EachAddressHasItsCapATrustedProxyNoneAndAllTogetherTheTotal) {
    ConnectionLimits limits(2, 5, {"10.0.0.9"});
    const struct {
        const char* address;
        Verdict verdict;
    } steps[] = {
        {"10.0.0.1", Verdict::Admitted},    {"10.0.0.1", Verdict::Admitted},
        {"10.0.0.1", Verdict::AddressFull}, {"10.0.0.2", Verdict::Admitted},
        {"10.0.0.9", Verdict::Admitted},    {"10.0.0.9", Verdict::Admitted},
        {"10.0.0.9", Verdict::ServerFull},  {"10.0.0.3", Verdict::ServerFull},
    };
    for (const auto& s : steps) EXPECT_EQ(limits.admit(s.address), s.verdict) << s.address;
    limits.release("10.0.0.1");
    EXPECT_EQ(limits.admit("10.0.0.3"), Verdict::Admitted) << "a place given back in all";
    EXPECT_EQ(limits.admit("10.0.0.1"), Verdict::ServerFull);
    limits.release("10.0.0.3");
    EXPECT_EQ(limits.admit("10.0.0.1"), Verdict::Admitted) << "and for its address";
    limits.release("10.0.0.7");  // never admitted: nothing to give back
    // The total stands at five. Had the stray release lowered it, this would be Admitted.
    EXPECT_EQ(limits.admit("10.0.0.7"), Verdict::ServerFull);
}

TEST(NoticeLogTest, TheFirstOfAKindIsLoggedAtOnceAndTheRestOnlySummedUp) {
    std::vector<std::string> lines;
    {
        // Declared after `lines` and in a block of its own: closing the log writes the held
        // summary through the callback, so the vector has to outlive it.
        NoticeLog log(std::chrono::hours(1), [&](const std::string& line) { lines.push_back(line); });
        for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
            log.note("request_deadline", address);
        log.note("address_cap", "10.0.0.4");
        EXPECT_EQ(lines, (std::vector<std::string>{"connection dropped (request_deadline) from 10.0.0.1",
                                                   "connection dropped (address_cap) from 10.0.0.4"}));
    }
    ASSERT_EQ(lines.size(), 3u) << "what was held comes out when the log closes";
    // Three notes of this kind came in: the first was logged, two were held. address_cap had a
    // single note and so gets no summary.
    EXPECT_EQ(lines[2], "connections dropped (request_deadline): 2 more, the last from 10.0.0.3");

    lines.clear();
    NoticeLog quick(std::chrono::milliseconds(0), [&](const std::string& line) { lines.push_back(line); });
    quick.note("idle", "a");
    quick.note("idle", "b");
    EXPECT_EQ(lines.size(), 2u) << "after the interval each is logged again";
}

}  // namespace
}  // namespace kova::test
