/*
 * Points a stack-held screen at the caller's window for the demonstration.
 */
#include "start.h"

#include "demo.h"
#include "screen.h"

void start_demo(Backend& w) {
    Screen s;
    s.backend = &w;
    run_demo(s);
}
