#include "platform/qt/toolkit_start.h"

#include "platform/application.h"

#include <QAccessible>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::qt {
namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The display each platform the toolkit was asked for would open, as the user names it.
std::string displayOf(const std::string& platform)
{
    if (platform == "xcb") {
        const std::string display = environment("DISPLAY");
        return display.empty() ? "an X display: DISPLAY is not set" : "display '" + display + "'";
    }
    if (platform.rfind("wayland", 0) == 0) {
        std::string socket = environment("WAYLAND_DISPLAY");
        if (socket.empty())
            socket = "wayland-0";
        if (socket.front() != '/') {
            const std::string runtimeDirectory = environment("XDG_RUNTIME_DIR");
            if (runtimeDirectory.empty())
                return "the Wayland display '" + socket + "': XDG_RUNTIME_DIR is not set";
            socket = runtimeDirectory + "/" + socket;
        }
        return "the Wayland display '" + socket + "'";
    }
    return "a display on platform '" + platform + "'";
}

// The platforms the toolkit tries, in its order: QT_QPA_PLATFORM's list, or as the
// session's kind has it.
std::vector<std::string> requestedPlatforms()
{
    std::vector<std::string> platforms;
    const std::string list = environment("QT_QPA_PLATFORM");
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        if (!entry.empty())
            platforms.push_back(entry.substr(0, entry.find(':'))); // options follow a colon
        start = end + 1;
    }
    if (!platforms.empty())
        return platforms;
    // In a Wayland session Wayland is tried first, then X11.
    if (environment("XDG_SESSION_TYPE") == "wayland")
        platforms.push_back("wayland");
    platforms.push_back("xcb");
    return platforms;
}

std::string cannotOpenDisplay()
{
    std::string line = "cannot open ";
    const std::vector<std::string> platforms = requestedPlatforms();
    for (std::size_t i = 0; i < platforms.size(); ++i)
        line += (i ? " nor " : "") + displayOf(platforms[i]);
    return line;
}

// Whether there is room to spare in the address space. When a limit on it is near, the
// toolkit fails in ways that tell nothing: a display it "cannot open", an abort, or a
// wait without end for a thread that never started.
bool hasRoom(std::size_t bytes)
{
    void* room = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    munmap(room, bytes);
    return true;
}

// What the toolkit takes from being made to the first frame is some 30 MiB; what is left
// after it is made, for its threads and the window, over 10.
constexpr std::size_t roomToStart = 40u << 20;
constexpr std::size_t roomAfterStart = 16u << 20;
constexpr char notEnoughMemory[] = "not enough memory to start";
// Reading the font configuration on a thread of its own: its stack (8 MiB) and the heap
// malloc makes for it (64 MiB, aligned within twice that), over what the start needs.
constexpr std::size_t roomForFontThread = roomToStart + (8u << 20) + (128u << 20);

// While the toolkit starts, its messages are held back: a start that fails is told in one
// line of ours instead, and one that works lets them through afterwards.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler passOn = nullptr;
std::string programName;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category ? context.category : "", text});
        return;
    }
    // The toolkit found no platform to run on; it would abort with advice to reinstall.
    bool platformFailed = text.contains(QLatin1String("platform plugin"));
    for (const HeldMessage& held : heldMessages)
        platformFailed = platformFailed || held.category.rfind("qt.qpa", 0) == 0;
    const std::string why = !platformFailed ? text.toStdString()
        : hasRoom(roomAfterStart)           ? cannotOpenDisplay()
                                            : notEnoughMemory;
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), why.c_str());
    std::fflush(stderr);
    _exit(1);
}

void letHeldMessagesThrough(bool show)
{
    qInstallMessageHandler(passOn);
    std::vector<HeldMessage> held;
    held.swap(heldMessages);
    if (!show)
        return;
    if (!passOn)
        return;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.empty() ? nullptr : message.category.c_str());
        passOn(message.type, context, message.text);
    }
}

// A thread that cannot start leaves the toolkit's bus connection (for screen readers)
// waiting for it without end, with no window shown, and memory that runs out in that
// thread aborts the program. So, before the toolkit asks: can a thread start, with room to
// spare? Empty, or why not.
std::string whyNoThreadCanStart()
{
    if (!hasRoom(roomAfterStart))
        return notEnoughMemory;
    // Made with the defaults, so that its stack is kept for the next thread to reuse.
    pthread_t thread;
    const int error = pthread_create(&thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr);
    if (error != 0)
        return std::string("cannot start a thread: ") + std::strerror(error);
    pthread_join(thread, nullptr);
    return {};
}

} // namespace

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv, const std::string& program)
{
    if (!hasRoom(roomToStart))
        throw StartFailure(notEnoughMemory);
    programName = program;
    passOn = qInstallMessageHandler(holdMessage);
    // The font configuration (its files, and every font directory's cache) is read on a
    // thread of its own while the toolkit loads its platform and connects to the display:
    // neither needs the other, and the toolkit, asking for fonts once it has started, finds
    // it read. Where the address space is short (the thread takes a stack and a heap of its
    // own) or no thread can start, it is read on that first request instead.
    std::thread fontConfiguration;
    if (hasRoom(roomForFontThread)) {
        try {
            fontConfiguration = std::thread([] { FcInit(); });
        } catch (const std::system_error&) {
        }
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    if (fontConfiguration.joinable()) {
        fontConfiguration.join();
        // What reading it freed lies in that thread's own heap, which nothing else uses.
        malloc_trim(0);
    }
    if (const std::string why = whyNoThreadCanStart(); !why.empty()) {
        letHeldMessagesThrough(false);
        throw StartFailure(why);
    }
    // The bridge for screen readers starts its thread now, while there is room for it.
    QAccessible::isActive();
    letHeldMessagesThrough(true);
    return application;
}

} // namespace platform::qt
