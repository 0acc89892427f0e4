#include "file_access.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace skintool {
namespace {

std::string reason(int error) { return std::strerror(error); }

// What a file that is not a regular one is, for the message that refuses it.
std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    int get() const { return fd_; }
    // Closes now, to see the error a late write may report.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Files this run has read: none of them is ever replaced by what was made of it.
std::vector<std::pair<dev_t, ino_t>>& filesRead()
{
    static std::vector<std::pair<dev_t, ino_t>> files;
    return files;
}

bool wasRead(const struct stat& file)
{
    for (const auto& [device, inode] : filesRead())
        if (device == file.st_dev && inode == file.st_ino) return true;
    return false;
}

// A link in a sticky world-writable folder is followed only when it is the caller's or
// the folder's owner's, as the kernel's protected symlinks rule has it.
std::optional<std::string> plantedLink(const std::string& path, const struct stat& link)
{
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) != 0) return reason(errno);
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (!shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid) return std::nullopt;
    return "a symbolic link of another user (uid " + std::to_string(link.st_uid) +
           ") in a shared sticky folder; not followed";
}

// Whether the caller may write the file by its mode bits; root, whom the bits do not
// stop, is held to the file having a write bit at all, as for cp without -f.
bool writableByMode(const std::string& path, const struct stat& file)
{
    if (::geteuid() == 0) return (file.st_mode & 0222) != 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

struct Target {
    std::string path; // symbolic links resolved
    bool exists = false;
    struct stat file {};
};

// The file a write to `path` replaces: `path` itself, or where a symbolic link at `path`
// leads. Nothing, with a reason, where that may not be replaced.
std::optional<Target> writableTarget(const std::string& path, LinkRule links, std::string* error)
{
    Target t{path};
    if (::lstat(path.c_str(), &t.file) != 0) {
        if (errno != ENOENT) {
            *error = reason(errno);
            return std::nullopt;
        }
        return t;
    }
    if (S_ISLNK(t.file.st_mode)) {
        if (links == LinkRule::refuse) {
            *error = "a symbolic link; a folder skintool writes file by file gets no file through a link";
            return std::nullopt;
        }
        // Link by link, so that every link on the way is held to the shared-folder rule.
        for (int hops = 0; S_ISLNK(t.file.st_mode); ++hops) {
            if (auto planted = plantedLink(t.path, t.file)) {
                *error = t.path == path ? *planted : "leads to " + *planted;
                return std::nullopt;
            }
            // As the system does, a chain of more than 40 links is taken for a loop.
            if (hops == 40) {
                *error = "a symbolic link in a loop; not replaced";
                return std::nullopt;
            }
            std::string to(PATH_MAX + 1, '\0');
            const ssize_t n = ::readlink(t.path.c_str(), to.data(), to.size());
            if (n < 0 || std::size_t(n) == to.size()) {
                *error = n < 0 ? reason(errno) : "a symbolic link to a name longer than a path may be";
                return std::nullopt;
            }
            to.resize(std::size_t(n));
            t.path = to.starts_with('/') ? to : folderOf(t.path) + "/" + to;
            if (::lstat(t.path.c_str(), &t.file) != 0) {
                *error = errno == ELOOP ? "a symbolic link in a loop; not replaced"
                                        : "a symbolic link to nothing (" + reason(errno) + "); not replaced";
                return std::nullopt;
            }
        }
    }
    const std::string via = t.path == path ? "" : "a symbolic link to ";
    if (!S_ISREG(t.file.st_mode)) {
        *error = via + kindOf(t.file.st_mode) + "; only a regular file is replaced";
        return std::nullopt;
    }
    if (wasRead(t.file)) {
        *error = via + "the same file as an input, which is never replaced by what is made of it";
        return std::nullopt;
    }
    if (!writableByMode(t.path, t.file)) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(t.file.st_mode & 07777));
        *error = via + "a read-only file (mode " + mode + "); not replaced";
        return std::nullopt;
    }
    if (t.file.st_nlink > 1) {
        *error = via + "a file with " + std::to_string(t.file.st_nlink - 1) +
                 " other hard link(s), which a replacement would leave holding the old contents; not replaced";
        return std::nullopt;
    }
    if (::geteuid() != 0 && t.file.st_uid != ::geteuid()) {
        *error = via + "a file of another user (uid " + std::to_string(t.file.st_uid) +
                 "), whose replacement could not keep its owner; not replaced";
        return std::nullopt;
    }
    t.exists = true;
    return t;
}

} // namespace

