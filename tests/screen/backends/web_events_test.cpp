// The page's events: each tag read into its event, and every line off the table read as none.
#include <gtest/gtest.h>

#include "web_events.h"

namespace {

using Kind = PageEvent::Kind;

// Fields are separated by tabs and the first is the tag. One line of each kind is read, with the
// variations that a link and a picture allow.
TEST(PageEvents, EachTagIsReadIntoItsEvent) {
    const PageEvent k = read_event("K\t1\tc\tKeyC\t1");
    EXPECT_EQ(k.kind, Kind::key);
    EXPECT_TRUE(k.command && k.repeat);
    EXPECT_EQ(k.key, "c");
    EXPECT_EQ(k.code, "KeyC");
    EXPECT_EQ(read_event("T\t９").text, U'９');
    const PageEvent b = read_event("B\t2\t-1\t0");
    EXPECT_EQ(b.kind, Kind::move);
    // Three fields in one number: 2 * 100 + (-1) * 10 + 0 = 190.
    EXPECT_EQ(b.point * 100 + b.dx * 10 + b.dy, 190);
    using Words = std::vector<std::string>;
    // Eight numbers pair up as x and y into four points, the last being (600, -100000); the fields
    // after them are the words.
    const PageEvent g = read_event("G\t120\t40\t50\t300\t500\t350\t600\t-100000\taids=TMP2\tpath=3i2p");
    EXPECT_EQ(g.kind, Kind::link);
    ASSERT_EQ(g.placement.points.size(), 4u);
    EXPECT_EQ(g.placement.points[0].x, 120);
    EXPECT_EQ(g.placement.points[3].y, -100000);
    EXPECT_EQ(g.placement.words, (Words{"aids=TMP2", "path=3i2p"}));
    // Every word has its "=" (its value may be empty); points come before every word.
    EXPECT_EQ(read_event("G\t1\t2\t3\t4\t5\t6\t7\t8\taids=").placement.words, (Words{"aids="}));
    // A further "=" inside the value stays part of the word: "task=a=b" is one word, unsplit.
    EXPECT_EQ(read_event("G\t1\t2\t3\t4\taids=T\tpath=\ttask=a=b").placement.words,
              (Words{"aids=T", "path=", "task=a=b"}));
    EXPECT_EQ(read_event("G\t1\t2\t3\t4\taids=T").placement.points.size(), 2u);
    EXPECT_EQ(read_event("G").placement.points.size(), 0u);
    const PageEvent c = read_event("C\tcard\t2026-12-25 13:30\topen\t25");
    EXPECT_EQ(c.kind, Kind::picture);
    EXPECT_EQ(c.name, "card");
    // Everything after the name is kept as one string, its tabs included.
    EXPECT_EQ(c.words, "2026-12-25 13:30\topen\t25");
    EXPECT_EQ(read_event("C\tsave").words, "");
    const PageEvent p = read_event("P\tup\t7\t640\t400\t192");
    EXPECT_EQ(p.kind, Kind::pointer);
    EXPECT_EQ(p.pointer.kind, PointerEvent::up);
    EXPECT_EQ(p.pointer.id, 7);
    EXPECT_EQ(p.pointer.x + p.pointer.y + p.pointer.per96, 640 + 400 + 192);
}

TEST(PageEvents, CoordinatesPastAnIntStayFarNotWrapped) {
    // 2^32 + 120 would wrap to 120 as an int: it is kept far off, for the program to refuse.
    const PageEvent g = read_event("G\t4294967416\t40\t50\t300\t500\t350\t600\t100\taids=");
    EXPECT_GE(g.placement.points[0].x, 1e9f);
    // About -1e20, too large for a 64-bit integer as well, and it must keep its sign.
    EXPECT_LE(read_event("G\t-99999999999999999999\t40\t50\t300\t500\t350\t600\t100").placement.points[0].x, -1e9f);
}

TEST(PageEvents, ALinkCarriesAtMostSixteenPointsAndWords) {
    std::string points = "G", words = "G\t1\t2";
    // Each turn adds one point, two numbers, to the first line and one word to the second.
    for (int i = 0; i < 16; ++i) points += "\t1\t2", words += "\tw" + std::to_string(i) + "=v";
    EXPECT_EQ(read_event(points).placement.points.size(), 16u);
    EXPECT_EQ(read_event(words).placement.words.size(), 16u);
    // A seventeenth point or word makes the whole line none; it is not cut down to sixteen.
    EXPECT_EQ(read_event(points + "\t1\t2").kind, Kind::none);
    EXPECT_EQ(read_event(words + "\tw=v").kind, Kind::none);
}

TEST(PageEvents, LinesOffTheTableAreNone) {
    // Near misses of valid lines: a field too few or too many, an empty text or name, an odd count
    // of coordinates, a number after a word, a tag doubled or in lower case. A bare "G" is not
    // among them, as it reads as a link without points.
    for (const char* bad : {"", "K", "K\t0\t5\tDigit5", "K\t0\t5\tDigit5\t0\textra", "T", "T\t", "B\t1\t2", "Y",
                            "G\t1\t2\t3", "G\t1\t2\t3\taids=T", "G\t1\t2\taids=T\t5", "C", "C\t", "P\tdown\t1\t2\t3",
                            "KK\t0\t5\tDigit5\t0", "Z\t1", "k\t0\t5\tDigit5\t0"})
        EXPECT_EQ(read_event(bad).kind, Kind::none) << bad;
}

// The text is compared character for character, so the order of the entries and the lack of spaces
// count too.
TEST(PageEvents, ThePagesTagsAreTheTables) {
    EXPECT_EQ(event_tags_for_page(), R"({"key":"K","text":"T","move":"B","link":"G","picture":"C","pointer":"P"})");
}

}  // namespace
