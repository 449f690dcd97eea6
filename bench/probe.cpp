// End-to-end probe under an X server: starts a program and measures, from outside, the time until
// its window is mapped and (given the expected picture) shows its first complete frame, the time
// from each key press until the window's pixels change, idle CPU in two states and peak memory.
// Prints one "name value" line per figure.
//   probe [--expect FIRST.ppm] [--copy] [--keys N] [--idle SECONDS] [--settle SECONDS] -- COMMAND...
// --copy presses Ctrl+C once before the keys, so that the program owns the clipboard while they are timed.
// --flood MS asks for the clipboard's targets as fast as the server takes the requests from another
// client, from before the keys for MS ms; then it prints resident memory before and during it, how long
// 0 then 0 takes to end the program during it, and, after it, how long until a paste is answered.
// FIRST.ppm is the whole first frame at the size the window opens at.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
void sleep_s(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Looks only at the root window's direct children, so under a reparenting window manager the
// window found is the frame. Windows of 100 pixels or less on either side are left out. main takes
// one such set before the start and looks for a newcomer afterwards.
std::set<Window> viewable_top_levels(Display* d) {
    std::set<Window> out;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return out;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width > 100 && a.height > 100)
            out.insert(children[i]);
    }
    if (children) XFree(children);
    return out;
}

// The process and all its descendants, for programs that start others (a launcher script, a VM).
std::vector<pid_t> process_tree(pid_t root) {
    std::vector<std::pair<pid_t, pid_t>> all;  // pid, parent
    if (DIR* dir = opendir("/proc")) {
        while (dirent* e = readdir(dir)) {
            const pid_t pid = std::atoi(e->d_name);
            if (pid <= 0) continue;
            std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
            std::string line;
            if (!std::getline(stat, line)) continue;
            // The command name in parentheses may itself hold spaces or brackets, so parsing
            // starts after the last ')'. Skipping two characters lands on the state, followed by
            // the parent's pid.
            const auto close = line.rfind(')');
            std::istringstream rest(line.substr(close + 2));
            char state;
            pid_t ppid;
            rest >> state >> ppid;
            all.push_back({pid, ppid});
        }
        closedir(dir);
    }
    std::vector<pid_t> tree{root};
    // The list grows while it is walked: each process found is later searched for children of its
    // own. The index stays valid when push_back moves the storage, where an iterator would not.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, ppid] : all)
            if (ppid == tree[i]) tree.push_back(pid);
    return tree;
}

// User plus system time of the whole tree, in clock ticks. A process that has ended before its
// stat file is read is skipped.
long cpu_ticks(pid_t root) {
    long total = 0;
    for (const pid_t pid : process_tree(root)) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        // Fields are counted from 1 as in the stat file: pid and name are 1 and 2, so the text
        // after the name begins at 3, and user and system time are 14 and 15.
        for (int k = 3; k <= 15 && rest >> field; ++k) {
            if (k == 14) utime = std::atol(field.c_str());
            if (k == 15) stime = std::atol(field.c_str());
        }
        total += utime + stime;
    }
    return total;
}

// Another client's requests for CLIPBOARD's targets, as fast as the server takes them, for ms.
pid_t start_flood(int ms) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    Display* d = XOpenDisplay(nullptr);
    if (!d) _exit(1);
    const Window own = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), targets = XInternAtom(d, "TARGETS", False);
    const Atom property = XInternAtom(d, "_PROBE_FLOOD", False);
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        // Written as fast as the connection takes them, not waiting for the server between batches.
        for (int k = 0; k < 1024; ++k) XConvertSelection(d, clipboard, targets, property, own, CurrentTime);
        XFlush(d);
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
    }
    _exit(0);
}

