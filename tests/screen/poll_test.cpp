/*
 * Checks when poll_key and read_chars wait for the back end, which here hands out one scripted
 * batch of keys per wait. An empty poll returns at once the first time; a second one with no
 * drawing in between waits, and that is when the changed area is presented.
 */
#include <gtest/gtest.h>

#include "backend.h"
#include "support.h"

namespace {

TEST(Poll, FirstEmptyPollReturnsAtOnceTheSecondWaits) {
    HeadlessScreen h;
    h.backend.batches = {{"5"}};
    EXPECT_EQ(poll_key(h.screen), "");
    EXPECT_EQ(h.backend.waits, 0);
    EXPECT_EQ(poll_key(h.screen), "5");
    EXPECT_EQ(h.backend.waits, 1);
}

TEST(Poll, WaitingKeysAreTakenInOrderWithoutWaiting) {
    HeadlessScreen h;
    feed_key(h.screen, key(key_up));
    feed_key(h.screen, "/");
    EXPECT_EQ(poll_key(h.screen), key(key_up));
    EXPECT_EQ(poll_key(h.screen), "/");
    EXPECT_EQ(poll_key(h.screen), "");
    EXPECT_EQ(h.backend.waits, 0);
}

TEST(Poll, DrawingBetweenEmptyPollsMeansBusyNotWaiting) {
    HeadlessScreen h;
    EXPECT_EQ(poll_key(h.screen), "");
    locate(h.screen, 0, 0);
    EXPECT_EQ(poll_key(h.screen), "");
    EXPECT_EQ(h.backend.waits, 0);
}

TEST(Poll, ReadCharsWaitsUntilEnoughKeys) {
    HeadlessScreen h;
    // The first read waits twice because the first batch is empty; the third wait brings both keys
    // of the second read.
    h.backend.batches = {{}, {"Y"}, {"0", "9"}};
    EXPECT_EQ(read_chars(h.screen, 1), "Y");
    EXPECT_EQ(read_chars(h.screen, 2), "09");
    EXPECT_EQ(h.backend.waits, 3);
}

TEST(Poll, TheFrameIsPresentedOnlyWhenWaiting) {
    HeadlessScreen h;
    h.backend.batches = {{"1"}};
    // Clears the damage a new screen starts with, so the bounds below come from the dot alone: row
    // 4, with y1 exclusive.
    take_dirty(h.screen);
    const Point dot[] = {{3, 4}, {3, 4}, {3, 4}, {3, 4}, {3, 4}};
    draw_polyline(h.screen, dot, 15);
    poll_key(h.screen);
    poll_key(h.screen);
    EXPECT_EQ(h.backend.damage_bounds.y0, 4);
    EXPECT_EQ(h.backend.damage_bounds.y1, 5);
    EXPECT_TRUE(is_empty(take_dirty(h.screen)));
}

}  // namespace
