// Presenting: brings a back end's device pixels up to date with the screen. It finds the pixels that
// changed since the last present and composes only those; a back end hands in its pixels and blits
// the rectangles it is given back.
#pragma once

#include <cstdint>
#include <vector>

#include "compose.h"
#include "fit.h"
#include "frame.h"
#include "plane.h"

struct Screen;

// One back end's view of what it shows.
struct Presenter {
    DeviceColours colours = device_colours(xrgb8888);
    const std::array<Rgb, 16>* shown_colours = &palette;  // the screen's colours that colours packs
    Scaler scaler = make_scaler(Fit{});                   // for the target size of the last present
    bool whole = true;                                    // the next present redraws everything, border included
    bool took_damage = false;  // the last present took damage or other colours: what it shows may differ
    Shown shown;
    Changes changed;          // of the last present
    std::vector<Rect> blits;  // target rectangles of the last present
};

// The target changed (size, format, exposure): the next present redraws it whole.
void present_whole(Presenter& p);
// The target's pixel format; packs the palette again and redraws whole when it differs.
void set_pixel_format(Presenter& p, const PixelFormat& f);

// Brings the target up to date with the screen and returns the target rectangles to blit, cut to the
// target: the whole target after a whole redraw, else only what changed; empty when nothing did. A
// target without pixels keeps the damage for the next present.
const std::vector<Rect>& present(Presenter& p, Screen& s, const Target& t);

// Composes into t the whole of what p shows, as a whole present at t's size would, without taking
// the screen's damage: a back end keeps it for another size (a tablet's screen turned). Returns the
// scaler for t's size, which take_size hands to p when its target comes to that size.
Scaler compose_shown(const Presenter& p, const Target& t);
// The target now has the size of a frame compose_shown made while p showed what it shows now (no
// present took damage since): the next present adds only what changed after it, onto that frame.
// Returns the scaler of the size before.
Scaler take_size(Presenter& p, Scaler scaler);

// Joins rectangles where one blit of their bounds costs less than a blit each, a blit costing
// `overhead` pixels besides its own: repeatedly the first two, in order, whose bounds hold no more
// than both of them and the overhead. Every pixel of the rectangles stays covered.
void join_blits(std::vector<Rect>& rects, long long overhead);
