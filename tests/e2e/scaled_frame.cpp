// The picture a window of WIDTH x HEIGHT device pixels must show for a 640x400 frame (binary PPM, as
// render_frame writes it), computed by the tests' own reference of the scaling rule.
//   scaled_frame IN.ppm WIDTH HEIGHT OUT.ppm
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scaling_reference.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: scaled_frame IN.ppm WIDTH HEIGHT OUT.ppm\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    std::vector<std::uint8_t> rgb(640 * 400 * 3);
    if (magic != "P6" || w != 640 || h != 400 || max != 255 ||
        !in.read(reinterpret_cast<char*>(rgb.data()), rgb.size())) {
        std::fprintf(stderr, "scaled_frame: %s is not a 640x400 PPM\n", argv[1]);
        return 1;
    }
    const int W = std::atoi(argv[2]), H = std::atoi(argv[3]);
    if (W <= 0 || H <= 0) return 2;
    const auto out = scaled_reference(rgb, W, H);
    std::FILE* f = std::fopen(argv[4], "wb");
    if (!f) return 1;
    std::fprintf(f, "P6\n%d %d\n255\n", W, H);
    std::fwrite(out.data(), 1, out.size(), f);
    return std::fclose(f) == 0 ? 0 : 1;
}
