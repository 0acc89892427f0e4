// Every file skintool reads or writes goes through here, so that no file handed to it can
// hang it, fill its memory or make it replace something that is not a plain file.
//
// Reads: the file is opened without blocking (a FIFO or a device would otherwise wait or
// never end), then the opened descriptor is examined: only a regular file no larger than
// the caller's cap is read, so the cap is checked before a byte is read and a file
// swapped in after the check is not the one read.
//
// Writes: each file is first written in full to a new temporary file beside it, then
// renamed over its name. The name may be missing (a new file) or hold a regular file,
// or a symbolic link to one, which is then replaced where it lies; anything else (a
// device, a FIFO, a folder, a socket, a link to one of them, to nothing or in a loop)
// is refused. Paths are file names as bytes, exactly as the system takes them. Errors give the reason only (the
// system's, or which kind of file was refused); callers name the file, shown escaped.
#pragma once

#include "signal_cleanup.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace skintool {

// The whole of the regular file at `path` if it holds at most `cap` bytes; otherwise
// nothing, with a one-line reason in `error`.
std::optional<std::vector<unsigned char>> readRegularFile(const std::string& path, std::size_t cap,
                                                          std::string* error);

// How a write treats a symbolic link found at the name it is to replace.
enum class LinkRule {
    // Replaced where it leads, if that is a regular file; but, as the kernel's protected
    // links rule has it, never a link in a sticky world-writable folder (such as /tmp)
    // that belongs to neither the caller nor the folder's owner: another user may have
    // planted it there to make the caller overwrite a file of the caller's choosing.
    follow,
    // Refused: a folder written file by file holds no links of ours.
    refuse,
};

// Files written together. Every name is checked before any is staged (plan), each is
// staged as a temporary file beside its target (stage), and only when all are staged,
// and every target is checked once more, are they renamed into place (commit). A set
// given up (destroyed without commit, or failing) removes its temporary files, and so
// does a SIGINT, SIGTERM or SIGHUP that ends the run (signal_cleanup.h).
//
// A name may be written when it holds nothing yet or a regular file that the caller may
// write (by its mode bits; a read-only file is refused, as cp refuses it without -f)
// that is none of the files this run has read, has no other hard links (replacing it
// would part it from them) and, for a caller other than root, is the caller's own (a
// replacement keeps the file's owner, group and mode).
class StagedFiles {
public:
    explicit StagedFiles(LinkRule links) : links_(links) {}
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Checks that `path` may be written and adds it to the set; false with the reason
    // alone otherwise. `shown` is how commit's messages name the file.
    bool plan(const std::string& path, const std::string& shown, std::string* error);

    // Writes the planned file `index` in full to a temporary file beside its target;
    // false with the reason alone on failure. `contents` hands its pieces, in order, to
    // the function it is given, so that a large file need not be whole in memory.
    using Piece = std::span<const unsigned char>;
    using Contents = std::function<bool(const std::function<bool(Piece)>& write)>;
    bool stage(std::size_t index, const Contents& contents, std::string* error);
    bool stage(std::size_t index, Piece bytes, std::string* error);

    // Renames every staged file over its name once each name holds what plan found; on
    // failure a message that names the file and says which files, if any, were already
    // replaced.
    bool commit(std::string* error);

private:
    struct Planned {
        std::string path; // where it goes, symbolic links resolved
        bool exists;
        struct stat file; // what the name held when planned
        std::string shown;
        std::string temporary;
        std::optional<RemovedOnSignal> guard;
    };
    bool stillAsPlanned(const Planned& p, std::string* error) const;
    LinkRule links_;
    std::vector<Planned> planned_;
};

// Folders made for files about to be written, removed again (when still empty) unless
// kept, also by a signal that ends the run.
class MadeFolders {
public:
    MadeFolders() = default;
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;
    ~MadeFolders() { removeAll(); }

    // Makes the folder and any missing parents; refuses a name that holds something
    // else, giving the folder at fault in `where`. On failure those it made are removed.
    bool make(const std::string& path, std::string* where, std::string* error);

    // The folders made are the caller's to keep.
    void keep();

private:
    void removeAll();
    std::vector<std::string> made_; // deepest last
    std::vector<RemovedOnSignal> guards_;
};

} // namespace skintool