std::optional<std::vector<unsigned char>> readRegularFile(const std::string& path, std::size_t cap,
                                                          std::string* error)
{
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        *error = reason(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        *error = reason(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = kindOf(info.st_mode) + ", not a regular file; not read";
        return std::nullopt;
    }
    if (std::uintmax_t(info.st_size) > cap) {
        *error = std::to_string(info.st_size) + " bytes, more than the " + std::to_string(cap) +
                 " allowed; not read";
        return std::nullopt;
    }
    // One byte more than the size, to notice a file that grows while it is read.
    std::vector<unsigned char> bytes(std::size_t(info.st_size) + 1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = reason(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += std::size_t(n);
    }
    if (done != std::size_t(info.st_size)) {
        *error = "changed size while being read; not read";
        return std::nullopt;
    }
    bytes.resize(done);
    filesRead().emplace_back(info.st_dev, info.st_ino);
    return bytes;
}

StagedFiles::~StagedFiles()
{
    for (const Planned& p : planned_)
        if (!p.temporary.empty()) ::unlink(p.temporary.c_str());
}

bool StagedFiles::plan(const std::string& path, const std::string& shown, std::string* error)
{
    auto target = writableTarget(path, links_, error);
    if (!target) return false;
    for (const Planned& p : planned_) {
        if (p.path == target->path) {
            *error = "the same file as " + p.shown + ", written once";
            return false;
        }
    }
    planned_.push_back(Planned{std::move(target->path), target->exists, target->file, shown, {}, {}});
    return true;
}

bool StagedFiles::stage(std::size_t index, Piece bytes, std::string* error)
{
    return stage(index, [bytes](const std::function<bool(Piece)>& write) { return write(bytes); }, error);
}

bool StagedFiles::stage(std::size_t index, const Contents& contents, std::string* error)
{
    Planned& p = planned_.at(index);
    // A short name of fixed length in the target's own folder: it fits wherever the
    // target's name does, and the rename cannot cross file systems. O_EXCL with 0666
    // leaves a new file's mode to the umask.
    static std::mt19937_64 random{std::random_device{}()};
    const std::string folder = folderOf(p.path) + "/.skintool-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%012llx", static_cast<unsigned long long>(random() >> 16));
        const std::string temporary = folder + suffix;
        // Listed before it exists, so that a signal finds it however soon it comes.
        RemovedOnSignal guard(temporary, RemovedOnSignal::Kind::file);
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.get() < 0 && errno == EEXIST) {
            guard.release();
            continue;
        }
        if (fd.get() < 0) {
            *error = "cannot create a temporary file beside it: " + reason(errno);
            return false;
        }
        p.temporary = temporary;
        p.guard.emplace(std::move(guard));
        if (p.exists) {
            // The replacement keeps the file's owner and group, then its mode (a change
            // of owner clears the set-ID bits).
            const struct stat& old = p.file;
            if (::fchown(fd.get(), ::geteuid() == 0 ? old.st_uid : uid_t(-1), old.st_gid) != 0 ||
                ::fchmod(fd.get(), old.st_mode & 07777) != 0) {
                *error = "cannot keep its owner, group and mode: " + reason(errno);
                return false;
            }
        }
        // Small pieces (a header, the rows of a narrow image) are gathered, large ones
        // written as they are.
        std::vector<unsigned char> gathered;
        constexpr std::size_t gatherBytes = 1 << 20;
        int failure = 0;
        const auto writeAll = [&](Piece piece) {
            while (!piece.empty()) {
                const ssize_t n = ::write(fd.get(), piece.data(), piece.size());
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {
                    failure = n < 0 ? errno : EIO;
                    return false;
                }
                piece = piece.subspan(std::size_t(n));
            }
            return true;
        };
        const auto flush = [&] {
            const bool written = writeAll(gathered);
            gathered.clear();
            return written;
        };
        const bool produced = contents([&](Piece piece) {
            if (gathered.size() + piece.size() <= gatherBytes) {
                gathered.insert(gathered.end(), piece.begin(), piece.end());
                return true;
            }
            return flush() && writeAll(piece);
        });
        if (!produced || !flush()) {
            *error = failure ? reason(failure) : "its contents could not be made";
            return false;
        }
        if (::fsync(fd.get()) != 0 || fd.close() != 0) {
            *error = reason(errno);
            return false;
        }
        return true;
    }
    *error = "no free temporary name beside it";
    return false;
}

