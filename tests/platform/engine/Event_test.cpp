/*
 * Pins down how an Event calls its listeners: in subscription order, with changes made from inside
 * a running listener respected. A removal counts within the same invoke, while an addition waits
 * for the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Event.h"

namespace q3d {
namespace {

TEST(EventTest, CallsListenersInSubscriptionOrder) {
    Event<int> e;
    std::vector<int> calls;
    e.subscribe([&](int v) { calls.push_back(v * 1); });
    e.subscribe([&](int v) { calls.push_back(v * 10); });
    e.invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}

TEST(EventTest, AListenerRemovedDuringACallIsNotCalledAndOneAddedWaits) {
    Event<> e;
    std::vector<char> calls;
    // Captured by reference, since the id is known only once the second subscribe returns, after
    // the first lambda is made.
    int second = 0;
    e.subscribe([&] {
        calls.push_back('a');
        e.unsubscribe(second);
        e.subscribe([&] { calls.push_back('c'); });
    });
    second = e.subscribe([&] { calls.push_back('b'); });
    e.invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
    calls.clear();
    e.invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

TEST(EventTest, UnsubscribingAnUnknownIdIsHarmless) {
    Event<> e;
    e.unsubscribe(42);
    EXPECT_TRUE(e.empty());
}

}  // namespace
}  // namespace q3d
