// Reads the clipboard's CF_DIB the way a Windows program pasting it does and writes it as a binary PPM
// (top row first), for the tests to compare with the headless frame.
//   clipboard_probe OUT.ppm
//   clipboard_probe hold MS      holds the clipboard open for MS milliseconds, as a busy program may;
//                                prints a line once it holds it
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"hold") == 0) {
        if (!OpenClipboard(nullptr)) return 1;
        std::printf("held\n");
        std::fflush(stdout);
        Sleep(static_cast<DWORD>(_wtoi(argv[2])));
        CloseClipboard();
        return 0;
    }
    if (argc != 2) return 2;
    if (!OpenClipboard(nullptr)) return 1;
    HANDLE data = GetClipboardData(CF_DIB);
    const auto* dib = data ? static_cast<const unsigned char*>(GlobalLock(data)) : nullptr;
    if (!dib) {
        CloseClipboard();
        std::fprintf(stderr, "clipboard_probe: no CF_DIB on the clipboard\n");
        return 1;
    }
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof h);
    const int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const bool bottom_up = h.biHeight > 0;
    if (h.biBitCount != 32 || h.biCompression != BI_RGB) {
        GlobalUnlock(data);
        CloseClipboard();
        std::fprintf(stderr, "clipboard_probe: a %d-bit DIB, compression %lu\n", h.biBitCount,
                     static_cast<unsigned long>(h.biCompression));
        return 1;
    }
    const unsigned char* bits = dib + h.biSize;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bits + static_cast<std::size_t>(bottom_up ? height - 1 - y : y) * width * 4;
        for (int x = 0; x < width; ++x) {
            unsigned char* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            out[0] = row[x * 4 + 2], out[1] = row[x * 4 + 1], out[2] = row[x * 4];
        }
    }
    GlobalUnlock(data);
    CloseClipboard();
    FILE* f = _wfopen(argv[1], L"wb");
    if (!f) return 1;
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    return std::fclose(f) == 0 ? 0 : 1;
}
