#include "start.h"

#include "demo.h"
#include "screen.h"

void start_demo(Window& w) {
    Screen s;
    s.window = &w;
    run_demo(s);
}
