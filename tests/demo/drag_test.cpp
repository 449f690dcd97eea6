// Dragging vertices with pointers: the grab, the steps, several fingers at once, the box a drag keeps
// its vertex in, and that every drag gives exactly the picture of the same moves made with keys.
#include <gtest/gtest.h>

#include "backend.h"
#include "demo_support.h"
#include "figure.h"
#include "moves.h"
#include "support.h"

namespace {

// What happens at the first wait (the first screen is up): keys typed, then pointer events.
struct Input {
    std::vector<std::string> keys;
    std::vector<PointerEvent> events;
};

constexpr PointerEvent down(long long id, int x, int y, int per96 = 96) {
    return {PointerEvent::down, id, x, y, per96};
}
constexpr PointerEvent move(long long id, int x, int y) { return {PointerEvent::move, id, x, y}; }
constexpr PointerEvent up(long long id, int x, int y) { return {PointerEvent::up, id, x, y}; }

// Runs the demonstration on a target of w x h device pixels; the inputs happen at the first waits,
// one a wait. Returns the plane at the last wait.
Plane run_with(std::vector<Input> inputs, int w = 640, int h = 400) {
    HeadlessScreen hs;
    hs.backend.batches.assign(inputs.size() + 1, {});
    const Fit fit = fit_plane(w, h);
    Plane last;
    hs.backend.on_wait = [&](Screen& s) {
        last = s.plane;
        const std::size_t k = static_cast<std::size_t>(hs.backend.waits - 1);
        if (k >= inputs.size()) return;
        for (const std::string& key : inputs[k].keys) feed_key(s, key);
        for (const PointerEvent& e : inputs[k].events) pointer_input(s, fit, e);
    };
    run_headless(hs.backend, hs.screen, run_demo_main);
    return last;
}

// The plane after the same moves made with keys, one key a wait.
Plane after_keys(const std::vector<std::string>& keys) {
    HeadlessScreen h;
    for (const std::string& k : keys) h.backend.batches.push_back({k});
    Plane last;
    h.backend.on_wait = [&](Screen& s) { last = s.plane; };
    run_headless(h.backend, h.screen, run_demo_main);
    return last;
}

std::vector<std::string> repeat(const std::string& k, int n) { return std::vector<std::string>(n, k); }
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each key at a wait of its own, as typed one by one, then the last input.
std::vector<Input> keys_then(const std::vector<std::string>& keys, Input last) {
    std::vector<Input> out;
    for (const std::string& k : keys) out.push_back({{k}, {}});
    out.push_back(std::move(last));
    return out;
}

const std::string pd = key(key_page_down), end_ = key(key_end), right = key(key_right), down_ = key(key_down);

struct DragCase {
    const char* name;
    std::vector<Input> inputs;
    int w, h;
    std::vector<std::string> keys;  // whose picture the drag must give
};

// The vertices stand at A (100, 50), B (50, 300), C (500, 350), D (600, 100). At 640 x 400 device
// pixel (x, y) is plane (x + 0.5, y + 0.5).
const DragCase drag_cases[] = {
    {"on_a", {{{}, {down(1, 100, 50), move(1, 130, 70)}}}, 640, 400, repeat(pd, 3) + repeat(end_, 2)},
    {"near_b", {{{}, {down(1, 60, 305), move(1, 90, 325)}}}, 640, 400, repeat(right, 3) + repeat(down_, 2)},
    {"far_from_every_vertex", {{{}, {down(1, 300, 200), move(1, 330, 220)}}}, 640, 400, {}},
    // 22 CSS pixels at 2 device pixels per CSS pixel are 44 plane pixels: D is 30.5 off.
    {"d_within_the_css_reach",
     {{{}, {down(1, 600, 130, 192), move(1, 630, 150)}}},
     640,
     400,
     repeat("9", 3) + repeat("8", 2)},
    {"d_beyond_16_at_96_dpi", {{{}, {down(1, 600, 130), move(1, 630, 150)}}}, 640, 400, {}},
    // A at (110, 50); at 800 x 600 and 0.75 device pixels per CSS pixel, pixel (153, 100) is exactly
    // 16 from it, and pixel (154, 100) beyond. 20 device pixels there are 16 plane pixels, 2 steps.
    {"a_at_the_exact_bound",
     {{{pd}, {}}, {{}, {down(1, 153, 100, 72), move(1, 153, 120)}}},
     800,
     600,
     repeat(pd, 1) + repeat(end_, 2)},
    {"a_just_beyond", {{{pd}, {}}, {{}, {down(1, 154, 100, 72), move(1, 154, 120)}}}, 800, 600, repeat(pd, 1)},
    // At 333 x 211 the picture is 333 x 208: 13 device pixels down are exactly 2.5 steps, so 3.
    {"two_and_a_half_steps_are_three", {{{}, {down(1, 260, 182), move(1, 260, 195)}}}, 333, 211, repeat("2", 3)},
    // A key typed just before the press on the same vertex keeps its step.
    {"a_key_before_the_press_adds", {{{right}, {down(1, 50, 300), move(1, 80, 300)}}}, 640, 400, repeat(right, 4)},
    // A key for a vertex held by a drag stays.
    {"a_key_during_the_drag_adds",
     {{{}, {down(1, 50, 300), move(1, 80, 300)}}, {{right}, {}}},
     640,
     400,
     repeat(right, 4)},
    // The release ends the following; what the drag owed is still handed over.
    {"after_the_release",
     {{{}, {down(1, 50, 300), move(1, 50, 360), up(1, 50, 360), move(1, 200, 200)}}},
     640,
     400,
     repeat(down_, 6)},
    // A resting thumb (pointer 1, on no vertex) blocks nothing; another finger drags C.
    {"a_resting_thumb",
     {{{}, {down(1, 320, 200), down(2, 500, 350), move(2, 530, 330)}}},
     640,
     400,
     repeat("3", 3) + repeat("5", 2)},
    // Two fingers drag A and C at once.
    {"two_fingers",
     {{{}, {down(1, 100, 50), down(2, 500, 350), move(1, 120, 50), move(2, 500, 330)}}},
     640,
     400,
     repeat(pd, 2) + repeat("5", 2)},
    // A vertex one finger holds is not grabbed by another, which then grabs nothing.
    {"one_vertex_one_finger", {{{}, {down(1, 500, 350), down(2, 501, 351), move(2, 561, 351)}}}, 640, 400, {}},
    // Released far below the picture, C stops at y 390, the last step that keeps it on the plane.
    {"clamped_below", {{{}, {down(1, 500, 350), move(1, 500, 600), up(1, 500, 600)}}}, 640, 400, repeat("2", 4)},
    // Refused steps are dropped: coming back 10 steps moves C back 10 steps from where it stopped.
    {"back_from_the_clamp",
     {{{}, {down(1, 500, 350), move(1, 500, 550)}}, {{}, {move(1, 500, 450)}}},
     640,
     400,
     repeat("2", 4) + repeat("5", 10)},
    // Keys may take C off the plane; a drag never pulls it further out, but brings it back.
    {"off_the_plane_by_keys", keys_then(repeat("2", 6), {{}, {down(1, 500, 410), move(1, 500, 450)}}), 640, 400,
     repeat("2", 6)},
    {"back_onto_the_plane", keys_then(repeat("2", 6), {{}, {down(1, 500, 410), move(1, 500, 380)}}), 640, 400,
     repeat("2", 6) + repeat("5", 3)},
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class Drags : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drags, GiveThePictureOfTheirKeys) {
    const DragCase& c = GetParam();
    EXPECT_EQ(run_with(c.inputs, c.w, c.h).px, after_keys(c.keys).px);
}

INSTANTIATE_TEST_SUITE_P(Drag, Drags, ::testing::ValuesIn(drag_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drag, TiesGoToTheFirstVertex) {
    // A (100, 50) and B moved to (81, 50) are both 9.5 from plane (90.5, 50.5), device pixel (90, 50).
    HeadlessScreen h;
    Figure f{};
    reset_figure(f);
    f.BX = 81, f.BY = 50;
    set_drag_source(h.screen, {[&f] {
                                   const auto v = vertices(f);
                                   return std::vector<Point>(v.begin(), v.end());
                               },
                               move_key, static_cast<int>(move_step)});
    const Fit fit = fit_plane(640, 400);
    pointer_input(h.screen, fit, down(1, 90, 50));
    pointer_input(h.screen, fit, move(1, 90, 60));
    EXPECT_EQ(poll_key(h.screen), "");            // the first empty poll returns at once
    EXPECT_EQ(poll_key(h.screen), key(key_end));  // A down, not B
}

TEST(Drag, StepsArriveWhileTheProgramRedrawsAndNoneIsSwallowed) {
    // The pointer goes on moving while the figure is being redrawn; the drain after each step must not
    // take the next one.
    HeadlessScreen h;
    h.backend.batches.assign(100, {});
    const Fit fit = fit_plane(640, 400);
    int pumps = 0;
    Plane last;
    h.backend.on_wait = [&](Screen& s) {
        last = s.plane;
        if (h.backend.waits == 1) pointer_input(s, fit, down(1, 600, 100));  // D
    };
    h.backend.on_pump = [&](Screen& s) {
        if (h.backend.waits >= 1 && pumps < 200) pointer_input(s, fit, move(1, 600 - ++pumps, 100));  // to 400
    };
    run_headless(h.backend, h.screen, run_demo_main);
    EXPECT_EQ(last.px, fresh_render([](Figure& f) { f.DX = 400; }).px);
}

TEST(Drag, DoesNothingAtTheQuitPrompt) {
    HeadlessScreen h;
    h.backend.batches = {{"0"}, {"Y"}};
    const Fit fit = fit_plane(640, 400);
    std::vector<Plane> planes;
    h.backend.on_wait = [&](Screen& s) {
        planes.push_back(s.plane);
        if (h.backend.waits == 2) {  // the prompt waits
            pointer_input(s, fit, down(1, 500, 350));
            pointer_input(s, fit, move(1, 600, 300));
        }
    };
    run_headless(h.backend, h.screen, run_demo_main);
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_EQ(planes[2].px, fresh_render(nullptr).px);
    EXPECT_EQ(h.screen.keys.count, 0u);
}

}  // namespace
