#include "present.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "backend.h"
#include "moves.h"
#include "scaled_cases.h"

namespace {

class Presents : public ::testing::TestWithParam<ScaleCase> {};

// A present after changes touches only what changed, and leaves the target as a whole frame would be.
TEST_P(Presents, AfterKeysEqualAWholeFrame) {
    const ScaleCase& c = GetParam();
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    draw_figure(f, h.screen);
    std::vector<std::uint32_t> target(static_cast<std::size_t>(c.w) * c.h, 0xDEAD);
    const Target t{target.data(), c.w, c.w, c.h};
    Presenter p;
    present(p, h.screen, t);
    for (const char* key : {"5", "5", "3", "8"}) {
        erase_figure(f, h.screen);
        apply_move_key(f, key);
        draw_figure(f, h.screen);
        std::size_t touched = 0;
        for (const Rect& r : present(p, h.screen, t)) touched += static_cast<std::size_t>(r.x1 - r.x0) * (r.y1 - r.y0);
        EXPECT_LT(touched, target.size() / 4) << key;
    }
    std::vector<std::uint32_t> whole(target.size());
    compose_frame(h.screen, {whole.data(), c.w, c.w, c.h}, xrgb8888);
    EXPECT_TRUE(target == whole);
}

INSTANTIATE_TEST_SUITE_P(Present, Presents, ::testing::ValuesIn(scale_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A back end that does not say its target changed still gets the whole picture at a new size.
TEST(Present, ANewTargetSizeIsPresentedWhole) {
    HeadlessScreen h;
    busy_screen(h);
    Presenter p;
    std::vector<std::uint32_t> small(1280 * 800), large(1366 * 768, 0xDEAD), whole(large.size());
    present(p, h.screen, {small.data(), 1280, 1280, 800});
    print_text(h.screen, "A");
    const auto& blits = present(p, h.screen, {large.data(), 1366, 1366, 768});
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].x1 - blits[0].x0, 1366);
    EXPECT_EQ(blits[0].y1 - blits[0].y0, 768);
    compose_frame(h.screen, {whole.data(), 1366, 1366, 768}, xrgb8888);
    EXPECT_EQ(differences(large, whole, 1366), "");
}

// A frame composed for another size (a tablet's screen turned) is the whole frame at that size, and
// once the target takes that size the presents after it add only what changed since, onto it. A present
// says whether it took damage or other colours, as the kept frame is then behind the screen.
TEST(Present, AFrameKeptForAnotherSizeTakesAWholePresentsPlace) {
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    draw_figure(f, h.screen);
    Presenter p;
    std::vector<std::uint32_t> wide(1024 * 768), tall(768 * 1024, 0xDEAD), whole(tall.size());
    present(p, h.screen, {wide.data(), 1024, 1024, 768});
    EXPECT_TRUE(p.took_damage);
    EXPECT_TRUE(present(p, h.screen, {wide.data(), 1024, 1024, 768}).empty());
    EXPECT_FALSE(p.took_damage);
    Scaler kept = compose_shown(p, {tall.data(), 768, 768, 1024});
    compose_frame(h.screen, {whole.data(), 768, 768, 1024}, xrgb8888);
    EXPECT_EQ(differences(tall, whole, 768), "") << "kept";
    EXPECT_FALSE(p.took_damage) << "composing the kept frame takes no damage";
    take_size(p, std::move(kept));
    EXPECT_TRUE(present(p, h.screen, {tall.data(), 768, 768, 1024}).empty()) << "nothing changed since it was kept";
    erase_figure(f, h.screen);
    apply_move_key(f, "5");
    draw_figure(f, h.screen);
    std::size_t touched = 0;
    for (const Rect& r : present(p, h.screen, {tall.data(), 768, 768, 1024}))
        touched += static_cast<std::size_t>(r.x1 - r.x0) * (r.y1 - r.y0);
    EXPECT_TRUE(p.took_damage);
    EXPECT_GT(touched, 0u);
    EXPECT_LT(touched, tall.size() / 4);
    compose_frame(h.screen, {whole.data(), 768, 768, 1024}, xrgb8888);
    EXPECT_EQ(differences(tall, whole, 768), "") << "after a key";
    set_colours(h.screen, bright_palette);
    present(p, h.screen, {tall.data(), 768, 768, 1024});
    EXPECT_TRUE(p.took_damage) << "other colours";
}

// A present with nowhere to draw keeps what changed for the next one.
TEST(Present, AnEmptyTargetKeepsTheDamage) {
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    draw_figure(f, h.screen);
    Presenter p;
    std::vector<std::uint32_t> target(1366 * 768), whole(target.size());
    const Target t{target.data(), 1366, 1366, 768};
    present(p, h.screen, t);
    erase_figure(f, h.screen);
    apply_move_key(f, "5");
    draw_figure(f, h.screen);
    present(p, h.screen, {target.data(), 0, 0, 0});
    present(p, h.screen, t);
    compose_frame(h.screen, {whole.data(), 1366, 1366, 768}, xrgb8888);
    EXPECT_EQ(differences(target, whole, 1366), "");
}

void expect_rects(const std::vector<Rect>& got, const std::vector<Rect>& expect, const std::string& what) {
    ASSERT_EQ(got.size(), expect.size()) << what;
    for (std::size_t i = 0; i < expect.size(); ++i) {
        EXPECT_EQ(got[i].x0, expect[i].x0) << what << " " << i;
        EXPECT_EQ(got[i].y0, expect[i].y0) << what << " " << i;
        EXPECT_EQ(got[i].x1, expect[i].x1) << what << " " << i;
        EXPECT_EQ(got[i].y1, expect[i].y1) << what << " " << i;
    }
}

TEST(FindChanges, FirstPresentIsEverythingThenOnlyWhatChanged) {
    HeadlessScreen h;
    Shown shown;
    Changes changes;
    find_changes(shown, h.screen, whole_damage(), changes);
    ASSERT_EQ(changes.rects.size(), 25u);  // one full-width rectangle per band of 16 rows
    expect_rects({changes.rects[3]}, {{0, 48, 640, 64}}, "band 3");
    ASSERT_EQ(changes.runs.size(), 400u);  // and a run per row
    expect_rects({changes.runs[57]}, {{0, 57, 640, 58}}, "row 57");

    changes = {};
    find_changes(shown, h.screen, whole_damage(), changes);
    EXPECT_TRUE(changes.rects.empty());
    EXPECT_TRUE(changes.runs.empty());

    // Two pixels far apart in one band, one close to the first in the next band; in a row of the
    // band after, three pixels: 2 unchanged pixels apart (one run), then 3 (two runs).
    for (const auto& [x, y] : {std::pair{100, 20}, {120, 21}, {200, 20}, {110, 40}, {300, 60}, {303, 60}, {307, 60}})
        h.screen.plane.px[y * Plane::width + x] = 15;
    find_changes(shown, h.screen, whole_damage(), changes);
    expect_rects(changes.rects, {{100, 20, 121, 22}, {200, 20, 201, 22}, {110, 40, 111, 41}, {300, 60, 308, 61}},
                 "rects");
    expect_rects(changes.runs,
                 {{100, 20, 101, 21},
                  {200, 20, 201, 21},
                  {120, 21, 121, 22},
                  {110, 40, 111, 41},
                  {300, 60, 304, 61},
                  {307, 60, 308, 61}},
                 "runs");
}

TEST(FindChanges, TextOverThePlaneCountsAndErasedAndRedrawnCountsNot) {
    HeadlessScreen h;
    Shown shown;
    Changes changes;
    find_changes(shown, h.screen, whole_damage(), changes);
    changes = {};
    const Point side[] = {{0, 100}, {600, 130}, {600, 130}, {600, 130}, {600, 130}};
    draw_polyline(h.screen, side, 15);
    draw_polyline(h.screen, side, 15);  // erased again: nothing to show
    find_changes(shown, h.screen, whole_damage(), changes);
    EXPECT_TRUE(changes.rects.empty());
    EXPECT_TRUE(changes.runs.empty());
    print_text(h.screen, "A");
    find_changes(shown, h.screen, whole_damage(), changes);
    ASSERT_EQ(changes.rects.size(), 1u);  // within the first cell
    EXPECT_LE(changes.rects[0].y1, 16);
    EXPECT_LE(changes.rects[0].x1, 8);
    ASSERT_FALSE(changes.runs.empty());
    EXPECT_LE(changes.runs.back().y1, 16);
    // Row 4 of "A" lights columns 3 and 4 (18 in its hex glyph): the plane under 3 is hidden, 5 shows.
    changes = {};
    const Point under_text[] = {{3, 4}}, beside_text[] = {{5, 4}};
    draw_polyline(h.screen, under_text, 9);
    find_changes(shown, h.screen, take_dirty(h.screen), changes);
    EXPECT_TRUE(changes.runs.empty());
    draw_polyline(h.screen, beside_text, 9);
    find_changes(shown, h.screen, take_dirty(h.screen), changes);
    expect_rects(changes.runs, {{5, 4, 6, 5}}, "beside the text");
    EXPECT_EQ(shown.codes[4 * Plane::width + 5], 9);
}

// A plane code beyond 15 shows as the code it wraps to, and is no change from it.
TEST(FindChanges, CodesWrapToThePalette) {
    HeadlessScreen h;
    Shown shown;
    Changes changes;
    h.screen.plane.px[5] = 12;
    find_changes(shown, h.screen, whole_damage(), changes);
    EXPECT_EQ(shown.codes[5], 12);
    changes = {};
    h.screen.plane.px[5] = 12 + 16;
    find_changes(shown, h.screen, whole_damage(), changes);
    EXPECT_TRUE(changes.runs.empty());
}

TEST(JoinBlits, JoinsWhereOneBlitCostsLessAndCoversEveryPixel) {
    struct JoinCase {
        const char* name;
        std::vector<Rect> in;
        long long overhead;
        std::vector<Rect> expect;
    };
    const JoinCase cases[] = {
        // 10x10 and 10x10 side by side: the union is exactly both.
        {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 0, {{0, 0, 20, 10}}},
        // 90 apart: the union holds 1100 pixels for 200; an overhead of 1000 makes it worth it.
        {"apart_cheap_puts", {{0, 0, 10, 10}, {100, 0, 110, 10}}, 100, {{0, 0, 10, 10}, {100, 0, 110, 10}}},
        {"apart_costly_puts", {{0, 0, 10, 10}, {100, 0, 110, 10}}, 1000, {{0, 0, 110, 10}}},
        // Three bands of one column: joined one after another.
        {"bands", {{5, 0, 15, 16}, {5, 16, 15, 32}, {5, 32, 15, 48}}, 0, {{5, 0, 15, 48}}},
        {"one", {{1, 2, 3, 4}}, 5, {{1, 2, 3, 4}}},
    };
    for (const auto& c : cases) {
        std::vector<Rect> got = c.in;
        join_blits(got, c.overhead);
        expect_rects(got, c.expect, c.name);
    }
}

// The rule as written, the slow way: join the first pair, in order, that may be joined; start over.
std::vector<Rect> join_by_restarting(std::vector<Rect> rects, long long overhead) {
    const auto area = [](const Rect& r) { return static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0); };
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                const Rect u{std::min(rects[i].x0, rects[j].x0), std::min(rects[i].y0, rects[j].y0),
                             std::max(rects[i].x1, rects[j].x1), std::max(rects[i].y1, rects[j].y1)};
                if (area(u) > area(rects[i]) + area(rects[j]) + overhead) continue;
                rects[i] = u;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    return rects;
}

// Joins that grow a rectangle make earlier ones joinable, so chains and back-joins happen: random
// strips and blocks like a key's changes, at overheads from none to one that joins nearly all.
TEST(JoinBlits, JoinsTheSamePairsAsStartingOverAfterEachJoin) {
    std::mt19937 random(7);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<Rect> rects(static_cast<std::size_t>(between(1, 60)));
        for (Rect& r : rects) {
            const int x = between(0, 1900), y = between(0, 1060);
            r = {x, y, x + between(1, 120), y + between(1, 40)};
        }
        for (const long long overhead : {0LL, 300LL, 3000LL, 100000LL}) {
            std::vector<Rect> got = rects;
            join_blits(got, overhead);
            const std::string what = "trial " + std::to_string(trial) + ", overhead " + std::to_string(overhead);
            expect_rects(got, join_by_restarting(rects, overhead), what);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
