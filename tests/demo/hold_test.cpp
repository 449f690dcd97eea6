// Keys held down: they repeat moves, but a repeat never answers the quit prompt, and the repeats of
// the key that answered it move nothing after.
#include <gtest/gtest.h>

#include "demo_support.h"
#include "figure.h"
#include "support.h"

namespace {

// Runs the demonstration; at wait k the keys of feeds[k - 1] arrive, each (text, repeat). Returns the
// plane at every wait and the exit code.
struct HeldRun {
    std::vector<Plane> planes;
    int code;
};
HeldRun run_feeding(const std::vector<std::vector<std::pair<std::string, bool>>>& feeds) {
    HeadlessScreen h;
    h.backend.batches.assign(feeds.size(), {});
    HeldRun r{};
    h.backend.on_wait = [&](Screen& s) {
        r.planes.push_back(s.plane);
        const std::size_t k = static_cast<std::size_t>(h.backend.waits - 1);
        if (k < feeds.size())
            for (const auto& [key, repeat] : feeds[k]) feed_key(s, key, repeat);
    };
    r.code = run_headless(h.backend, h.screen, run_demo_main);
    return r;
}

const std::pair<std::string, bool> fresh(const std::string& k) { return {k, false}; }
const std::pair<std::string, bool> held(const std::string& k) { return {k, true}; }

TEST(Hold, AHeldMoveKeyRepeatsItsMove) {
    const HeldRun r = run_feeding({{fresh("5")}, {held("5")}, {held("5")}});
    EXPECT_EQ(r.planes.back().px, fresh_render([](Figure& f) { f.CY = 320; }).px);
}

TEST(Hold, RepeatsOfZeroDoNotAnswerThePromptAndAFreshZeroDoes) {
    const HeldRun r = run_feeding({{fresh("0")}, {held("0"), held("0"), held("0")}, {held("0")}, {fresh("0")}});
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(r.planes.size(), 4u);  // the prompt waited through the repeats
}

TEST(Hold, ANineHeldToRestartMovesNothingAfter) {
    // The answer and its repeats arrive together, and more repeats after the new first screen.
    const HeldRun r = run_feeding({{fresh("0")}, {fresh("9"), held("9"), held("9")}, {held("9"), held("9")}, {}});
    ASSERT_GE(r.planes.size(), 4u);
    EXPECT_EQ(r.planes.back().px, fresh_render(nullptr).px);
    // A fresh 9 then moves D as ever.
    const HeldRun again = run_feeding({{fresh("0")}, {fresh("9"), held("9")}, {fresh("9")}, {}});
    EXPECT_EQ(again.planes.back().px, fresh_render([](Figure& f) { f.DX = 610; }).px);
}

}  // namespace
