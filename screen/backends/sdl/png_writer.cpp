/*
 * Repacks 32-bit pixels into tight RGB bytes and has libpng encode them in memory; a non-positive
 * size also gives an empty result, which the clipboard takes as nothing to offer.
 */
#include "png_writer.h"

#include <png.h>

std::vector<unsigned char> png_of_xrgb(const std::uint32_t* xrgb, int width, int height) {
    // A negative size would turn huge in the casts below.
    if (width <= 0 || height <= 0) return {};
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        const std::uint32_t p = xrgb[i];
        // Each cast keeps the low byte: 0x00123456 gives 0x12, 0x34, 0x56.
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                               static_cast<unsigned char>(p)});
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The first call measures, the second writes.
    png_alloc_size_t size = 0;
    // Stride 0 means rows without padding, as packed above.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
    std::vector<unsigned char> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
    png.resize(size);
    return png;
}
