// The eight letter labels A to H beside their points.
#pragma once

struct Figure;
struct Screen;

void draw_labels(const Figure& f, Screen& s);
void clear_labels(const Figure& f, Screen& s);
