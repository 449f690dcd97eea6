#include "png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "frame.h"
#include "screen/scaled_cases.h"

namespace {

// Decodes a PNG with libpng's reader into xrgb pixels; empty when it is no PNG of that size.
std::vector<std::uint32_t> decode(const std::vector<unsigned char>& png, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    std::vector<std::uint32_t> out;
    for (std::size_t k = 0; k + 2 < rgb.size(); k += 3)
        out.push_back(std::uint32_t{rgb[k]} << 16 | std::uint32_t{rgb[k + 1]} << 8 | rgb[k + 2]);
    return out;
}

struct PngCase {
    const char* name;
    int width, height;
    std::vector<std::uint32_t> xrgb;
};
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

const PngCase cases[] = {
    {"one_pixel", 1, 1, {0x123456}},
    // Each channel apart, and the unused top byte ignored.
    {"channels", 3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, 0xFFFFFFFF, 0x7F807F}},
};

class Png : public ::testing::TestWithParam<PngCase> {};

TEST_P(Png, DecodesToThePixelsGiven) {
    const PngCase& c = GetParam();
    std::vector<std::uint32_t> expect;
    for (std::uint32_t p : c.xrgb) expect.push_back(p & 0xFFFFFF);
    EXPECT_EQ(decode(png_of_xrgb(c.xrgb.data(), c.width, c.height), c.width, c.height), expect);
}

INSTANTIATE_TEST_SUITE_P(Png, Png, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The clipboard's picture: the first screen at twice the plane's size.
TEST(Png, ThePictureOfAScreenDecodesToIt) {
    HeadlessScreen h;
    busy_screen(h);
    const std::vector<std::uint32_t> picture = compose_picture(h.screen, xrgb8888);
    EXPECT_EQ(decode(png_of_xrgb(picture.data(), picture_width, picture_height), picture_width, picture_height),
              picture);
}

TEST(Png, NoPixelsGiveNoFile) {
    const std::uint32_t p = 0;
    EXPECT_TRUE(png_of_xrgb(&p, 0, 1).empty());
}

}  // namespace
