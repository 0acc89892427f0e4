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

// The file a write to `path` replaces: `path` itself, or where a symbolic link at `path`
// leads. Nothing, with a reason, where that is not a regular file; `exists` is false for
// a name that holds nothing yet.
std::optional<std::string> writableTarget(const std::string& path, bool* exists, std::string* error)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) {
        if (errno != ENOENT) {
            *error = reason(errno);
            return std::nullopt;
        }
        *exists = false;
        return path;
    }
    std::string target = path;
    if (S_ISLNK(entry.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) {
            *error = "a symbolic link to nothing (" + reason(errno) + "); not replaced";
            return std::nullopt;
        }
        target = resolved;
        std::free(resolved);
        if (::lstat(target.c_str(), &entry) != 0) {
            *error = reason(errno);
            return std::nullopt;
        }
    }
    if (!S_ISREG(entry.st_mode)) {
        *error = (target == path ? "" : "a symbolic link to ") + kindOf(entry.st_mode) +
                 "; only a regular file is replaced";
        return std::nullopt;
    }
    *exists = true;
    return target;
}

bool writeAll(int fd, const std::vector<unsigned char>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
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
    return bytes;
}

std::optional<std::string> unwritableTarget(const std::string& path)
{
    bool exists = false;
    std::string error;
    if (writableTarget(path, &exists, &error)) return std::nullopt;
    return error;
}

StagedFiles::~StagedFiles()
{
    for (const Staged& s : staged_) ::unlink(s.temporary.c_str());
}

bool StagedFiles::stage(const std::string& path, const std::string& shown, const std::vector<unsigned char>& bytes,
                        std::string* error)
{
    bool exists = false;
    const auto target = writableTarget(path, &exists, error);
    if (!target) return false;

    // A new name in the target's own folder, so that the rename cannot cross file systems;
    // O_EXCL with 0666 leaves the mode to the umask, as for any new file.
    static std::mt19937_64 random{std::random_device{}()};
    const std::string stem = folderOf(*target) + "/." + baseOf(*target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "%012llx.tmp", static_cast<unsigned long long>(random() >> 16));
        const std::string temporary = stem + suffix;
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.get() < 0 && errno == EEXIST) continue;
        if (fd.get() < 0) {
            *error = "cannot create a temporary file beside it: " + reason(errno);
            return false;
        }
        staged_.push_back(Staged{*target, shown, temporary, exists});
        struct stat old {};
        // A replaced file keeps its permissions.
        if (exists && ::stat(target->c_str(), &old) == 0) ::fchmod(fd.get(), old.st_mode & 07777);
        if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || fd.close() != 0) {
            *error = reason(errno);
            return false;
        }
        return true;
    }
    *error = "no free temporary name beside it";
    return false;
}

bool StagedFiles::commit(std::string* error)
{
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const Staged& s = staged_[i];
        // The name may have changed since it was staged: look again right before renaming.
        struct stat now {};
        if (::lstat(s.target.c_str(), &now) == 0) {
            if (!S_ISREG(now.st_mode)) {
                *error = s.shown + ": became " + kindOf(now.st_mode) + "; only a regular file is replaced";
                return false;
            }
        } else if (errno != ENOENT) {
            *error = s.shown + ": " + reason(errno);
            return false;
        }
        int renamed;
        if (!s.existed) {
            // A new name must still be free: never replace what appeared in the meantime.
            renamed = ::renameat2(AT_FDCWD, s.temporary.c_str(), AT_FDCWD, s.target.c_str(), RENAME_NOREPLACE);
            if (renamed != 0 && errno == EINVAL) renamed = ::rename(s.temporary.c_str(), s.target.c_str());
        } else {
            renamed = ::rename(s.temporary.c_str(), s.target.c_str());
        }
        if (renamed != 0) {
            *error = s.shown + ": " + reason(errno);
            return false;
        }
        staged_[i].temporary.clear();
    }
    staged_.clear();
    return true;
}

bool makeFolders(const std::string& path, std::vector<std::string>* made, std::string* where, std::string* error)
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
        } else if (::mkdir(sofar.c_str(), 0777) == 0) {
            made->push_back(sofar);
            continue;
        } else {
            *error = "cannot create the folder: " + reason(errno);
        }
        *where = sofar;
        removeFolders(*made);
        made->clear();
        return false;
    }
    return true;
}

void removeFolders(const std::vector<std::string>& made)
{
    for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
}

} // namespace skintool
