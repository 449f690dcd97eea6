// Process entry for the Windows build.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "start.h"
#include "win32_window.h"

namespace {

// The command line's arguments after the program's name, in UTF-8.
std::vector<std::string> arguments() {
    std::vector<std::string> out;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return out;
    for (int i = 1; i < count; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(n > 0 ? n - 1 : 0, '\0');
        if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), n, nullptr, nullptr);
        out.push_back(utf8);
    }
    LocalFree(wide);
    return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const StartOptions options = read_options(arguments());
    Backend* w = open_win32_window(window_title);
    if (!w) return 1;
    // No console to write to: an unknown task is said in the title for three seconds.
    if (!options.refused.empty()) say_in_window_title(*w, options.refused.c_str());
    start_demo(*w, options.task);
}
