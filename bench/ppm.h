// Reading the binary PPM frames that render_frame writes, for the bare programs of the probe.
#pragma once

#include <cstdio>
#include <vector>

// Reads a P6 file of 8-bit RGB; false when it is not one.
inline bool read_ppm(const char* path, int& width, int& height, std::vector<unsigned char>& rgb) {
    std::FILE* f = std::fopen(path, "rb");
    int max = 0;
    const bool head = f && std::fscanf(f, "P6 %d %d %d", &width, &height, &max) == 3 && std::fgetc(f) != EOF &&
                      width > 0 && height > 0 && max == 255;
    if (head) rgb.resize(static_cast<std::size_t>(width) * height * 3);
    const bool ok = head && std::fread(rgb.data(), 1, rgb.size(), f) == rgb.size();
    if (f) std::fclose(f);
    return ok;
}
