// The path the program records and tells: every step applied by key or drag, none of the keys a
// redraw drops, a new path at a restart and at a link, the quit question leaving it, and a link's path
// opening at the figure its keys give.
#include <gtest/gtest.h>

#include <random>

#include "aids.h"
#include "backend.h"
#include "card.h"
#include "demo_support.h"
#include "figure.h"
#include "key_codes.h"
#include "path.h"
#include "record.h"
#include "support.h"
#include "told.h"

namespace {

struct Seen {
    Plane plane;
    ReportedPath path;
};

// The plane and the path told at the last wait after the batches, one batch a wait; at the first
// wait, the placement given, if any.
Seen after(const std::vector<std::vector<std::string>>& batches, const Placement* placed = nullptr) {
    HeadlessScreen h;
    if (placed) h.backend.batches.push_back({});
    for (const auto& b : batches) h.backend.batches.push_back(b);
    Seen out;
    h.backend.on_wait = [&](Screen& s) {
        if (placed && h.backend.waits == 1) place(s, *placed);
        out = {s.plane, reported_path(s)};
    };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

std::vector<std::vector<std::string>> one_a_wait(const std::string& keys) {
    std::vector<std::vector<std::string>> out;
    for (const char k : keys) out.push_back({std::string(1, k)});
    return out;
}

const std::array<Point, 4> first = {{{100, 50}, {50, 300}, {500, 350}, {600, 100}}};

bool same_start(const ReportedPath& p, const std::array<Point, 4>& v) {
    for (int i = 0; i < 4; ++i)
        if (p.start[i].x != v[i].x || p.start[i].y != v[i].y) return false;
    return true;
}

TEST(PathRecord, EveryStepAppliedFromTheFirstFigure) {
    // C up three times, D right twice, an aid and a key of no meaning between: 3i2p.
    const Seen s = after(one_a_wait("555T499"));
    EXPECT_EQ(s.path.text, "3i2p");
    EXPECT_TRUE(same_start(s.path, first));
    EXPECT_FALSE(s.path.refused);
}

TEST(PathRecord, KeysARedrawDropsAreNoSteps) {
    // 5 is taken, the rest of its batch dropped: one step.
    EXPECT_EQ(after({{"5", "5", "5"}}).path.text, "i");
}

TEST(PathRecord, ARestartStartsANewPathAndTheQuitQuestionLeavesIt) {
    EXPECT_EQ(after(one_a_wait("550")).path.text, "2i");
    const Seen s =
        after(one_a_wait("5509"
                         "3"));
    EXPECT_EQ(s.path.text, "l");
    EXPECT_TRUE(same_start(s.path, first));
}

TEST(PathRecord, ALinksPathOpensAtTheFigureItsKeysGive) {
    // From (100, 50) ... with A moved to (120, 40) as the link's start, then 3i2p walked.
    const std::array<Point, 4> start = {{{120, 40}, {50, 300}, {500, 350}, {600, 100}}};
    const Placement link = placement_of(start, {"T", "3i2p"});
    const Seen placed = after({}, &link);
    const std::string pd = utf8_of(key_page_down), home = utf8_of(key_home);
    const Seen keys = after({{pd}, {pd}, {home}, {"T"}, {"5"}, {"5"}, {"5"}, {"9"}, {"9"}});
    EXPECT_EQ(placed.plane.px, keys.plane.px);
    EXPECT_EQ(placed.path.text, "3i2p");
    EXPECT_TRUE(same_start(placed.path, start));
    // And it goes on from there.
    EXPECT_EQ(after({{"1"}}, &link).path.text, "3i2pj");
}

TEST(PathRecord, RandomWalksFromALinkWithTheirPathGiveTheFigureOfTheirKeys) {
    std::mt19937 rng(11);
    const char* keys = "5123/789";  // C's and D's keys
    for (int walk = 0; walk < 20; ++walk) {
        std::string typed;
        for (int k = 0; k < 40; ++k) typed += keys[rng() % 8];
        const Seen by_keys = after(one_a_wait(typed));
        const Placement link = placement_of(first, {"", by_keys.path.text});
        const Seen by_link = after({}, &link);
        EXPECT_EQ(by_link.plane.px, by_keys.plane.px) << typed;
        EXPECT_EQ(by_link.path.text, by_keys.path.text) << typed;
    }
}

TEST(PathRecord, TheCardsTextsAreTheReadoutsLines) {
    // The card asked for at the wait is the card of the rows shown: the shape and kind, then rows 23
    // (left of the prompt) and 24, as the screen shows them.
    HeadlessScreen h;
    h.backend.batches = {{"5"}, {"S"}};
    Picture card;
    std::vector<std::uint32_t> of_rows;
    h.backend.on_wait = [&](Screen& s) {
        card = make_picture(s, "card", "2026-12-25 13:30\topen\t25", xrgb8888);
        std::string names = row_text(s.text, 23, 0, 40), numbers = row_text(s.text, 24);
        names.erase(names.find_last_not_of(' ') + 1);
        numbers.erase(numbers.find_last_not_of(' ') + 1);
        of_rows = compose_card(s, {"平行四辺形　凸", names, numbers}, xrgb8888, "2026-12-25 13:30", CardLink::shown);
    };
    run_headless(h.backend, h.screen, run_demo_main);
    EXPECT_EQ(card.width, card_width);
    EXPECT_TRUE(card.pixels == of_rows);
}

TEST(PathRecord, ABadPathIsRefusedAndTheLinkOpensWithoutIt) {
    const std::array<Point, 4> start = {{{120, 40}, {50, 300}, {500, 350}, {600, 100}}};
    const Placement link = placement_of(start, {"", "3i0p"});
    const Seen placed = after({}, &link);
    EXPECT_TRUE(placed.path.refused);
    EXPECT_EQ(placed.path.text, "");
    const std::string pd = utf8_of(key_page_down), home = utf8_of(key_home);
    EXPECT_EQ(placed.plane.px, after({{pd}, {pd}, {home}}).plane.px);
    // Refused once: the next redraw says nothing more.
    EXPECT_FALSE(after({{"5"}}, &link).path.refused);
}

// Each refused path is told to the page, however alike the one before: two links of the same start,
// each with a path that cannot be read, are two refusals told, not one.
TEST(PathRecord, EveryRefusalIsTold) {
    HeadlessScreen h;
    h.backend.batches.assign(4, {});
    int told_refused = 0;
    h.backend.on_wait = [&](Screen& s) {
        tell_reports(s, [&](const std::string& topic, const std::string& text) {
            told_refused += topic == "path" && text.find("\"refused\":true") != std::string::npos;
        });
        const std::array<Point, 4> start = {{{100, 60}, {50, 300}, {500, 350}, {600, 100}}};
        if (h.backend.waits == 1) place(s, placement_of(start, {"T", "1a"}));
        if (h.backend.waits == 3) place(s, placement_of(start, {"S", "0a"}));
    };
    run_headless(h.backend, h.screen, run_demo_main);
    EXPECT_EQ(told_refused, 2);
}

TEST(PathRecord, ADragsStepsEnterThePath) {
    // C (500, 350) dragged right by about 30 plane pixels on a 640x400 target: three steps right.
    HeadlessScreen hs;
    hs.backend.batches.assign(3, {});
    const Fit fit = fit_plane(640, 400);
    ReportedPath last;
    hs.backend.on_wait = [&](Screen& s) {
        last = reported_path(s);
        if (hs.backend.waits == 1) {
            pointer_input(s, fit, {PointerEvent::down, 1, 500, 349, 96});
            pointer_input(s, fit, {PointerEvent::move, 1, 531, 349, 96});
            pointer_input(s, fit, {PointerEvent::up, 1, 531, 349, 96});
        }
    };
    run_headless(hs.backend, hs.screen, run_demo_main);
    EXPECT_EQ(last.text, "3l");
}

// The replay: what each of its waits shows, and where it leaves the figure and the path.
struct Replayed {
    std::vector<Plane> timed;          // the plane at each timed wait
    std::vector<long long> deadlines;  // of the timed waits, on the back end's clock
    Plane last;
    ReportedPath path;
    std::string prompt;
    std::vector<std::string> replaying;  // the replay report at each timed wait
    std::string replaying_last;
};

// drawing_ms: how long each wait's frame is taken to have cost, on the back end's clock.
Replayed replayed(const std::vector<std::vector<std::string>>& batches, long long drawing_ms = 0) {
    HeadlessScreen h;
    h.backend.batches = batches;
    Replayed out;
    int before = 0;
    h.backend.on_wait = [&](Screen& s) {
        h.backend.now_ms += drawing_ms;
        if (h.backend.timed_waits != before) {
            out.timed.push_back(s.plane);
            out.replaying.push_back(reported(s, "replay"));
            before = h.backend.timed_waits;
        }
        out.last = s.plane;
        out.path = reported_path(s);
        out.prompt = row_text(s.text, 23, 40, 80);
        out.replaying_last = reported(s, "replay");
    };
    run_headless(h.backend, h.screen, run_demo_main);
    out.deadlines = h.backend.deadlines;
    return out;
}

Plane plane_of(const std::string& keys) { return after(one_a_wait(keys)).plane; }

const std::string replay_key = utf8_of(key_replay);

TEST(Replay, EachStepAsItsKeyDrawsItTenASecondAndTheLastFrameIsTheFigure) {
    // C up three times, then 「再生」: the start, then each step due 100 ms of the clock after the
    // last, from the moment the start is drawn (the headless clock stands at 0 until a timed wait);
    // the path is kept.
    const Replayed r = replayed({{"5"}, {"5"}, {"5"}, {replay_key}});
    ASSERT_EQ(r.timed.size(), 3u);
    EXPECT_EQ(r.timed[0].px, plane_of("").px);
    EXPECT_EQ(r.timed[1].px, plane_of("5").px);
    EXPECT_EQ(r.timed[2].px, plane_of("55").px);
    EXPECT_EQ(r.deadlines, (std::vector<long long>{100, 200, 300}));
    // Drawings that take 30 ms, or 150 ms (longer than a step): the steps stay due every 100 ms of the
    // clock, and every step still gets its frame.
    for (const long long drawing : {30, 150}) {
        const Replayed slow = replayed({{"5"}, {"5"}, {"5"}, {replay_key}}, drawing);
        const long long start = slow.deadlines.front() - 100;
        EXPECT_EQ(slow.deadlines, (std::vector<long long>{start + 100, start + 200, start + 300})) << drawing;
        ASSERT_EQ(slow.timed.size(), 3u) << drawing;
        EXPECT_EQ(slow.timed[2].px, plane_of("55").px) << drawing;
    }
    EXPECT_EQ(r.last.px, plane_of("555").px);
    EXPECT_EQ(r.path.text, "3i");
    // The page is told that a replay runs while it does, and that it ran no more after it.
    EXPECT_EQ(r.replaying, std::vector<std::string>(3, "true"));
    EXPECT_EQ(r.replaying_last, "false");
}

TEST(Replay, AKeyStopsItAtOnceAtThePathsEndAndIsTakenAsUsual) {
    // 3 at the second step: the figure at the end, then C right from there; the path grows by it.
    const Replayed moved = replayed({{"5"}, {"5"}, {"5"}, {replay_key}, {}, {"3"}});
    EXPECT_EQ(moved.timed.size(), 2u);
    EXPECT_EQ(moved.last.px, plane_of("5553").px);
    EXPECT_EQ(moved.path.text, "3il");
    // 「再生」 again: stopped, nothing else.
    const Replayed again = replayed({{"5"}, {"5"}, {"5"}, {replay_key}, {replay_key}});
    EXPECT_EQ(again.last.px, plane_of("555").px);
    EXPECT_EQ(again.path.text, "3i");
    // 0: stopped, and the quit question asked.
    const Replayed quit = replayed({{"5"}, {"5"}, {"5"}, {replay_key}, {"0"}});
    EXPECT_EQ(quit.last.px, plane_of("5550").px);
    EXPECT_EQ(quit.prompt, "終了しますか。（Ｙ＝０，初期画面＝９）");
}

TEST(Replay, WithTheAidsAsTheyAreAndNoPathNothing) {
    const Replayed r = replayed({{"T"}, {"5"}, {"S"}, {"5"}, {replay_key}});
    ASSERT_EQ(r.timed.size(), 2u);
    EXPECT_EQ(r.timed[0].px, plane_of("TS").px);
    EXPECT_EQ(r.timed[1].px, plane_of("T5S").px);
    EXPECT_EQ(r.last.px, plane_of("T5S5").px);
    const Replayed none = replayed({{replay_key}});
    EXPECT_TRUE(none.timed.empty());
    EXPECT_EQ(none.last.px, plane_of("").px);
}

}  // namespace
