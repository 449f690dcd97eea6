// Build-time tool: draws the figure at its initial position with the program's own drawing code and
// makes the program's icons of it, the figure's bounding box scaled to fit on black. Into DIR it writes
//   midpoints-N.png   for N = 16, 32, 48, 64, 128, 256: the menu icons; 192 and 512: the web app's;
//                     180: the icon of the web clip in the IT staff's kit
//   midpoints.ico     16, 24, 32, 48, 64 and 128 pixels: the Windows exe's icon
//   icon_pixels.cpp   64x64 RGB compiled into the Linux build: the window's icon
//   make_icon DIR
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <png.h>

#include "figure.h"
#include "headless_window.h"
#include "icon.h"
#include "passes.h"
#include "screen.h"

namespace {

void put16le(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

void put32le(std::vector<std::uint8_t>& v, std::uint32_t x) {
    put16le(v, x);
    put16le(v, x >> 16);
}

// RGB rows as a PNG, compressed by libpng at its best level.
std::vector<std::uint8_t> png_of(const std::vector<std::uint8_t>& rgb, int size) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, &rgb[static_cast<std::size_t>(y) * size * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An icon entry in the BMP form: 32-bit bottom-up BGRA, twice the height for the all-opaque AND mask.
std::vector<std::uint8_t> bmp_entry_of(const std::vector<std::uint8_t>& rgb, int size) {
    const std::uint32_t mask_row = (static_cast<std::uint32_t>(size) + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    put32le(out, 40);
    put32le(out, static_cast<std::uint32_t>(size));
    put32le(out, static_cast<std::uint32_t>(size) * 2);
    put16le(out, 1);
    put16le(out, 32);
    put32le(out, 0);
    put32le(out, static_cast<std::uint32_t>(size * size * 4) + mask_row * static_cast<std::uint32_t>(size));
    for (int i = 0; i < 4; ++i) put32le(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * size + x) * 3];
            out.insert(out.end(), {p[2], p[1], p[0], 255});
        }
    }
    out.insert(out.end(), mask_row * static_cast<std::size_t>(size), 0);
    return out;
}

// An .ico of the given images, each below 256 pixels.
std::vector<std::uint8_t> ico_of(const std::vector<std::pair<int, std::vector<std::uint8_t>>>& images) {
    std::vector<std::vector<std::uint8_t>> entries;
    for (const auto& [size, rgb] : images) entries.push_back(bmp_entry_of(rgb, size));
    std::vector<std::uint8_t> out;
    put16le(out, 0);
    put16le(out, 1);
    put16le(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].first;
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size));
        out.insert(out.end(), {0, 0});
        put16le(out, 1);
        put16le(out, 32);
        put32le(out, static_cast<std::uint32_t>(entries[i].size()));
        put32le(out, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
    return out;
}

std::string cpp_of(const std::vector<std::uint8_t>& rgb, int size) {
    std::string out =
        "// Made by make_icon: the window's icon, " + std::to_string(size) + "x" + std::to_string(size) + " RGB.\n";
    out += "#include \"icon.h\"\n\nconst unsigned char icon_rgb[" + std::to_string(rgb.size()) + "] = {";
    for (std::size_t i = 0; i < rgb.size(); ++i)
        out += (i % 24 ? "" : "\n   ") + std::string(" ") + std::to_string(rgb[i]) + ",";
    return out + "\n};\n";
}

bool write(const std::string& path, const std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    Backend w;
    Screen s;
    s.backend = &w;
    Figure f{};
    reset_figure(f);
    draw_figure(f, s);

    Rect box{Plane::width, Plane::height, 0, 0};
    for (int y = 0; y < Plane::height; ++y)
        for (int x = 0; x < Plane::width; ++x)
            if (s.plane.px[y * Plane::width + x])
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
    const int side = std::max(box.x1 - box.x0, box.y1 - box.y0);
    const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    // Each icon pixel takes the brightest plane pixel under it, so that thin lines survive shrinking.
    const auto icon = [&](int size) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * size * 3);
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
        return rgb;
    };

    std::map<int, std::vector<std::uint8_t>> drawn;
    for (const int size : {16, 24, 32, 48, 64, 128, 180, 192, 256, 512, icon_side}) drawn.try_emplace(size, icon(size));
    bool ok = true;
    for (const int size : {16, 32, 48, 64, 128, 180, 192, 256, 512}) {
        const auto png = png_of(drawn.at(size), size);
        ok = !png.empty() && write(dir + "/midpoints-" + std::to_string(size) + ".png", png) && ok;
    }
    std::vector<std::pair<int, std::vector<std::uint8_t>>> ico_images;
    for (const int size : {16, 24, 32, 48, 64, 128}) ico_images.emplace_back(size, drawn.at(size));
    ok = write(dir + "/midpoints.ico", ico_of(ico_images)) && ok;
    ok = write(dir + "/icon_pixels.cpp", cpp_of(drawn.at(icon_side), icon_side)) && ok;
    return ok ? 0 : 1;
}
