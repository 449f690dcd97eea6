// Tiles back end: the screen of a program that draws one picture a call and never waits (the
// gallery's, app/main_tiles.cpp). Never draws, shows nothing, takes no input.
//  [x] pictures composed by the caller from the screen (frame.h), one a call
//  [x] no wait, no clock, no events: a wait or an exit ends the process, as a fault
#pragma once

struct Backend {};
