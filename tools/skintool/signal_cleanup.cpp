#include "signal_cleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace skintool {

struct RemovedOnSignal::Node {
    char* path;
    Kind kind;
    std::atomic<bool> held;
    Node* next;
};

namespace {

std::atomic<RemovedOnSignal::Node*> newest{nullptr};
static_assert(std::atomic<RemovedOnSignal::Node*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the handler reads these without locks");

constexpr int cleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeAndEnd(int signal)
{
    for (RemovedOnSignal::Node* n = newest.load(); n; n = n->next) {
        if (!n->held.load()) continue;
        if (n->kind == RemovedOnSignal::Kind::file) ::unlink(n->path);
        else ::rmdir(n->path);
    }
    // Ends the run with the signal's own status once the handler returns and the signal
    // is no longer blocked.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

} // namespace

void installSignalCleanup()
{
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int s : cleanedSignals) sigaddset(&action.sa_mask, s);
    for (const int s : cleanedSignals) {
        struct sigaction old {};
        if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &action, nullptr);
    }
}

RemovedOnSignal::RemovedOnSignal(const std::string& path, Kind kind)
{
    // Built whole before it is published, so that the handler never sees half a node.
    char* copy = new char[path.size() + 1];
    std::memcpy(copy, path.c_str(), path.size() + 1);
    node_ = new Node{copy, kind, {true}, newest.load()};
    newest.store(node_);
}

void RemovedOnSignal::release()
{
    // The node stays in the list (the handler may be walking it), only no longer held.
    if (node_) node_->held.store(false);
    node_ = nullptr;
}

} // namespace skintool
