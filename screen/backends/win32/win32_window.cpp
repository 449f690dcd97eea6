// Win32 window: presents finished frames of the screen through a DIB section and feeds key texts into its queue. Never draws.
#include "win32_window.h"

#include <windows.h>

#include <imm.h>  // after windows.h, which it needs

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend.h"
#include "compose.h"
#include "fit.h"
#include "present.h"
#include "screen.h"
#include "win32_input.h"

struct Backend {
    HWND hwnd = nullptr;
    HDC memory_dc = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ old_bitmap = nullptr;
    std::uint32_t* bits = nullptr;
    int width = 0, height = 0;  // of the DIB, the client area
    bool waiting = false;       // inside window_wait: the screen holds a finished frame
    Screen* screen = nullptr;   // the screen being handled, for the window procedure
    Presenter presenter;        // DIB sections are xrgb8888, the presenter's default
    wchar_t high_surrogate = 0;
    WINDOWPLACEMENT placement{};  // where the window was before fullscreen
    std::wstring title;           // as the window opened
    HGLOBAL copying = nullptr;    // a picture waiting for the clipboard, which another program holds
    int copy_tries = 0;
};

// The virtual keys of key_from_vk are the system's.
static_assert(vk::back == VK_BACK && vk::tab == VK_TAB && vk::clear == VK_CLEAR && vk::enter == VK_RETURN &&
              vk::escape == VK_ESCAPE);
static_assert(vk::prior == VK_PRIOR && vk::next == VK_NEXT && vk::end == VK_END && vk::home == VK_HOME);
static_assert(vk::left == VK_LEFT && vk::up == VK_UP && vk::right == VK_RIGHT && vk::down == VK_DOWN &&
              vk::insert == VK_INSERT && vk::del == VK_DELETE);
static_assert(vk::numpad0 == VK_NUMPAD0 && vk::numpad0 + 9 == VK_NUMPAD9);
static_assert(wm::mouse_move == WM_MOUSEMOVE && wm::left_down == WM_LBUTTONDOWN && wm::left_up == WM_LBUTTONUP &&
              wm::mk_left == MK_LBUTTON);
static_assert(wm::pointer_update == WM_POINTERUPDATE && wm::pointer_down == WM_POINTERDOWN &&
              wm::pointer_up == WM_POINTERUP && wm::pointer_capture_changed == WM_POINTERCAPTURECHANGED &&
              wm::pointer_in_contact == POINTER_MESSAGE_FLAG_INCONTACT);
static_assert(vk::f11 == VK_F11 && vk::key_c == 'C');
static_assert(vk::multiply == VK_MULTIPLY && vk::add == VK_ADD && vk::subtract == VK_SUBTRACT &&
              vk::decimal == VK_DECIMAL && vk::divide == VK_DIVIDE);

