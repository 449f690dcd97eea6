#include "present.h"

#include <gtest/gtest.h>

#include "backend.h"
#include "figure.h"
#include "scaling_reference.h"
#include "screen.h"
#include "support.h"

namespace {

const std::uint32_t white = 0xFFFFFF;  // palette code 15 in xrgb8888

// How many pixels differ and where the first is; empty when none do.
std::string differences(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& expect, int w) {
    std::size_t differ = 0, first = 0;
    for (std::size_t k = 0; k < got.size(); ++k)
        if (got[k] != expect[k] && !differ++) first = k;
    if (!differ) return "";
    return std::to_string(differ) + " pixels, the first at " + std::to_string(first % w) + "," +
           std::to_string(first / w);
}

TEST(Fit, TheLargest16To10PictureCentred) {
    struct FitCase {
        int w, h;
        Fit expect;  // left, top, width, height, whole scale or 0
    };
    // Worked by hand from s = min(W / 640, H / 400), w = round(640 s), h = round(400 s).
    const FitCase cases[] = {
        {640, 400, {0, 0, 640, 400, 1}},      {1280, 800, {0, 0, 1280, 800, 2}},
        {1920, 1200, {0, 0, 1920, 1200, 3}},  {2560, 1600, {0, 0, 2560, 1600, 4}},
        {1300, 800, {10, 0, 1280, 800, 2}},   {1366, 768, {68, 0, 1229, 768, 0}},
        {1024, 768, {0, 64, 1024, 640, 0}},   {1920, 1080, {96, 0, 1728, 1080, 0}},
        {1200, 700, {40, 0, 1120, 700, 0}},   {1300, 850, {0, 18, 1300, 813, 0}},
        {500, 350, {0, 18, 500, 313, 0}},     {960, 600, {0, 0, 960, 600, 0}},
        {0, 0, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Fit f = fit_plane(c.w, c.h);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(f.left, c.expect.left) << at;
        EXPECT_EQ(f.top, c.expect.top) << at;
        EXPECT_EQ(f.width, c.expect.width) << at;
        EXPECT_EQ(f.height, c.expect.height) << at;
        EXPECT_EQ(f.scale, c.expect.scale) << at;
    }
}

TEST(Compose, TextCoversThePlaneAndEachPixelBecomesABlock) {
    HeadlessScreen h;
    h.screen.plane.px[0] = 11;                   // (0, 0)
    h.screen.plane.px[1] = 13;                   // (1, 0), under a text pixel
    h.screen.text.layer[1] = TextGrid::code;
    std::vector<std::uint32_t> target(1300 * 800, 0xDEAD);
    const Target t{target.data(), 1300, 1300, 800};
    Scaler scaler = make_scaler(fit_plane(1300, 800));
    FrameCodes codes(Plane::width * Plane::height);
    frame_codes(h.screen, full_rect(), codes);
    compose(codes, full_rect(), t, scaler, xrgb8888);
    const auto px = [&](int x, int y) { return target[y * 1300 + x]; };
    const TargetPalette c = pack_palette(xrgb8888);
    EXPECT_EQ(px(10, 0), c[11]);
    EXPECT_EQ(px(11, 1), c[11]);
    EXPECT_EQ(px(12, 0), c[TextGrid::code]);
    EXPECT_EQ(px(14, 0), c[0]);
    EXPECT_EQ(px(9, 0), 0xDEADu);  // the border is not the plane's
    EXPECT_EQ(px(10 + 1280, 0), 0xDEADu);
    fill_border(t, scaler.fit, 7);
    EXPECT_EQ(px(9, 0), 7u);
    EXPECT_EQ(px(1299, 799), 7u);
    EXPECT_EQ(px(10, 0), c[11]);
}

TEST(Compose, OnlyTheAreaIsWritten) {
    const FrameCodes codes(Plane::width * Plane::height, 15);
    // One row, as a key press composes, and many rows, as a frame does.
    for (const Rect area : {Rect{100, 50, 102, 51}, Rect{100, 50, 130, 60}})
        for (const auto& [w, hgt] : {std::pair{640, 400}, std::pair{1229, 768}}) {
            std::vector<std::uint32_t> target(w * hgt, 0xDEAD);
            Scaler scaler = make_scaler(fit_plane(w, hgt));
            compose(codes, area, {target.data(), w, w, hgt}, scaler, xrgb8888);
            const Rect device = device_area(scaler.fit, area);
            for (int y = 0; y < hgt; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool inside = x >= device.x0 && x < device.x1 && y >= device.y0 && y < device.y1;
                    ASSERT_EQ(target[y * w + x], inside ? white : 0xDEADu)
                        << w << ", " << area.y1 - area.y0 << " rows: " << x << "," << y;
                }
        }
}

// Runs write the device pixels that depend on them and nothing else, at every kind of scale.
TEST(Compose, RunsWriteOnlyTheirPixels) {
    const FrameCodes codes(Plane::width * Plane::height, 15);
    const std::vector<Rect> runs = {{100, 50, 102, 51}, {300, 50, 301, 51}, {101, 51, 104, 52}, {639, 399, 640, 400}};
    for (const auto& [w, hgt] : {std::pair{1280, 800}, std::pair{1229, 768}, std::pair{500, 350}}) {
        std::vector<std::uint32_t> target(w * hgt, 0xDEAD);
        Scaler scaler = make_scaler(fit_plane(w, hgt));
        compose_runs(codes, runs, {target.data(), w, w, hgt}, scaler, xrgb8888);
        std::vector<std::uint32_t> expect(target.size(), 0xDEAD);
        for (const Rect& r : runs) {
            const Rect d = device_area(scaler.fit, r);
            for (int y = d.y0; y < d.y1; ++y)
                for (int x = d.x0; x < d.x1; ++x) expect[y * w + x] = white;
        }
        EXPECT_EQ(differences(target, expect, w), "") << w << "x" << hgt;
    }
}

TEST(Compose, ATargetSmallerThanThePlaneShowsItShrunk) {
    HeadlessScreen h;
    std::fill(h.screen.plane.px.begin(), h.screen.plane.px.end(), std::uint8_t{15});
    std::vector<std::uint32_t> target(300 * 200, 0xDEAD);
    compose_frame(h.screen, {target.data(), 300, 300, 200}, xrgb8888);
    // 300 x 188 at the top 6: white, with black above and below it.
    for (int y = 0; y < 200; ++y)
        EXPECT_EQ(target[y * 300 + 150], y >= 6 && y < 194 ? white : 0u) << y;
}

// The reference of the tests, from the frame at scale 1, packed as xrgb8888.
std::vector<std::uint32_t> reference_frame(const Screen& s, int W, int H) {
    std::vector<std::uint8_t> rgb(640 * 400 * 3);
    for (int k = 0; k < 640 * 400; ++k) {
        const Rgb& c = palette[(s.text.layer[k] ? s.text.layer[k] : s.plane.px[k]) & 15];
        rgb[k * 3] = c.r, rgb[k * 3 + 1] = c.g, rgb[k * 3 + 2] = c.b;
    }
    const auto scaled = scaled_reference(rgb, W, H);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(W) * H);
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = (std::uint32_t{scaled[k * 3]} << 16) | (std::uint32_t{scaled[k * 3 + 1]} << 8) | scaled[k * 3 + 2];
    return out;
}

// The first screen with text, and stray pixels of every code so that many boundaries blend.
void busy_screen(HeadlessScreen& h) {
    Figure f{};
    reset_figure(f);
    print_text(h.screen, "点Ａの移動（Home,Delete,End,PageDown）のキー");
    draw_figure(f, h.screen);
    std::uint32_t seed = 12345;
    for (int n = 0; n < 4000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        h.screen.plane.px[(seed >> 8) % (640 * 400)] = static_cast<std::uint8_t>(seed >> 28);
    }
}

struct ScaleCase {
    const char* name;
    int w, h;
};

const ScaleCase scale_cases[] = {
    {"s1_5_960x600", 960, 600},     {"s1_6_1024x768", 1024, 768},   {"s1_92_1366x768", 1366, 768},
    {"s2_7_1920x1080", 1920, 1080}, {"s0_78_500x350", 500, 350},    {"s2_1280x800", 1280, 800},
    {"s3_1920x1200", 1920, 1200},   {"s1_1200x700_window", 1200, 700},
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class Scaled : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaled, FrameEqualsTheAreaWeightedReference) {
    const ScaleCase& c = GetParam();
    HeadlessScreen h;
    busy_screen(h);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(c.w) * c.h, 0xDEAD);
    compose_frame(h.screen, {frame.data(), c.w, c.w, c.h}, xrgb8888);
    const auto expect = reference_frame(h.screen, c.w, c.h);
    EXPECT_EQ(differences(frame, expect, c.w), "");
}

