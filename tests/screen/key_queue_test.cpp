/*
 * Checks the ring that holds key presses between push_key and pop_key. Keys come out in the order
 * they went in, and a full ring refuses the new key, not the oldest. Pushes marked as repeats can
 * be discarded by drop_repeats, which also leaves a state in the queue that affects later pushes.
 */
#include "key_queue.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyQueue, FirstInFirstOut) {
    KeyQueue q;
    for (char32_t k : {U'5', U'\x1e', U'9'}) push_key(q, k);
    char32_t k;
    for (char32_t expect : {U'5', U'\x1e', U'9'}) {
        ASSERT_TRUE(pop_key(q, k));
        EXPECT_EQ(k, expect);
    }
    EXPECT_FALSE(pop_key(q, k));
}

TEST(KeyQueue, WhenFullTheNewestIsDropped) {
    KeyQueue q;
    // The last ten pushes, 1000 + capacity onwards, find the ring full; the pops below therefore
    // end at 1000 + capacity - 1.
    for (std::size_t i = 0; i < KeyQueue::capacity + 10; ++i) push_key(q, static_cast<char32_t>(1000 + i));
    EXPECT_EQ(q.count, KeyQueue::capacity);
    char32_t k;
    for (std::size_t i = 0; i < KeyQueue::capacity; ++i) {
        ASSERT_TRUE(pop_key(q, k));
        EXPECT_EQ(k, 1000 + i);
    }
    EXPECT_FALSE(pop_key(q, k));
    push_key(q, U'x');  // wraps around the ring
    ASSERT_TRUE(pop_key(q, k));
    EXPECT_EQ(k, U'x');
}

TEST(KeyQueue, RepeatsAreKeptAsRepeatsUntilAHoldIsDropped) {
    KeyQueue q;
    push_key(q, U'5');
    push_key(q, U'5', true);
    push_key(q, U'9', true);
    push_key(q, U'3');
    push_key(q, U'3', true);
    drop_repeats(q);  // the waiting repeats go, the fresh presses stay
    char32_t k;
    bool repeat;
    ASSERT_TRUE(pop_key(q, k, repeat));
    EXPECT_EQ(k, U'5');
    EXPECT_FALSE(repeat);
    ASSERT_TRUE(pop_key(q, k, repeat));
    EXPECT_EQ(k, U'3');
    EXPECT_FALSE(pop_key(q, k));
    push_key(q, U'3', true);  // a fresh 3 was waiting, so its hold is a new one and repeats
    ASSERT_TRUE(pop_key(q, k, repeat));
    EXPECT_TRUE(repeat);
}

TEST(KeyQueue, AfterADroppedHoldRepeatsAreDroppedUntilAFreshPress) {
    KeyQueue q;
    push_key(q, U'9', true);
    drop_repeats(q);
    // The queue is already empty here, yet these repeats are refused too. The fresh 5 ends that
    // state, so it and its repeat make 2.
    push_key(q, U'9', true);
    push_key(q, U'9', true);
    EXPECT_EQ(q.count, 0u);
    push_key(q, U'5');
    push_key(q, U'5', true);
    EXPECT_EQ(q.count, 2u);
}

}  // namespace
