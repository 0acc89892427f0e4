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
// device, a FIFO, a folder, a socket, a link to one of them or to nothing) is refused.
// Paths are local 8-bit file names (QFile::encodeName). Errors give the reason only (the
// system's, or which kind of file was refused); callers name the file, shown escaped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace skintool {

// The whole of the regular file at `path` if it holds at most `cap` bytes; otherwise
// nothing, with a one-line reason in `error`.
std::optional<std::vector<unsigned char>> readRegularFile(const std::string& path, std::size_t cap,
                                                          std::string* error);

// Files written together: each is staged as a temporary file beside its name, and only
// when all are staged are they renamed into place. A set given up (destroyed without
// commit, or failing) removes its temporary files, so a failure while staging (a refused
// name, a full disk) leaves every name as it was. Renames that fail once all is staged
// (the folder changed meanwhile) stop the commit; those made before stay.
class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // Writes `bytes` to a temporary file beside `path`; false with a reason on failure.
    // `shown` is how commit's messages name the file.
    bool stage(const std::string& path, const std::string& shown, const std::vector<unsigned char>& bytes,
               std::string* error);

    // Renames every staged file over its name, after checking once more that the name
    // holds nothing but a regular file; false, with a message that starts with the
    // file's `shown` name, at the first that fails.
    bool commit(std::string* error);

private:
    struct Staged {
        std::string target; // where it goes, symbolic links resolved
        std::string shown;  // the name the caller gave, for messages
        std::string temporary;
        bool existed;
    };
    std::vector<Staged> staged_;
};

// Refuses a name that holds anything but a regular file or a link to one; nothing when
// the name may be written (also when it does not exist yet).
std::optional<std::string> unwritableTarget(const std::string& path);

// Makes the folder and any missing parents; refuses a name that holds something else,
// giving the folder at fault in `where`. On failure the folders it made are removed
// again. Those it made are listed in `made` (deepest last) so that a caller can remove
// them when a later step fails.
bool makeFolders(const std::string& path, std::vector<std::string>* made, std::string* where, std::string* error);

// Removes the (empty) folders listed by makeFolders, deepest first.
void removeFolders(const std::vector<std::string>& made);

} // namespace skintool
