// Faults a learner can cause at the keyboard, on the headless screen.
#include <gtest/gtest.h>

#include "backend.h"
#include "demo_support.h"
#include "figure.h"
#include "passes.h"
#include "support.h"

namespace {

TEST(Faults, TenThousandKeysQueuedDuringOneRedrawGiveOneMove) {
    HeadlessScreen h;
    h.backend.batches = {{"5"}, {}};
    bool flooded = false;
    h.backend.on_pump = [&](Screen& s) {
        if (h.backend.next_batch == 1 && !flooded) {
            flooded = true;
            for (int i = 0; i < 10000; ++i) feed_key(s, i % 2 ? "5" : "3");
        }
    };
    std::vector<std::size_t> left_at_wait;
    std::vector<Plane> planes;
    h.backend.on_wait = [&](Screen& s) {
        left_at_wait.push_back(s.keys.count);
        planes.push_back(s.plane);
    };
    EXPECT_EQ(run_headless(h.backend, h.screen, run_demo_main), -1);
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_EQ(left_at_wait[1], 0u);
    EXPECT_EQ(planes[1].px, fresh_render([](Figure& f) { f.CY -= 10; }).px);
    EXPECT_EQ(planes[2].px, planes[1].px);  // nothing replayed later
}

TEST(Faults, CloseInTheMiddleOfARedrawEndsAtOnce) {
    // The window procedure runs at every check_events, also inside the drawing passes.
    for (int when : {1, 5, 12, 20}) {
        HeadlessScreen h;
        h.backend.batches = {{"5"}};
        int pumps_after_key = 0;
        h.backend.on_pump = [&](Screen& s) {
            if (h.backend.next_batch == 1 && ++pumps_after_key == when) window_exit(*s.backend, 0);
        };
        EXPECT_EQ(run_headless(h.backend, h.screen, run_demo_main), 0) << "pump " << when;
        EXPECT_EQ(h.backend.waits, 1) << "pump " << when;
    }
}

TEST(Faults, VertexDrivenFarOffAndBackReturnsExact) {
    HeadlessScreen h;
    {
        for (int i = 0; i < 3000; ++i) h.backend.batches.push_back({"3"});          // C to x = 30500
        for (int i = 0; i < 3000; ++i) h.backend.batches.push_back({key(key_up)});  // B to y = -29700
        for (int i = 0; i < 3000; ++i) h.backend.batches.push_back({"1"});
        for (int i = 0; i < 3000; ++i) h.backend.batches.push_back({key(key_down)});
    }
    EXPECT_EQ(run_headless(h.backend, h.screen, run_demo_main), -1);
    EXPECT_EQ(h.screen.plane.px, fresh_render(nullptr).px);
}

TEST(Faults, ExtremeCoordinatesDrawAndEraseExactly) {
    // Far beyond any number of presses; the drawing still returns at once and leaves nothing behind.
    const float far[] = {1e9f, -1e9f, 3.4e38f, -3.4e38f, 16777216.0f};
    for (float v : far) {
        HeadlessScreen h;
        Figure f{};
        reset_figure(f);
        f.CX = v, f.DY = -v;
        draw_figure(f, h.screen);
        erase_figure(f, h.screen);
        EXPECT_TRUE(all_background(h.screen.plane)) << v;
    }
}

}  // namespace