// A paste of CLIPBOARD's targets: the ms until the owner's answer names a property, or -1 after 5 s.
double paste_ms(Display* d) {
    const Window own = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), targets = XInternAtom(d, "TARGETS", False);
    const Atom property = XInternAtom(d, "_PROBE_PASTE", False);
    const auto t = Clock::now();
    XConvertSelection(d, clipboard, targets, property, own, CurrentTime);
    XFlush(d);
    double took = -1;
    while (took < 0 && ms_since(t) < 5000) {
        XEvent e;
        if (XCheckTypedWindowEvent(d, own, SelectionNotify, &e)) {
            if (e.xselection.property == None) break;
            took = ms_since(t);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    XDestroyWindow(d, own);
    return took;
}

// A memory figure of /proc/<pid>/status ("VmRSS:", "VmHWM:") summed over the process tree, KiB.
long status_kib(pid_t root, const char* field) {
    long total = 0;
    const std::size_t length = std::strlen(field);
    for (const pid_t pid : process_tree(root)) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(field, 0) == 0) total += std::atol(line.c_str() + length);
    }
    return total;
}
long rss_kib(pid_t root) { return status_kib(root, "VmRSS:"); }
long peak_rss_kib(pid_t root) { return status_kib(root, "VmHWM:"); }

double idle_cpu_percent(pid_t pid, double seconds) {
    const long before = cpu_ticks(pid);
    const auto t = Clock::now();
    sleep_s(seconds);
    // Divides by the time that really passed, since a sleep can overrun. At 100 ticks a second, 5
    // ticks over 10 s give 100 * 5 / (100 * 10) = 0.5 percent. One fully used core is 100, so a
    // tree of processes can go above it.
    const double elapsed = ms_since(t) / 1000.0;
    return 100.0 * static_cast<double>(cpu_ticks(pid) - before) / (static_cast<double>(sysconf(_SC_CLK_TCK)) * elapsed);
}

// The picture to wait for: rows top to bottom, 3 bytes a pixel, no padding between rows.
struct Expected {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

bool load_ppm(const char* path, Expected& e) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> e.w >> e.h >> max;
    // Takes the single whitespace byte after the header. Skipping whitespace with >> here could
    // swallow pixel bytes of the same value.
    in.get();
    e.rgb.resize(static_cast<std::size_t>(e.w) * e.h * 3);
    in.read(reinterpret_cast<char*>(e.rgb.data()), static_cast<std::streamsize>(e.rgb.size()));
    // A file shorter than its header promises sets the stream's fail state in read, so it is
    // refused here.
    return magic == "P6" && in.good();
}

// Shared-memory image of a window area.
struct Grab {
    Display* d;
    XImage* img = nullptr;
    XShmSegmentInfo shm{};
    Grab(Display* display, int w, int h) : d(display) {
        img = XShmCreateImage(d, DefaultVisual(d, DefaultScreen(d)), DefaultDepth(d, DefaultScreen(d)), ZPixmap,
                              nullptr, &shm, w, h);
        // Sized by bytes_per_line, which includes any row padding the server wants.
        shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(img->bytes_per_line) * img->height, IPC_CREAT | 0600);
        shm.shmaddr = img->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        XShmAttach(d, &shm);
        // The server must have attached before the segment is marked for removal. Once marked, it
        // disappears when both sides have let go of it, even if the probe is killed.
        XSync(d, False);
        shmctl(shm.shmid, IPC_RMID, nullptr);
    }
    ~Grab() {
        XShmDetach(d, &shm);
        // Destroying a shared-memory image leaves its pixels alone, so the segment is detached
        // separately.
        XDestroyImage(img);
        shmdt(shm.shmaddr);
    }
    bool take(Window w, int x, int y) { return XShmGetImage(d, w, img, x, y, AllPlanes); }
    // A copy, because the next take overwrites the image in place.
    std::vector<char> bytes() const {
        return {img->data, img->data + static_cast<std::size_t>(img->bytes_per_line) * img->height};
    }
};

