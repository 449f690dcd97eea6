// Build-time tool: draws the figure at its initial position with the program's own drawing code and
// writes it as a square PNG icon, the figure's bounding box scaled to fit on black.
//   make_icon OUT.png SIZE
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figure.h"
#include "headless_window.h"
#include "screen.h"

namespace {

std::uint32_t crc32(const std::uint8_t* p, std::size_t n, std::uint32_t c = 0xFFFFFFFFu) {
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c;
}

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

void chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, crc32(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

// RGB rows as a PNG, the image data in stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> png_of(const std::vector<std::uint8_t>& rgb, int size) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgb.begin() + y * size * 3, rgb.begin() + (y + 1) * size * 3);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    for (std::size_t at = 0; at < raw.size();) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    put32(z, (b << 16) | a);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(size));
    put32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon OUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) return 2;
    Window w;
    Screen s;
    s.window = &w;
    Figure f{};
    reset_figure(f);
    draw_figure(f, s);

    Rect box{Plane::width, Plane::height, 0, 0};
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0; x < Plane::width; ++x)
            if (s.plane.px[y * Plane::width + x]) box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
    const int side = std::max(box.x1 - box.x0, box.y1 - box.y0);
    const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
    // Each icon pixel takes the brightest plane pixel under it, so that thin lines survive shrinking.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int best = 0, best_sum = -1;
            for (int py = cy - side / 2 + y * side / size; py < cy - side / 2 + (y + 1) * side / size; ++py) {
                for (int px = cx - side / 2 + x * side / size; px < cx - side / 2 + (x + 1) * side / size; ++px) {
                    if (px < 0 || py < 0 || px >= Plane::width || py >= Plane::height) continue;
                    const int code = s.plane.px[py * Plane::width + px] & 15;
                    const int sum = palette[code].r + palette[code].g + palette[code].b;
                    if (sum > best_sum) best = code, best_sum = sum;
                }
            }
            std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * size + x) * 3];
            out[0] = palette[best].r, out[1] = palette[best].g, out[2] = palette[best].b;
        }
    }
    const std::vector<std::uint8_t> png = png_of(rgb, size);
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    const bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && ok ? 0 : 1;
}
