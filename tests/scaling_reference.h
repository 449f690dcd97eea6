// The reference for pictures shown at any size, written from the rule and not from the presenter: every
// device pixel is the average of the plane pixels it overlaps, weighted by the exact area of overlap,
// computed in 2D for each pixel on its own, each channel rounded half up; outside the picture, the
// background's colour (black, or white in the bright-room colours), taken from the frame at (639, 40),
// where neither text nor the figure reaches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

struct ScaledPicture {
    int left, top, width, height;
};

// s = min(W / 640, H / 400); the picture is round(640 s) by round(400 s), halves up, centred, rounded down.
inline ScaledPicture picture_in(int W, int H) {
    long long w, h;
    if (static_cast<long long>(W) * 400 <= static_cast<long long>(H) * 640) {
        w = W;
        h = (W * 400LL * 2 + 640) / (2 * 640);
    } else {
        h = H;
        w = (H * 640LL * 2 + 400) / (2 * 400);
    }
    return {static_cast<int>((W - w) / 2), static_cast<int>((H - h) / 2), static_cast<int>(w), static_cast<int>(h)};
}

// rgb: 640 x 400 pixels, 3 bytes each; the result W x H, 3 bytes each.
inline std::vector<std::uint8_t> scaled_reference(const std::vector<std::uint8_t>& rgb, int W, int H) {
    const ScaledPicture p = picture_in(W, H);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(W) * H * 3);
    const std::uint8_t* border = &rgb[(40 * 640 + 639) * 3];
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = border[k % 3];
    const long long w = p.width, h = p.height;
    for (long long y = 0; y < h; ++y)
        for (long long x = 0; x < w; ++x) {
            // The device pixel is [x * 640 / w, (x + 1) * 640 / w) by [y * 400 / h, (y + 1) * 400 / h); in
            // units of 1 / w and 1 / h of a plane pixel, plane pixel (i, j) is [i w, (i + 1) w) by [j h, (j + 1) h).
            long long sum[3] = {0, 0, 0};
            for (long long j = y * 400 / h; j * h < (y + 1) * 400 && j < 400; ++j)
                for (long long i = x * 640 / w; i * w < (x + 1) * 640 && i < 640; ++i) {
                    const long long ox = std::min((x + 1) * 640, (i + 1) * w) - std::max(x * 640, i * w);
                    const long long oy = std::min((y + 1) * 400, (j + 1) * h) - std::max(y * 400, j * h);
                    for (int c = 0; c < 3; ++c) sum[c] += ox * oy * rgb[(j * 640 + i) * 3 + c];
                }
            const std::size_t at = ((p.top + y) * W + p.left + x) * 3;
            for (int c = 0; c < 3; ++c) out[at + c] = static_cast<std::uint8_t>((2 * sum[c] + 256000) / 512000);
        }
    return out;
}
