// Process entry for the web build.
#include "start.h"
#include "web_window.h"

int main() {
    Backend* w = open_web_window();
    start_demo(*w);
}
