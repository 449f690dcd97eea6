// Dragging vertices with a pointer: the grab, the rounding of the goal, and that a drag gives exactly
// the picture of the same moves made with keys.
#include <gtest/gtest.h>

#include <cmath>

#include "backend.h"
#include "demo_support.h"
#include "figure.h"
#include "support.h"

namespace {

struct PointerEvent {
    enum Kind { press, move, release } kind;
    float x, y;
};

// Runs the demonstration; at the first wait (the first screen is up) the pointer events happen, then
// the keys of the batches follow, one batch a wait. Returns the plane at every wait.
std::vector<Plane> run_with_pointer(std::vector<PointerEvent> events, std::vector<std::vector<std::string>> batches = {{}},
                                    float reach = 16) {
    HeadlessScreen h;
    h.window.batches = std::move(batches);
    std::vector<Plane> planes;
    h.window.on_wait = [&](Screen& s) {
        planes.push_back(s.plane);
        if (h.window.waits != 1) return;
        for (const PointerEvent& e : events) {
            if (e.kind == PointerEvent::press) pointer_press(s, e.x, e.y, reach);
            if (e.kind == PointerEvent::move) pointer_move(s, e.x, e.y);
            if (e.kind == PointerEvent::release) pointer_release(s);
        }
    };
    run_headless(h.window, h.screen, run_demo_main);
    return planes;
}

// The plane after the same moves made with keys, one key a wait.
Plane after_keys(const std::string& keys) {
    std::vector<std::vector<std::string>> batches;
    for (const char k : keys) batches.push_back({std::string(1, k)});
    HeadlessScreen h;
    h.window.batches = batches;
    Plane last;
    h.window.on_wait = [&](Screen& s) { last = s.plane; };
    run_headless(h.window, h.screen, run_demo_main);
    return last;
}

struct GrabCase {
    const char* name;
    float x, y, reach;
    std::string keys;  // what the drag by (+30, +20) from the press must equal: three right, two down
};

// The vertices stand at A (100, 50), B (50, 300), C (500, 350), D (600, 100).
const GrabCase grab_cases[] = {
    {"on_a", 100, 50, 16, key(key_page_down) + key(key_page_down) + key(key_page_down) + key(key_end) + key(key_end)},
    {"near_b", 60, 305, 16, key(key_right) + key(key_right) + key(key_right) + key(key_down) + key(key_down)},
    {"c_at_the_bound", 516, 350, 16, "33322"},
    {"d_within_a_larger_reach", 600, 125, 25, "99988"},
    {"just_beyond_the_bound", 516.5f, 350, 16, ""},
    {"far_from_every_vertex", 300, 200, 16, ""},
};

void PrintTo(const GrabCase& c, std::ostream* os) { *os << c.name; }

class Grab : public ::testing::TestWithParam<GrabCase> {};

TEST_P(Grab, MovesTheNearestVertexWithinReachAsItsKeysWould) {
    const GrabCase& c = GetParam();
    const auto planes = run_with_pointer({{PointerEvent::press, c.x, c.y}, {PointerEvent::move, c.x + 30, c.y + 20}}, {{}}, c.reach);
    ASSERT_EQ(planes.size(), 2u);
    EXPECT_EQ(planes.back().px, after_keys(c.keys).px);
}

INSTANTIATE_TEST_SUITE_P(Drag, Grab, ::testing::ValuesIn(grab_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drag, TiesGoToTheFirstVertex) {
    // A (100, 50) and B moved to (80, 60) are both sqrt(125) from (90, 55).
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    f.BX = 80, f.BY = 60;
    set_drag_source(h.screen, {[&f] { return vertices(f); }, move_key});
    pointer_press(h.screen, 90, 55, 16);
    pointer_move(h.screen, 90, 65);
    EXPECT_EQ(poll_key(h.screen), "");  // the first empty poll returns at once
    EXPECT_EQ(poll_key(h.screen), key(key_end));  // A down, not B
}

TEST(Drag, TheGoalRoundsToWholeStepsHalvesAwayFromZero) {
    struct RoundCase {
        float dx, dy;
        int steps_x, steps_y;
    };
    const RoundCase cases[] = {
        {15, -15, 2, -2}, {14.9f, -14.9f, 1, -1}, {-5, 5, -1, 1}, {4.99f, -4.99f, 0, 0}, {25, 0, 3, 0}, {-25, 35, -3, 4},
    };
    for (const auto& c : cases) {
        HeadlessScreen h;
        Figure f{};
        reset_figure(f);
        set_drag_source(h.screen, {[&f] { return vertices(f); }, move_key});
        pointer_press(h.screen, 500, 350, 16);  // C
        pointer_move(h.screen, 500 + c.dx, 350 + c.dy);
        try {
            for (;;) {  // ends when the program would wait with nothing left to do
                std::string k = poll_key(h.screen);
                if (k.empty()) k = poll_key(h.screen);
                apply_move_key(f, k);
            }
        } catch (const HeadlessEnd&) {
        }
        const int sx = static_cast<int>(std::lround((f.CX - 500) / 10)), sy = static_cast<int>(std::lround((f.CY - 350) / 10));
        EXPECT_EQ(sx, c.steps_x) << c.dx << "," << c.dy;
        EXPECT_EQ(sy, c.steps_y) << c.dx << "," << c.dy;
    }
}

TEST(Drag, StepsArriveWhileTheProgramRedrawsAndNoneIsSwallowed) {
    // The pointer goes on moving while the figure is being redrawn; the drain after each step must not
    // take the next one.
    HeadlessScreen h;
    h.window.batches.assign(100, {});
    int pumps = 0;
    Plane last;
    h.window.on_wait = [&](Screen& s) {
        last = s.plane;
        if (h.window.waits == 1) pointer_press(s, 600, 100, 16);  // D
    };
    h.window.on_pump = [&](Screen& s) {
        if (h.window.waits >= 1 && pumps < 400) pointer_move(s, 600 - (++pumps) * 0.5f, 100);  // to 400
    };
    run_headless(h.window, h.screen, run_demo_main);
    EXPECT_EQ(last.px, fresh_render([](Figure& f) { f.DX = 400; }).px);
}

TEST(Drag, AfterTheReleaseTheVertexStillReachesItsLastGoalAndFollowsNoMore) {
    const auto planes = run_with_pointer({{PointerEvent::press, 50, 300}, {PointerEvent::move, 50, 360},
                                          {PointerEvent::release, 0, 0}, {PointerEvent::move, 200, 200}});
    EXPECT_EQ(planes.back().px, fresh_render([](Figure& f) { f.BY = 360; }).px);
}

TEST(Drag, DoesNothingAtTheQuitPrompt) {
    HeadlessScreen h;
    h.window.batches = {{"0"}, {"Y"}};
    std::vector<Plane> planes;
    h.window.on_wait = [&](Screen& s) {
        planes.push_back(s.plane);
        if (h.window.waits == 2) {  // the prompt waits
            pointer_press(s, 500, 350, 16);
            pointer_move(s, 600, 300);
        }
    };
    run_headless(h.window, h.screen, run_demo_main);
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_EQ(planes[2].px, fresh_render(nullptr).px);
    EXPECT_EQ(h.screen.keys.count, 0u);
}

}  // namespace
