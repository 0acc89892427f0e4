// skintool handed files that are not plain files, or are far too large: every command
// that reads one refuses it at once, without hanging or filling memory, and every command
// that writes leaves anything but a regular file where it was.
#include "skintool_process.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

bool isRoot() { return ::geteuid() == 0; }

// A node like /dev/NAME (memory device 1, minor) at `at`: made when root, else a link to
// the system's own.
bool makeDevice(const QByteArray& at, const char* name, unsigned minor)
{
    if (isRoot()) return ::mknod(at, S_IFCHR | 0666, makedev(1, minor)) == 0;
    return ::symlink(QByteArray("/dev/") + name, at) == 0;
}

// One kind of hostile file: how to make it at a path, what reading it must say, and what
// writing over it must say (nothing when it is a regular file and may be replaced).
struct Hostile {
    const char* what;
    std::function<bool(const QByteArray& at)> make;
    QString readRefusal;
    std::optional<QString> writeRefusal;
};

const std::vector<Hostile>& hostileFiles()
{
    static const std::vector<Hostile> files{
        {"folder", [](const QByteArray& at) { return ::mkdir(at, 0700) == 0; }, "a folder, not a regular file; not read",
         "a folder; only a regular file is replaced"},
        {"FIFO", [](const QByteArray& at) { return ::mkfifo(at, 0600) == 0; }, "a FIFO, not a regular file; not read",
         "a FIFO; only a regular file is replaced"},
        // As root, device nodes of the test's own (twins of /dev/full and /dev/zero), so
        // that a fault can never replace the system's; otherwise the system's, which only
        // root could harm.
        {"device node", [](const QByteArray& at) { return makeDevice(at, "full", 7); },
         "a character device, not a regular file; not read", "character device; only a regular file is replaced"},
        {"link to /dev/zero",
         [](const QByteArray& at) {
             const QByteArray device = isRoot() ? at + "-zero" : QByteArray("/dev/zero");
             return (!isRoot() || makeDevice(device, "zero", 5)) && ::symlink(device, at) == 0;
         },
         "a character device, not a regular file; not read",
         "a symbolic link to a character device; only a regular file is replaced"},
        {"sparse 2 GiB file",
         [](const QByteArray& at) {
             const int fd = ::open(at, O_WRONLY | O_CREAT | O_EXCL, 0600);
             const bool made = fd >= 0 && ::ftruncate(fd, off_t(2) << 30) == 0;
             if (fd >= 0) ::close(fd);
             return made;
         },
         "2147483648 bytes, more than the", std::nullopt},
        {"unreadable file",
         [](const QByteArray& at) {
             QFile file(QString::fromLocal8Bit(at));
             return file.open(QIODevice::WriteOnly) && file.write(storedSkinFile()) > 0 && (file.close(), true) &&
                    ::chmod(at, 0) == 0;
         },
         "Permission denied", std::nullopt},
    };
    return files;
}

// The type of what the name holds, without following a link, and where a link leads.
QString describe(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path), &info) != 0) return "nothing";
    QString d = QString::number(info.st_mode & S_IFMT, 8);
    if (S_ISCHR(info.st_mode)) d += QStringLiteral(" %1,%2").arg(major(info.st_rdev)).arg(minor(info.st_rdev));
    if (S_ISLNK(info.st_mode)) d += " -> " + QFileInfo(path).symLinkTarget();
    return d;
}

// Each run must refuse with the reason in one line that names the hostile file once.
void expectRefused(const Outcome& run, const QString& reason, const QString& hostile, const char* how)
{
    SCOPED_TRACE(how);
    EXPECT_EQ(run.status, 1) << "status -1 is a crash or a hang; " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(reason)) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QDir::toNativeSeparators(hostile)), 1) << run.err.toStdString();
    expectOneSafeLine(run.err);
}

TEST(SkintoolHostileFiles, AreRefusedWhereReadAndLeftAloneWhereWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&](const QString& name) { return dir.filePath(name); };
    writeFile(at("Skin1.skin"), storedSkinFile());
    ASSERT_EQ(skintool({"dump", at("Skin1.skin"), at("good")}).status, 0);
    const QString image = "slider-h.bmp";

    int row = 0;
    for (const Hostile& h : hostileFiles()) {
        SCOPED_TRACE(h.what);
        if (std::string_view(h.what) == "unreadable file" && isRoot()) {
            std::printf("row \"%s\" skipped: root may read every file\n", h.what);
            continue;
        }
        const QString base = at(QString("row%1").arg(++row));
        ASSERT_TRUE(QDir().mkpath(base));
        const QString hostile = base + "/hostile";
        ASSERT_TRUE(h.make(QFile::encodeName(hostile))) << std::strerror(errno);

        // Read as a stream, as a description, and as an image that a description names.
        expectRefused(skintool({"check", hostile}, 20), h.readRefusal, hostile, "check");
        expectRefused(skintool({"render", hostile, base + "/out.png"}, 20), h.readRefusal, hostile, "render");
        expectRefused(skintool({"pack", hostile, base + "/out.skin"}, 20), h.readRefusal, hostile, "pack's description");
        const QString images = base + "/images";
        ASSERT_TRUE(QDir().mkpath(images));
        for (const QString& name : QDir(at("good")).entryList(QDir::Files))
            if (name != image) ASSERT_TRUE(QFile::copy(at("good/" + name), images + "/" + name));
        ASSERT_EQ(::rename(QFile::encodeName(hostile), QFile::encodeName(images + "/" + image)), 0);
        expectRefused(skintool({"pack", images + "/skin.json", base + "/out.skin"}, 20), h.readRefusal,
                      images + "/" + image, "pack's image");
        EXPECT_FALSE(QFileInfo::exists(base + "/out.png") || QFileInfo::exists(base + "/out.skin"));

        // Written over: by pack as its output, and by dump as one of its files.
        const QString target = images + "/" + image;
        const QString before = describe(target);
        const Outcome pack = skintool({"pack", at("good/skin.json"), target}, 20);
        const QString afterPack = describe(target);
        const QString dumped = base + "/dumped";
        ASSERT_TRUE(QDir().mkpath(dumped));
        ASSERT_EQ(::rename(QFile::encodeName(target), QFile::encodeName(dumped + "/" + image)), 0);
        const Outcome dump = skintool({"dump", at("Skin1.skin"), dumped}, 20);
        if (h.writeRefusal) {
            expectRefused(pack, *h.writeRefusal, target, "pack's output");
            EXPECT_EQ(afterPack, before) << "left as it was";
            expectRefused(dump, *h.writeRefusal, dumped + "/" + image, "dump's image");
            EXPECT_EQ(describe(dumped + "/" + image), before) << "left as it was";
            EXPECT_EQ(QDir(dumped).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                      QStringList{image})
                << "a refused dump writes nothing";
        } else {
            // A regular file, however large or unreadable, is replaced whole.
            EXPECT_EQ(pack.status, 0) << pack.err.toStdString();
            EXPECT_EQ(dump.status, 0) << dump.err.toStdString();
            EXPECT_EQ(QFileInfo(dumped + "/" + image).size(), QFileInfo(at("good/" + image)).size());
            EXPECT_TRUE(QFileInfo::exists(dumped + "/skin.json"));
        }
    }
}

} // namespace
