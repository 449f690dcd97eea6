// The program's icon: the figure at its initial position, drawn at build time by tools/make_icon.
#pragma once

inline constexpr int icon_side = 64;
// icon_side x icon_side pixels, rows top to bottom, 3 bytes (r, g, b) each.
extern const unsigned char icon_rgb[icon_side * icon_side * 3];
