// PNG files of device pixels, written by libpng.
#pragma once

#include <cstdint>
#include <vector>

// xrgb pixels (width x height, rows top down, red in bits 16-23) as an 8-bit RGB PNG; empty when
// libpng fails.
std::vector<unsigned char> png_of_xrgb(const std::uint32_t* xrgb, int width, int height);