namespace {

void free_dib(Backend& w) {
    if (!w.dib) return;
    SelectObject(w.memory_dc, w.old_bitmap);
    DeleteObject(w.dib);
    w.dib = nullptr;
    w.bits = nullptr;
}

// A top-down 32-bit DIB section of the client size, made again only when that size changes.
void make_dib(Backend& w, int width, int height) {
    if (width <= 0 || height <= 0 || (w.dib && width == w.width && height == w.height)) return;
    free_dib(w);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    w.dib = CreateDIBSection(w.memory_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!w.dib) return;
    w.bits = static_cast<std::uint32_t*>(bits);
    w.old_bitmap = SelectObject(w.memory_dc, w.dib);
    w.width = width;
    w.height = height;
    present_whole(w.presenter);
}

void show_frame(Backend& w, Screen& s) {
    if (!w.bits) return;
    for (const Rect& r : present(w.presenter, s, {w.bits, w.width, w.width, w.height})) {
        const RECT out{r.x0, r.y0, r.x1, r.y1};
        InvalidateRect(w.hwnd, &out, FALSE);
    }
    UpdateWindow(w.hwnd);
}

// The clipboard may be held open by another program for a moment: the copy is tried again on a timer,
// every 50 ms for half a second, never in a loop that blocks the window; then the title says so for
// three seconds.
constexpr UINT_PTR copy_timer = 1, title_timer = 2;
constexpr UINT copy_every_ms = 50, title_ms = 3000;
constexpr int copy_most_tries = 10;

// A line after the title for three seconds, then the title alone again.
void say_in_title(Backend& w, const std::wstring& line) {
    SetWindowTextW(w.hwnd, (w.title + L" \u2014 " + line).c_str());
    SetTimer(w.hwnd, title_timer, title_ms, nullptr);
}

// Puts the waiting picture on the clipboard; false while another program holds it.
bool put_copy(Backend& w) {
    if (!OpenClipboard(w.hwnd)) return false;
    EmptyClipboard();
    if (!SetClipboardData(CF_DIB, w.copying)) GlobalFree(w.copying);
    CloseClipboard();
    w.copying = nullptr;
    return true;
}

void try_copy_again(Backend& w) {
    if (!w.copying) {
        KillTimer(w.hwnd, copy_timer);
        return;
    }
    if (put_copy(w)) {
        KillTimer(w.hwnd, copy_timer);
    } else if (++w.copy_tries >= copy_most_tries) {
        KillTimer(w.hwnd, copy_timer);
        GlobalFree(w.copying);
        w.copying = nullptr;
        say_in_title(w, L"画像をコピーできませんでした");
    }
}

// Ctrl+C: the picture, each plane pixel a 2 x 2 block, in the colours shown, on the clipboard as a
// bottom-up 32-bit CF_DIB, for pasting into slides or the learning app.
void copy_picture(Backend& w, const Screen& s) {
    constexpr int width = picture_width, height = picture_height;
    const std::vector<std::uint32_t> picture = compose_picture(s, xrgb8888);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const std::size_t bytes = sizeof header + picture.size() * 4;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) return;
    auto* out = static_cast<unsigned char*>(GlobalLock(memory));
    std::memcpy(out, &header, sizeof header);
    for (int y = 0; y < height; ++y)
        std::memcpy(out + sizeof header + static_cast<std::size_t>(height - 1 - y) * width * 4,
                    &picture[static_cast<std::size_t>(y) * width], static_cast<std::size_t>(width) * 4);
    GlobalUnlock(memory);
    // A newer picture replaces one still waiting.
    if (w.copying) GlobalFree(w.copying);
    w.copying = memory;
    w.copy_tries = 0;
    if (!put_copy(w)) SetTimer(w.hwnd, copy_timer, copy_every_ms, nullptr);
}

