// A link's figure placed at once lands where its keys would: the same plane, text and colours as the
// keys from the first figure to it, one step a key, and its aids' keys.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "aids.h"
#include "backend.h"
#include "demo_support.h"
#include "figure.h"
#include "font.h"
#include "moves.h"
#include "support.h"

namespace {

struct Shown {
    Plane plane;
    std::vector<std::string> rows;
    const std::array<Rgb, 16>* colours = nullptr;
    std::string aids;  // as reported to the page
};

Shown shown(const Screen& s) {
    Shown out{s.plane, {}, s.colours, reported(s, "aids")};
    for (int r = 0; r < TextGrid::rows; ++r) out.rows.push_back(row_text(s.text, r));
    return out;
}

// The figure after the keys that lead from the first figure to the link, one a wait.
Shown by_keys(const std::array<Point, 4>& to, const std::string& aids) {
    const Point first[] = {{100, 50}, {50, 300}, {500, 350}, {600, 100}};
    HeadlessScreen h;
    for (int v = 0; v < 4; ++v) {
        const int dx = static_cast<int>(to[v].x - first[v].x) / 10, dy = static_cast<int>(to[v].y - first[v].y) / 10;
        for (int k = 0; k < std::abs(dx); ++k) h.backend.batches.push_back({utf8_of(move_key(v, dx > 0 ? 1 : -1, 0))});
        for (int k = 0; k < std::abs(dy); ++k) h.backend.batches.push_back({utf8_of(move_key(v, 0, dy > 0 ? 1 : -1))});
    }
    for (const char a : aids) h.backend.batches.push_back({std::string(1, a)});
    Shown out;
    h.backend.on_wait = [&](Screen& s) { out = shown(s); };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

// The same placed at the first wait, after `before` (keys that moved the figure and turned aids on).
Shown placed(const std::array<Point, 4>& to, const std::string& aids, const std::vector<std::string>& before = {}) {
    HeadlessScreen h;
    for (const std::string& k : before) h.backend.batches.push_back({k});
    h.backend.batches.push_back({});
    Shown out;
    h.backend.on_wait = [&](Screen& s) {
        if (h.backend.waits == static_cast<int>(before.size()) + 1) place(s, placement_of(to, {aids}));
        out = shown(s);
    };
    run_headless(h.backend, h.screen, run_demo_main);
    return out;
}

struct PlaceCase {
    const char* name;
    std::array<Point, 4> to;
    const char* aids;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const PlaceCase cases[] = {
    {"first_figure_with_every_aid", {{{100, 50}, {50, 300}, {500, 350}, {600, 100}}}, "TSL"},
    {"near", {{{120, 40}, {50, 300}, {500, 340}, {600, 100}}}, "S"},
    {"crossed", {{{100, 50}, {500, 350}, {50, 300}, {600, 100}}}, "T"},
    {"concave_bright", {{{100, 50}, {300, 200}, {500, 350}, {600, 100}}}, "TL"},
    {"far_off_the_plane", {{{-2000, 50}, {50, 3000}, {2500, 350}, {600, -1500}}}, "TS"},
};

class Placed : public ::testing::TestWithParam<PlaceCase> {};

// The same frame: the plane, the rows, the colours, and (where reported) the aids.
void expect_same(const Shown& got, const Shown& keys, bool aids = true) {
    EXPECT_EQ(got.plane.px, keys.plane.px);
    EXPECT_EQ(got.rows, keys.rows);
    EXPECT_EQ(got.colours, keys.colours);
    if (aids) EXPECT_EQ(got.aids, keys.aids);
}

TEST_P(Placed, IsTheFrameOfItsKeys) {
    const PlaceCase& c = GetParam();
    expect_same(placed(c.to, c.aids), by_keys(c.to, c.aids));
}

// Placed over a moved figure with other aids on, the link's aids are exactly its own.
TEST_P(Placed, OverAnotherFigureAndOtherAidsIsTheSame) {
    const PlaceCase& c = GetParam();
    expect_same(placed(c.to, c.aids, {"5", "5", "7", "T", "L", "S"}), by_keys(c.to, c.aids));
}

// Opened at once, for a picture of the link, it is the same frame, and nothing waits.
TEST_P(Placed, OpenedForAPictureIsTheSame) {
    const PlaceCase& c = GetParam();
    HeadlessScreen h;
    open_link(h.screen, placement_of(c.to, {c.aids}));
    expect_same(shown(h.screen), by_keys(c.to, c.aids), false);
    EXPECT_EQ(h.backend.waits, 0);
}

INSTANTIATE_TEST_SUITE_P(Place, Placed, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The quit prompt takes no placement for an answer.
TEST(Place, IsNoAnswerAtThePrompt) {
    HeadlessScreen h;
    h.backend.batches = {{"0"}, {}, {"9"}};
    std::vector<std::string> prompt_rows;
    h.backend.on_wait = [&](Screen& s) {
        if (h.backend.waits == 2)
            place(s, placement_of(std::array<Point, 4>{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, {"T"}));
        prompt_rows.push_back(row_text(s.text, 23));
    };
    EXPECT_EQ(run_headless(h.backend, h.screen, run_demo_main), -1);
    ASSERT_GE(prompt_rows.size(), 3u);
    EXPECT_NE(prompt_rows[2], "");  // still asking after the placement
}

// A figure beyond what a link holds is not placed: the frame stays the first figure's.
TEST(Place, BeyondWhatALinkHoldsIsRefused) {
    const std::array<Point, 4> first = {{{100, 50}, {50, 300}, {500, 350}, {600, 100}}};
    for (const float far : {100010.0f, -100010.0f, 1e9f}) {
        std::array<Point, 4> to = first;
        to[2].y = far;
        const Shown refused = placed(to, "T"), untouched = by_keys(first, "");
        EXPECT_EQ(refused.plane.px, untouched.plane.px) << far;
        EXPECT_EQ(refused.aids, untouched.aids) << far;
    }
    // At the edge it is placed.
    std::array<Point, 4> edge = first;
    edge[2] = {100000, -100000};
    EXPECT_EQ(placed(edge, "").plane.px, by_keys(edge, "").plane.px);
}

// What an opened link says of its figure, worked by hand: the diagonals AC and BD decide EFGH
// (equal: a rhombus, perpendicular: a rectangle, both: a square, parallel: flat), the turns at the
// corners ABCD's kind. Shapes index ["正方形","ひし形","長方形","平行四辺形","線分か点"], kinds
// ["凸","へこんだ","辺が交わる","三点が一直線","頂点が重なる"].
struct FactsCase {
    const char* name;
    std::array<Point, 4> v;
    const char* expected;  // the facts after the vertices and aids
};
void PrintTo(const FactsCase& c, std::ostream* os) { *os << c.name; }

const FactsCase facts_cases[] = {
    // AC = (200, 200), BD = (200, -200)
    {"square",
     {{{100, 100}, {100, 300}, {300, 300}, {300, 100}}},
     R"("shape":0,"kind":0,"equal":true,"perpendicular":true,"table":true)"},
    // AC = (250, 200), BD = (250, -200): equal, dot 22500
    {"isosceles_trapezoid",
     {{{100, 100}, {50, 300}, {350, 300}, {300, 100}}},
     R"("shape":1,"kind":0,"equal":true,"perpendicular":false,"table":true)"},
    // AC = (200, 0), BD = (0, 150); B inside the triangle ACD
    {"concave_arrow",
     {{{100, 100}, {200, 150}, {300, 100}, {200, 300}}},
     R"("shape":2,"kind":1,"equal":false,"perpendicular":true,"table":true)"},
    // AC = (400, 300), BD = (550, -200)
    {"first_figure",
     {{{100, 50}, {50, 300}, {500, 350}, {600, 100}}},
     R"("shape":3,"kind":0,"equal":false,"perpendicular":false,"table":true)"},
    // AC = (200, 0), BD = (-200, 0): parallel, and AB crosses CD
    {"crossed_flat",
     {{{100, 100}, {300, 300}, {300, 100}, {100, 300}}},
     R"("shape":4,"kind":2,"equal":true,"perpendicular":false,"table":false)"},
    // A on B; AC = (200, 200), BD = (200, 0)
    {"coincident",
     {{{100, 100}, {100, 100}, {300, 300}, {300, 100}}},
     R"("shape":3,"kind":4,"equal":false,"perpendicular":false,"table":false)"},
};

class LinkFacts : public ::testing::TestWithParam<FactsCase> {};

TEST_P(LinkFacts, AreTheFiguresOwn) {
    const FactsCase& c = GetParam();
    HeadlessScreen h;
    std::string vertices = "[";
    for (const Point& p : c.v)
        vertices +=
            (vertices.size() > 1 ? ",[" : "[") + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "]";
    EXPECT_EQ(open_link(h.screen, placement_of(c.v, {"T"})),
              R"({"vertices":)" + vertices + R"(],"aids":"T",)" + c.expected +
                  R"(,"task":"","met":false,"refused":{"path":false,"task":false}})");
}

INSTANTIATE_TEST_SUITE_P(Place, LinkFacts, ::testing::ValuesIn(facts_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A link's words are read by their names, whatever their order; others and words without "=" are passed over.
TEST(Place, WordsByName) {
    struct Case {
        std::vector<std::string> words;
        std::string aids, path, task;
    } cases[] = {
        {{"aids=T", "path=3i", "task=rhombus"}, "T", "3i", "rhombus"},
        {{"task=a=b", "aids=TS"}, "TS", "", "a=b"},
        {{"aids=T", "aids=S", "zoom=2", "path"}, "S", "", ""},
        {{}, "", "", ""},
    };
    for (const Case& c : cases) {
        const LinkWords w = words_of({{}, c.words});
        EXPECT_EQ(w.aids + "|" + w.path + "|" + w.task, c.aids + "|" + c.path + "|" + c.task);
    }
    const Placement p = placement_of(std::array<Point, 4>{}, {"T", "3i", ""});
    EXPECT_EQ(p.words, (std::vector<std::string>{"aids=T", "path=3i", "task="}));
    EXPECT_EQ(p.points.size(), 4u);
}

// A path is walked to where it ends; a task is named and checked there; what the program cannot
// read is refused and said so, the rest of the link opened.
TEST(Place, OpenedLinksPathTaskAndRefusals) {
    const std::array<Point, 4> first = {{{100, 50}, {50, 300}, {500, 350}, {600, 100}}};
    const std::array<Point, 4> trapezoid = {{{100, 100}, {50, 300}, {350, 300}, {300, 100}}};
    struct Case {
        std::array<Point, 4> v;
        LinkWords words;
        std::string expected_part;
    } cases[] = {
        {first, {"", "3i2p", ""}, R"({"vertices":[[100,50],[50,300],[500,320],[620,100]],"aids":"")"},
        {trapezoid, {"", "", "rhombus"}, R"("task":"rhombus","met":true,"refused":{"path":false,"task":false}})"},
        {first, {"", "", "rhombus"}, R"("task":"rhombus","met":false,)"},
        {first, {"", "0a", ""}, R"("refused":{"path":true,"task":false}})"},
        {first, {"", "", "circle"}, R"("task":"","met":false,"refused":{"path":false,"task":true}})"},
    };
    for (const Case& c : cases) {
        HeadlessScreen h;
        EXPECT_NE(open_link(h.screen, placement_of(c.v, c.words)).find(c.expected_part), std::string::npos)
            << c.words.path << c.words.task;
    }
    // The path's end is the frame of its keys.
    HeadlessScreen h;
    open_link(h.screen, placement_of(first, {"", "3i2p", ""}));
    EXPECT_EQ(h.screen.plane.px, by_keys({{{100, 50}, {50, 300}, {500, 320}, {620, 100}}}, "").plane.px);
}

}  // namespace
