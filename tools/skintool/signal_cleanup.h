// An interrupted run must not leave half-written files behind: every temporary file and
// every folder that skintool makes is listed here while it may be left over, and when
// SIGINT, SIGTERM or SIGHUP ends the run, the handler removes what is listed (newest
// first, so files go before their folders) and then ends the run by the same signal, as
// if it had not been caught.
//
// The handler only walks a list of immutable nodes and calls unlink and rmdir, which are
// async-signal-safe; nodes are published with an atomic store and never freed.
#pragma once

#include <string>

namespace skintool {

// Installs the handler for the three signals, except for one that the caller's parent
// has set to be ignored (as nohup does), which stays ignored.
void installSignalCleanup();

// A path removed if a signal ends the run while it is held. Hold it before the file or
// folder is made, so that no moment exists where it is made but not listed; release it
// once the path is no longer ours to remove (renamed into place, or kept as made).
class RemovedOnSignal {
public:
    enum class Kind { file, folder };
    RemovedOnSignal(const std::string& path, Kind kind);
    RemovedOnSignal(RemovedOnSignal&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(RemovedOnSignal&&) = delete;
    ~RemovedOnSignal() { release(); }

    void release();

    struct Node;

private:
    Node* node_;
};

} // namespace skintool