// Fullscreen is the window without its frame, covering its monitor; leaving puts frame and place back.
void toggle_fullscreen(Backend& w) {
    const LONG style = GetWindowLongW(w.hwnd, GWL_STYLE);
    if (style & WS_OVERLAPPEDWINDOW) {
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        w.placement.length = sizeof w.placement;
        if (!GetWindowPlacement(w.hwnd, &w.placement) ||
            !GetMonitorInfoW(MonitorFromWindow(w.hwnd, MONITOR_DEFAULTTOPRIMARY), &mi)) {
            return;
        }
        SetWindowLongW(w.hwnd, GWL_STYLE, style & ~WS_OVERLAPPEDWINDOW);
        SetWindowPos(w.hwnd, HWND_TOP, mi.rcMonitor.left, mi.rcMonitor.top, mi.rcMonitor.right - mi.rcMonitor.left,
                     mi.rcMonitor.bottom - mi.rcMonitor.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
        SetWindowLongW(w.hwnd, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
        SetWindowPlacement(w.hwnd, &w.placement);
        SetWindowPos(w.hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
    present_whole(w.presenter);
}

void act(Backend& w, const Screen& s, WindowAction action) {
    switch (action) {
        case WindowAction::fullscreen: toggle_fullscreen(w); break;
        case WindowAction::copy_picture: copy_picture(w, s); break;
        case WindowAction::none: break;
    }
}

HMODULE user32() {
    static const HMODULE module = GetModuleHandleW(L"user32.dll");
    return module;
}

// The window's DPI where the system can say (Windows 10 1607 on), else 96.
UINT dpi_of(HWND hwnd) {
    using DpiOf = UINT(WINAPI*)(HWND);
    static const auto get =
        reinterpret_cast<DpiOf>(reinterpret_cast<void*>(GetProcAddress(user32(), "GetDpiForWindow")));
    const UINT dpi = get ? get(hwnd) : 0;
    return dpi ? dpi : 96;
}

// Grows a client rectangle by the window's frame at the window's own DPI where the system can say,
// else at the system's.
void add_frame(HWND hwnd, RECT& r) {
    using ForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto for_dpi =
        reinterpret_cast<ForDpi>(reinterpret_cast<void*>(GetProcAddress(user32(), "AdjustWindowRectExForDpi")));
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const auto ex_style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    if (for_dpi && for_dpi(&r, style, FALSE, ex_style, dpi_of(hwnd))) return;
    AdjustWindowRectEx(&r, style, FALSE, ex_style);
}

void push(Backend& w, char32_t key, bool repeat) {
    if (key && w.screen) push_key(w.screen->keys, key, repeat);
}

// Bit 30 of a key message's lParam: the key was already down, so this is a repeat of a held key.
bool repeats(LPARAM lp) { return (lp & (1 << 30)) != 0; }

void pointer(Backend& w, UINT msg, WPARAM wp, int x, int y) {
    if (!w.screen) return;
    if (const auto p = pointer_from_message(msg, wp, x, y, static_cast<int>(dpi_of(w.hwnd))))
        pointer_input(*w.screen, w.presenter.scaler.fit, *p);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* w = reinterpret_cast<Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
        case WM_CLOSE: window_exit(*w, 0);
        case WM_TIMER:
            if (wp == copy_timer) try_copy_again(*w);
            if (wp == title_timer) {
                KillTimer(hwnd, title_timer);
                SetWindowTextW(hwnd, w->title.c_str());
            }
            return 0;
        case WM_CHAR: {
            const auto unit = static_cast<wchar_t>(wp);
            if (unit >= 0xD800 && unit < 0xDC00) {
                w->high_surrogate = unit;
            } else if (unit >= 0xDC00 && unit < 0xE000) {
                if (w->high_surrogate)
                    push(*w, key_from_char(0x10000 + ((w->high_surrogate - 0xD800) << 10) + (unit - 0xDC00)),
                         repeats(lp));
                w->high_surrogate = 0;
            } else {
                push(*w, key_from_char(unit), repeats(lp));
            }
            return 0;
        }
        case WM_SIZE:
            make_dib(*w, LOWORD(lp), HIWORD(lp));
            // A resize while the program waits shows at once; during a redraw, at the next wait.
            if (w->waiting && w->screen) show_frame(*w, *w->screen);
            return 0;
        case WM_GETMINMAXINFO: {
            RECT r{0, 0, Plane::width, Plane::height};
            add_frame(hwnd, r);
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
            return 0;
        }
        case WM_DPICHANGED: {
            // Moved to a monitor of another DPI: take the size the system proposes; the plane is then
            // drawn at the size that fits the new client area.
            const auto* r = reinterpret_cast<const RECT*>(lp);
            SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        // The mouse's left button drags a point, and so does every finger and pen, each on its own.
        // Pointer messages are answered here, so the system makes no mouse messages of them.
        case WM_LBUTTONDOWN:
            SetCapture(hwnd);
            pointer(*w, msg, wp, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return 0;
        case WM_MOUSEMOVE:
            pointer(*w, msg, wp, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return 0;
        case WM_LBUTTONUP: ReleaseCapture(); return 0;
        case WM_CAPTURECHANGED: pointer(*w, WM_LBUTTONUP, 0, 0, 0); return 0;
        case WM_POINTERDOWN:
        case WM_POINTERUPDATE:
        case WM_POINTERUP:
        case WM_POINTERCAPTURECHANGED: {
            POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};  // screen coordinates
            ScreenToClient(hwnd, &at);
            pointer(*w, msg, wp, at.x, at.y);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            if (w->dib) {
                BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                       ps.rcPaint.bottom - ps.rcPaint.top, w->memory_dc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
            }
            EndPaint(hwnd, &ps);
            return 0;
        }
        default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

std::wstring wide(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    return out;
}

}  // namespace

Backend* open_win32_window(const char* title) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    // The exe's own icon, resource 1, in the sizes the system draws title bars and task bars with.
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = L"midpoints";
    if (!RegisterClassExW(&wc)) return nullptr;

    RECT work{0, 0, Plane::width, Plane::height};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int room_w = static_cast<int>(work.right - work.left - (frame.right - frame.left));
    const int room_h = static_cast<int>(work.bottom - work.top - (frame.bottom - frame.top));
    const Size size = window_size(room_w, room_h);
    RECT r{0, 0, size.width, size.height};
    AdjustWindowRectEx(&r, style, FALSE, 0);

    auto* w = new Backend;
    w->title = wide(title);
    w->memory_dc = CreateCompatibleDC(nullptr);
    w->hwnd = CreateWindowExW(0, wc.lpszClassName, wide(title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    if (!w->hwnd) {
        DeleteDC(w->memory_dc);
        delete w;
        return nullptr;
    }
    // No input method: the keys must reach the program as they are, digits as digits.
    ImmAssociateContext(w->hwnd, nullptr);
    SetWindowLongPtrW(w->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    RECT client;
    GetClientRect(w->hwnd, &client);
    make_dib(*w, client.right, client.bottom);
    ShowWindow(w->hwnd, SW_SHOWNORMAL);
    return w;
}

void window_pump(Backend& w, Screen& s) {
    w.screen = &s;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The window's own keys give the program nothing, and make no character.
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            const WindowAction action =
                action_from_vk(static_cast<unsigned>(msg.wParam), msg.message == WM_SYSKEYDOWN,
                               (GetKeyState(VK_CONTROL) & 0x8000) != 0, (GetKeyState(VK_MENU) & 0x8000) != 0);
            if (action != WindowAction::none) {
                if (!repeats(msg.lParam)) act(w, s, action);
                continue;
            }
        }
        // Keys with a meaning here give it; the rest become WM_CHAR characters, or nothing.
        if (msg.message == WM_KEYDOWN) {
            if (const char32_t key = key_from_vk(static_cast<unsigned>(msg.wParam), (msg.lParam >> 24) & 1)) {
                push(w, key, repeats(msg.lParam));
                continue;
            }
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void window_wait(Backend& w, Screen& s) {
    w.screen = &s;
    w.waiting = true;
    show_frame(w, s);
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    window_pump(w, s);
    w.waiting = false;
}

std::int64_t window_now_ms(Backend&) { return static_cast<std::int64_t>(GetTickCount64()); }

void window_wait_until(Backend& w, Screen& s, std::int64_t deadline_ms) {
    w.screen = &s;
    w.waiting = true;
    show_frame(w, s);
    const std::int64_t left = std::max<std::int64_t>(0, deadline_ms - window_now_ms(w));
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    window_pump(w, s);
    w.waiting = false;
}

// The process's end takes the window with it. DestroyWindow first would cost nothing on Windows but
// two seconds under Wine without a window manager, which waits for an acknowledgement that never comes.
void window_exit(Backend& w, int code) {
    SetWindowLongPtrW(w.hwnd, GWLP_USERDATA, 0);
    free_dib(w);
    DeleteDC(w.memory_dc);
    std::exit(code);
}

void say_in_window_title(Backend& w, const char* utf8) { say_in_title(w, wide(utf8)); }