// Whether the window shows the expected picture, a frame of the window's size. Rows are compared in
// a stride-8 order, so a frame that is not there yet is usually rejected after a few rows.
bool shows(const Grab& g, const Expected& e) {
    if (g.img->width != e.w || g.img->height != e.h) return false;
    // Rows of 32-bit pixels are read directly as words, which keeps the polling fast; other
    // formats go through XGetPixel. Both ways red is expected in bits 16 to 23, green in 8 to 15
    // and blue in 0 to 7, and higher bits are ignored.
    const bool direct = g.img->bits_per_pixel == 32;
    for (int k = 0; k < e.h; ++k) {
        const int y = (k * 8) % e.h + (k * 8) / e.h;
        const auto* row = reinterpret_cast<const std::uint32_t*>(g.img->data + y * g.img->bytes_per_line);
        for (int x = 0; x < e.w; ++x) {
            const unsigned long p = direct ? row[x] : XGetPixel(g.img, x, y);
            const unsigned char* c = &e.rgb[(static_cast<std::size_t>(y) * e.w + x) * 3];
            if (((p >> 16) & 0xFF) != c[0] || ((p >> 8) & 0xFF) != c[1] || (p & 0xFF) != c[2]) return false;
        }
    }
    return true;
}

// XTest events take the path of real key presses, so they reach the window that has the keyboard
// focus. The flush sends them at once instead of leaving them in Xlib's buffer.
void press(Display* d, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

// Nearest rank on a sorted copy. With 100 values and p 0.99 the index is 0.99 * 99 + 0.5 = 98.51,
// cut to 98, the second largest. No values give 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
    const char* expect_path = nullptr;
    int keys = 0, flood_ms = 0;
    bool copy = false;
    double idle = 0, settle = 1.0;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string a = argv[first];
        if (a == "--") {
            ++first;
            break;
        }
        if (a == "--copy") {
            copy = true;
            continue;
        }
        if (first + 1 >= argc) break;
        if (a == "--expect")
            expect_path = argv[++first];
        else if (a == "--keys")
            keys = std::atoi(argv[++first]);
        else if (a == "--idle")
            idle = std::atof(argv[++first]);
        else if (a == "--settle")
            settle = std::atof(argv[++first]);
        else if (a == "--flood")
            flood_ms = std::atoi(argv[++first]);
    }
    if (first >= argc) {
        std::fprintf(stderr,
                     "usage: probe [--expect FIRST.ppm] [--copy] [--flood MS] [--keys N] [--idle S] [--settle S] -- "
                     "COMMAND...\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 1;
    Expected expected;
    if (expect_path && !load_ppm(expect_path, expected)) {
        std::fprintf(stderr, "probe: cannot read %s\n", expect_path);
        return 1;
    }
    const std::set<Window> before = viewable_top_levels(d);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        // The program's own output would mix with the figures.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    Window win = 0;
    while (!win && ms_since(start) < 60000) {
        for (Window w : viewable_top_levels(d))
            if (!before.count(w)) win = w;
        if (!win) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!win) {
        std::fprintf(stderr, "probe: no window appeared\n");
        kill(-pid, SIGKILL);
        return 1;
    }
    std::printf("window_mapped_ms %.1f\n", ms_since(start));

    XWindowAttributes a;
    XGetWindowAttributes(d, win, &a);
    if (expect_path) {
        Grab whole(d, a.width, a.height);
        bool done = false;
        while (!done && ms_since(start) < 60000) done = whole.take(win, 0, 0) && shows(whole, expected);
        std::printf("first_frame_ms %.1f\n", done ? ms_since(start) : -1.0);
    }

    if (copy) {
        const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L), c = XKeysymToKeycode(d, XK_c);
        XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
        XTestFakeKeyEvent(d, c, True, CurrentTime);
        XTestFakeKeyEvent(d, c, False, CurrentTime);
        XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
        XFlush(d);
        sleep_s(0.5);
    }
    pid_t flood = 0;
    long rss_during = 0;
    const auto flood_started = Clock::now();
    if (flood_ms > 0) {
        std::printf("rss_before_flood_kib %ld\n", rss_kib(pid));
        flood = start_flood(flood_ms);
        sleep_s(1.0);  // the flood under way
    }
    if (keys > 0) {
        // Key 5 and key 2 move C up and down again; the label of C changes every time. The picture
        // is the largest 16:10 size, centred; the label's area scales with it.
        const double s = std::min(a.width / 640.0, a.height / 400.0);
        const int left = static_cast<int>((a.width - 640 * s) / 2), top = static_cast<int>((a.height - 400 * s) / 2);
        Grab label(d, static_cast<int>(40 * s), static_cast<int>(40 * s));
        const int lx = left + static_cast<int>(490 * s), ly = top + static_cast<int>(325 * s);
        label.take(win, lx, ly);
        std::vector<double> latencies;
        int lost = 0;
        for (int i = 0; i < keys; ++i) {
            std::vector<char> was = label.bytes();
            press(d, i % 2 ? XK_2 : XK_5);
            const auto t = Clock::now();
            bool changed = false;
            while (!changed && ms_since(t) < 1000) changed = label.take(win, lx, ly) && label.bytes() != was;
            if (changed)
                latencies.push_back(ms_since(t));
            else
                ++lost;
            if (flood) rss_during = std::max(rss_during, rss_kib(pid));
            sleep_s(0.02);
        }
        std::printf("key_latency_median_ms %.3f\nkey_latency_p99_ms %.3f\nkeys_lost %d\n", percentile(latencies, 0.5),
                    percentile(latencies, 0.99), lost);
    }
    if (flood) {
        // Memory to the flood's end, then 0 and 0 while it lasts no more: the end is timed during a
        // second flood of its own, a paste after it.
        while (waitpid(flood, nullptr, WNOHANG) != flood) {
            rss_during = std::max(rss_during, rss_kib(pid));
            sleep_s(0.1);
        }
        std::printf("rss_during_flood_kib %ld\nflood_ms %.0f\n", rss_during, ms_since(flood_started));
        // A paste asked again until it is answered: the time from the flood's end to the picture's offer.
        const auto flood_end = Clock::now();
        double answered = -1;
        while (answered < 0 && ms_since(flood_end) < 3000) {
            if (paste_ms(d) >= 0)
                answered = ms_since(flood_end);
            else
                sleep_s(0.01);
        }
        std::printf("paste_after_flood_ms %.1f\n", answered);
        const pid_t second = start_flood(3000);
        sleep_s(1.0);
        press(d, XK_0);
        sleep_s(0.1);
        const auto quit = Clock::now();
        press(d, XK_0);
        double ended = -1;
        while (ended < 0 && ms_since(quit) < 5000) {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                ended = ms_since(quit);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::printf("quit_during_flood_ms %.1f\n", ended);
        std::fflush(stdout);
        kill(second, SIGKILL);
        waitpid(second, nullptr, 0);
        if (ended >= 0) return 0;
    }
    if (idle > 0) {
        sleep_s(0.3);
        std::printf("idle_cpu_move_loop_percent %.3f\n", idle_cpu_percent(pid, idle));
        if (expect_path) {
            press(d, XK_0);
            sleep_s(0.3);
            std::printf("idle_cpu_prompt_percent %.3f\n", idle_cpu_percent(pid, idle));
        }
    } else {
        sleep_s(settle);
    }
    std::printf("peak_rss_kib %ld\n", peak_rss_kib(pid));
    std::fflush(stdout);

    if (expect_path) {
        if (!idle) press(d, XK_0);
        sleep_s(0.1);
        press(d, XK_0);
    }
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return 0;
        sleep_s(0.02);
    }
    kill(-pid, SIGTERM);
    sleep_s(0.5);
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 0;
}