// Composed from runs, as the pixels of a key press are, the frame is the same: every row cut into
// runs of 1 to 7 pixels, the cuts shifting from row to row.
TEST_P(Scaled, RunsEqualTheAreaWeightedReference) {
    const ScaleCase& c = GetParam();
    HeadlessScreen h;
    busy_screen(h);
    FrameCodes codes(Plane::width * Plane::height);
    frame_codes(h.screen, full_rect(), codes);
    std::vector<Rect> runs;
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0, n = y; x < Plane::width; x += 1 + n++ % 7)
            runs.push_back({x, y, std::min(Plane::width, x + 1 + n % 7), y + 1});
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(c.w) * c.h, 0xDEAD);
    const Target t{frame.data(), c.w, c.w, c.h};
    Scaler scaler = make_scaler(fit_plane(c.w, c.h));
    fill_border(t, scaler.fit, 0);
    compose_runs(codes, runs, t, scaler, xrgb8888);
    EXPECT_EQ(differences(frame, reference_frame(h.screen, c.w, c.h), c.w), "");
}

// A present after changes touches only what changed, and leaves the target as a whole frame would be.
TEST_P(Scaled, PresentsAfterKeysEqualAWholeFrame) {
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

INSTANTIATE_TEST_SUITE_P(Present, Scaled, ::testing::ValuesIn(scale_cases),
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

TEST(Present, PixelFormatsPackThePalette) {
    const TargetPalette x = pack_palette(xrgb8888), canvas = pack_palette(rgba_bytes);
    EXPECT_EQ(x[0], 0x000000u);
    EXPECT_EQ(x[13], 0xFF55FFu);  // light magenta
    EXPECT_EQ(x[11], 0x55FFFFu);  // light cyan
    EXPECT_EQ(canvas[11], 0xFFFFFF55u);  // bytes 55 FF FF FF: R, G, B, A
    EXPECT_EQ(canvas[0], 0xFF000000u);
}

}  // namespace

namespace {

void expect_rects(const std::vector<Rect>& got, std::initializer_list<Rect> expect, const char* what) {
    ASSERT_EQ(got.size(), expect.size()) << what;
    int i = 0;
    for (const Rect& e : expect) {
        EXPECT_EQ(got[i].x0, e.x0) << what << " " << i;
        EXPECT_EQ(got[i].y0, e.y0) << what << " " << i;
        EXPECT_EQ(got[i].x1, e.x1) << what << " " << i;
        EXPECT_EQ(got[i].y1, e.y1) << what << " " << i;
        ++i;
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

}  // namespace
