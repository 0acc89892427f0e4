// Starts a program on the current X display and measures, from exec, when its first
// top-level window is mapped and when its last paint lands (the last damage before the
// window stays quiet), plus the program's peak resident memory at that moment.
// Prints one line: "<map_ms> <last_paint_ms> <peak_rss_kb>".
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The kernel's own high-water mark, so a peak between two looks is not missed. VmHWM is given in
// kB; -1 means the process has no status file or no such line.
long peakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// True once an event can be read, false when the time runs out. Xlib may already have moved events
// from the socket into its queue, where select cannot see them, so the queue is asked first;
// XPending also flushes pending requests.
bool waitForEvent(Display* dpy, double timeoutMs)
{
    if (XPending(dpy)) return true;
    const int fd = ConnectionNumber(dpy);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    // Whole seconds and the rest in microseconds: 1250 ms gives 1 s and 250000 us.
    timeval tv{static_cast<time_t>(timeoutMs / 1000), static_cast<suseconds_t>(static_cast<long>(timeoutMs) % 1000 * 1000)};
    return select(fd + 1, &set, nullptr, nullptr, &tv) > 0 || XPending(dpy);
}

} // namespace

int main(int argc, char** argv)
{
    double quietMs = 400, limitMs = 15000;
    int first = 1;
    // Options end at the first argument without "--" or just after a bare "--"; what follows is
    // the program and its own arguments.
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        if (std::strcmp(argv[first], "--") == 0) { ++first; break; }
        if (std::strncmp(argv[first], "--quiet-ms=", 11) == 0) quietMs = std::atof(argv[first] + 11);
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: first_frame [--quiet-ms=N] [--] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) { std::fprintf(stderr, "first_frame: cannot open the X display\n"); return 2; }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
        return 2;
    }
    // Asked for and synced before the fork, so that even a very quick program cannot map its
    // window unnoticed.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        // _exit leaves the exit handlers and stdio buffers copied from the parent alone.
        _exit(127);
    }

    double mapMs = -1, lastPaintMs = -1;
    std::vector<Damage> damages;
    while (msSince(t0) < limitMs) {
        const double sinceLast = lastPaintMs < 0 ? 0 : msSince(t0) - lastPaintMs;
        if (lastPaintMs >= 0 && sinceLast >= quietMs) break;
        // Before the first paint, wake every 100 ms to check the limit; afterwards wait only for
        // the rest of the quiet time: 150 ms after a paint, with 400 asked, 250 remain.
        if (!waitForEvent(dpy, lastPaintMs < 0 ? 100 : quietMs - sinceLast)) continue;
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify && ev.xmap.event == DefaultRootWindow(dpy)) {
            if (mapMs < 0) mapMs = msSince(t0);
            damages.push_back(XDamageCreate(dpy, ev.xmap.window, XDamageReportNonEmpty));
        } else if (ev.type == damageEvent + XDamageNotify) {
            lastPaintMs = msSince(t0);
            // NonEmpty reports only when an empty damage region gains something, so it is emptied
            // here or later paints would go unreported.
            XDamageSubtract(dpy, reinterpret_cast<XDamageNotifyEvent*>(&ev)->damage, None, None);
        }
    }
    // Read while the program still runs: a killed process no longer lists its memory.
    const long rss = peakRssKb(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (mapMs < 0 || lastPaintMs < 0) {
        std::fprintf(stderr, "first_frame: %s showed no painted window\n", argv[first]);
        return 1;
    }
    std::printf("%.2f %.2f %ld\n", mapMs, lastPaintMs - 0.0, rss);
    XCloseDisplay(dpy);
    return 0;
}
