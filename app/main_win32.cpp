// Process entry for the Windows build.
#include <windows.h>

#include "start.h"
#include "win32_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Backend* w = open_win32_window(window_title);
    if (!w) return 1;
    start_demo(*w);
}
