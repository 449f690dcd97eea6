#include "present.h"

#include <gtest/gtest.h>

#include "figure.h"
#include "screen.h"
#include "scaling_reference.h"
#include "support.h"

namespace {

const std::uint32_t white = 0xFFFFFF;  // palette code 15 in xrgb8888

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
    compose(h.screen, full_rect(), t, scaler, xrgb8888);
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
    HeadlessScreen h;
    std::fill(h.screen.plane.px.begin(), h.screen.plane.px.end(), std::uint8_t{15});
    for (const auto& [w, hgt] : {std::pair{640, 400}, std::pair{1229, 768}}) {
        std::vector<std::uint32_t> target(w * hgt, 0xDEAD);
        Scaler scaler = make_scaler(fit_plane(w, hgt));
        const Rect area{100, 50, 102, 51};
        compose(h.screen, area, {target.data(), w, w, hgt}, scaler, xrgb8888);
        const Rect device = device_area(scaler.fit, area);
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= device.x0 && x < device.x1 && y >= device.y0 && y < device.y1;
                ASSERT_EQ(target[y * w + x], inside ? white : 0xDEADu) << w << ": " << x << "," << y;
            }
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
    std::size_t differ = 0, first = 0;
    for (std::size_t k = 0; k < frame.size(); ++k)
        if (frame[k] != expect[k] && !differ++) first = k;
    EXPECT_EQ(differ, 0u) << "first at " << first % c.w << "," << first / c.w;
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

TEST(ChangedRects, FirstPresentIsEverythingThenOnlyWhatChanged) {
    HeadlessScreen h;
    Shown shown;
    std::vector<Rect> rects;
    changed_rects(shown, h.screen, full_rect(), rects);
    ASSERT_EQ(rects.size(), 25u);  // one full-width rectangle per band of 16 rows
    EXPECT_EQ(rects[3].x0, 0);
    EXPECT_EQ(rects[3].y0, 48);
    EXPECT_EQ(rects[3].x1, 640);
    EXPECT_EQ(rects[3].y1, 64);

    rects.clear();
    changed_rects(shown, h.screen, full_rect(), rects);
    EXPECT_TRUE(rects.empty());

    // Two pixels far apart in one band, one close to the first in the next band.
    h.screen.plane.px[20 * Plane::width + 100] = 15;
    h.screen.plane.px[21 * Plane::width + 120] = 15;
    h.screen.plane.px[20 * Plane::width + 200] = 15;
    h.screen.plane.px[40 * Plane::width + 110] = 15;
    changed_rects(shown, h.screen, full_rect(), rects);
    ASSERT_EQ(rects.size(), 3u);
    const Rect expect[] = {{100, 16, 121, 32}, {200, 16, 201, 32}, {110, 32, 111, 48}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i].x0, expect[i].x0) << i;
        EXPECT_EQ(rects[i].y0, expect[i].y0) << i;
        EXPECT_EQ(rects[i].x1, expect[i].x1) << i;
        EXPECT_EQ(rects[i].y1, expect[i].y1) << i;
    }
}

TEST(ChangedRects, TextOverThePlaneCountsAndErasedAndRedrawnCountsNot) {
    HeadlessScreen h;
    Shown shown;
    std::vector<Rect> rects;
    changed_rects(shown, h.screen, full_rect(), rects);
    rects.clear();
    const Point side[] = {{0, 100}, {600, 130}, {600, 130}, {600, 130}, {600, 130}};
    draw_polyline(h.screen, side, 15);
    draw_polyline(h.screen, side, 15);  // erased again: nothing to show
    changed_rects(shown, h.screen, full_rect(), rects);
    EXPECT_TRUE(rects.empty());
    print_text(h.screen, "A");
    changed_rects(shown, h.screen, full_rect(), rects);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].y0, 0);
    EXPECT_LE(rects[0].x1, 8);
}

}  // namespace
