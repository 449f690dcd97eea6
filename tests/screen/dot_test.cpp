// A dot as a class sees it from the back: on a projector's window at a scale that is not whole, at
// every phase of the scale's pixel grid, some displayed pixel shows the dot's own colour unblended,
// and its brightest stands at least 3:1 from the background (WCAG 2's contrast), on the dark and the
// bright palette alike.
#include <gtest/gtest.h>

#include <cmath>

#include "frame.h"
#include "screen.h"
#include "support.h"

namespace {

double luminance(std::uint32_t xrgb) {
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((xrgb >> 16) & 0xFF) + 0.7152 * linear((xrgb >> 8) & 0xFF) + 0.0722 * linear(xrgb & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct DotCase {
    const char* name;
    int width, height;
    const std::array<Rgb, 16>* colours;
};

void PrintTo(const DotCase& c, std::ostream* os) { *os << c.name; }

class DotSeen : public ::testing::TestWithParam<DotCase> {};

TEST_P(DotSeen, ShowsItsColourUnblendedAndStandsApart) {
    const DotCase& c = GetParam();
    // A dot at every phase of the scale's pixel grid, across and down.
    for (int x = 300; x < 310; ++x)
        for (int y = 200; y < 210; ++y) {
            HeadlessScreen h;
            set_colours(h.screen, *c.colours);
            toggle_dot(h.screen, {static_cast<float>(x), static_cast<float>(y)}, 9);
            std::vector<std::uint32_t> px(static_cast<std::size_t>(c.width) * c.height);
            compose_frame(h.screen, {px.data(), c.width, c.width, c.height}, xrgb8888);
            const std::uint32_t back = px[0];
            double best = 1;
            const Rgb& own = (*c.colours)[9];
            const std::uint32_t colour = static_cast<std::uint32_t>(own.r) << 16 | own.g << 8 | own.b;
            bool whole = false;
            // The dot's area in device pixels, with a margin.
            const double s = std::min(c.width / 640.0, c.height / 400.0);
            const int left = static_cast<int>((c.width - 640 * s) / 2),
                      top = static_cast<int>((c.height - 400 * s) / 2);
            for (int dy = static_cast<int>(top + (y - 6) * s); dy < top + (y + 7) * s; ++dy)
                for (int dx = static_cast<int>(left + (x - 6) * s); dx < left + (x + 7) * s; ++dx) {
                    const std::uint32_t p = px[static_cast<std::size_t>(dy) * c.width + dx] & 0xFFFFFF;
                    best = std::max(best, contrast(p, back));
                    whole = whole || p == colour;
                }
            EXPECT_GE(best, 3.0) << "a dot at " << x << ", " << y;
            EXPECT_TRUE(whole) << "a dot at " << x << ", " << y << " shows its colour nowhere unblended";
        }
}

const DotCase cases[] = {
    {"projector_1024x640_dark", 1024, 640, &palette},
    {"projector_1024x640_bright", 1024, 640, &bright_palette},
    {"screen_1229x768_dark", 1229, 768, &palette},
    {"screen_1229x768_bright", 1229, 768, &bright_palette},
};
INSTANTIATE_TEST_SUITE_P(Dot, DotSeen, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