bool StagedFiles::stillAsPlanned(const Planned& p, std::string* error) const
{
    struct stat now {};
    if (::lstat(p.path.c_str(), &now) != 0) {
        if (errno == ENOENT && !p.exists) return true;
        *error = p.shown + ": " + (errno == ENOENT ? "was removed while it was written" : reason(errno));
        return false;
    }
    if (!p.exists) {
        *error = p.shown + ": " + kindOf(now.st_mode) + " appeared there while it was written; not replaced";
        return false;
    }
    if (!S_ISREG(now.st_mode)) {
        *error = p.shown + ": became " + kindOf(now.st_mode) + "; only a regular file is replaced";
        return false;
    }
    if (now.st_dev != p.file.st_dev || now.st_ino != p.file.st_ino) {
        *error = p.shown + ": was replaced by another file while it was written; not replaced";
        return false;
    }
    return true;
}

bool StagedFiles::commit(std::string* error)
{
    // Every name is looked at again right before the first rename, so that a name that
    // changed meanwhile stops the commit while nothing is replaced yet.
    for (const Planned& p : planned_) {
        if (!stillAsPlanned(p, error)) {
            *error += "; nothing written";
            return false;
        }
    }
    std::string replaced;
    for (Planned& p : planned_) {
        int renamed;
        if (!p.exists) {
            // A new name must still be free: never replace what appeared in the meantime.
            renamed = ::renameat2(AT_FDCWD, p.temporary.c_str(), AT_FDCWD, p.path.c_str(), RENAME_NOREPLACE);
            if (renamed != 0 && errno == EINVAL) renamed = ::rename(p.temporary.c_str(), p.path.c_str());
        } else {
            renamed = ::rename(p.temporary.c_str(), p.path.c_str());
        }
        if (renamed != 0) {
            *error = p.shown + ": " + reason(errno) +
                     (replaced.empty() ? "; nothing written" : "; already written: " + replaced);
            return false;
        }
        p.temporary.clear();
        p.guard.reset();
        replaced += (replaced.empty() ? "" : ", ") + p.shown;
    }
    planned_.clear();
    return true;
}

bool MadeFolders::make(const std::string& path, std::string* where, std::string* error)
{
    std::string sofar;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string::npos) slash = path.size();
        sofar = path.substr(0, slash);
        from = slash + 1;
        if (sofar.empty() || sofar.back() == '/') continue;
        struct stat info {};
        if (::stat(sofar.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            *error = kindOf(info.st_mode) + ", not a folder";
        } else {
            RemovedOnSignal guard(sofar, RemovedOnSignal::Kind::folder);
            if (::mkdir(sofar.c_str(), 0777) == 0) {
                made_.push_back(sofar);
                guards_.push_back(std::move(guard));
                continue;
            }
            guard.release();
            *error = "cannot create the folder: " + reason(errno);
        }
        *where = sofar;
        removeAll();
        return false;
    }
    return true;
}

void MadeFolders::keep()
{
    guards_.clear();
    made_.clear();
}

void MadeFolders::removeAll()
{
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) ::rmdir(it->c_str());
    guards_.clear();
    made_.clear();
}

} // namespace skintool
