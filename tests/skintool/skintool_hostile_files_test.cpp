// skintool handed files that are not plain files, or are far too large: every command
// that reads one refuses it at once, without hanging or filling memory, and every command
// that writes leaves anything but a regular file where it was.
#include "skintool_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <ftw.h>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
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
    std::optional<QString> dumpRefusal = std::nullopt; // where it differs from writeRefusal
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
         "a symbolic link to a character device; only a regular file is replaced",
         "a symbolic link; a folder skintool writes file by file gets no file through a link"},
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
            expectRefused(dump, h.dumpRefusal.value_or(*h.writeRefusal), dumped + "/" + image, "dump's image");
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

// ---- Faults of the files a user hands skintool, each over a folder of its own.

// A run of skintool with its arguments as bytes (file names need not be UTF-8), in
// `folder`, with its standard error in a file there. `during`, if given, is called once
// a staged file appears in `stagedIn`, while skintool is still writing.
struct Spawned {
    bool ended = false; // false: still running after a minute, then killed
    int status = -1;    // the exit status, when it exited
    int signal = 0;     // the signal that ended it, when one did
    bool interrupted = false; // `during` was called
    QString err;
};

bool holdsStagedFile(const QByteArray& folder)
{
    DIR* d = ::opendir(folder);
    if (!d) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(d))
        if (std::strncmp(entry->d_name, ".skintool-", 10) == 0) found = true;
    ::closedir(d);
    return found;
}

Spawned runIn(const QByteArray& folder, std::vector<QByteArray> arguments,
          const std::function<void(pid_t)>& during = {}, const QByteArray& stagedIn = {})
{
    arguments.insert(arguments.begin(), SKINTOOL_PATH);
    std::vector<char*> argv;
    for (QByteArray& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    posix_spawn_file_actions_addopen(&actions, 2, folder + "/.stderr", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The signals at their defaults, as in a terminal: a run from a background job would
    // otherwise inherit SIGINT ignored.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    Spawned run;
    const int spawned = ::posix_spawn(&pid, SKINTOOL_PATH, &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return run;
    int status = 0;
    for (int waited = 0; waited < 60000; ++waited) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            run.ended = true;
            break;
        }
        if (during && !run.interrupted && holdsStagedFile(folder + '/' + stagedIn)) {
            during(pid);
            run.interrupted = true;
        }
        ::usleep(1000);
    }
    if (!run.ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return run;
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    // render starts Qt's GUI, which may note a missing runtime folder; that line is Qt's.
    QStringList err = QString::fromLocal8Bit(readFile(QString::fromLocal8Bit(folder + "/.stderr"))).split('\n');
    err.removeIf([](const QString& line) { return line.startsWith("QStandardPaths: "); });
    run.err = err.join('\n');
    ::unlink(folder + "/.stderr");
    return run;
}

// The names in the folder, as bytes (QDir lists only names it can decode).
QByteArrayList bytesNamesIn(const QByteArray& folder)
{
    QByteArrayList names;
    if (DIR* d = ::opendir(folder)) {
        while (const dirent* entry = ::readdir(d)) names << entry->d_name;
        ::closedir(d);
    }
    return names;
}

// Every name in the folder and below it, hidden ones too.
QStringList entriesBelow(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

struct FileStat {
    mode_t mode;
    uid_t uid;
    gid_t gid;
    nlink_t links;
};

FileStat fileStat(const QByteArray& path)
{
    struct stat s {};
    if (::lstat(path, &s) != 0) return {};
    return {s.st_mode, s.st_uid, s.st_gid, s.st_nlink};
}

// The stored skin with one image far larger, so that writing it takes long enough to be
// interrupted: as a stream, and as a description with its images.
const QByteArray& bigSkinFolder()
{
    static const QByteArray folder = [] {
        static QTemporaryDir dir;
        skinctl::SkinModel skin = storedSkin();
        skinctl::Image& big = skin.images.at(2);
        big.width = 8192;
        big.height = 4096;
        big.borrowed = {};
        big.pixels.assign(std::size_t(big.width) * big.height * 4, 0x5a);
        writeFile(dir.filePath("big.skin"), streamOf(skin));
        const Spawned dumped = runIn(QFile::encodeName(dir.path()), {"dump", "big.skin", "description"});
        EXPECT_EQ(dumped.status, 0) << dumped.err.toStdString();
        return QFile::encodeName(dir.path());
    }();
    return folder;
}

// One fault: what the row's folder holds first, the command, what is done while it
// writes, and how it must end. The folder already holds Skin1.skin and its dump in good/.
struct FileFault {
    const char* what;
    std::function<bool(const QByteArray& folder)> make; // false: the row cannot run here
    std::vector<QByteArray> command;
    int status = 1;
    int signal = 0; // sent while it writes; then the run must end by it
    QString message;
    std::function<void(const QByteArray& folder)> expect;
    QByteArray stagedIn = "."; // where the staged file appears
    std::function<void(const QByteArray& folder)> during = {};
};

bool linkBig(const QByteArray& folder)
{
    return ::symlink(bigSkinFolder() + "/big.skin", folder + "/big.skin") == 0 &&
           ::symlink(bigSkinFolder() + "/description", folder + "/description") == 0;
}

void expectNothingBut(const QByteArray& folder, const QStringList& names)
{
    QStringList all = entriesBelow(QString::fromLocal8Bit(folder));
    all.removeIf([](const QString& n) { return n.startsWith("good") || n == "Skin1.skin"; });
    EXPECT_EQ(all, names);
}

std::function<bool(const QByteArray&)> madeFile(const char* name, QByteArray bytes, mode_t mode = 0644)
{
    return [name, bytes, mode](const QByteArray& folder) {
        QFile f(QString::fromLocal8Bit(folder + '/' + name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && (f.close(), true) &&
               ::chmod(folder + '/' + name, mode) == 0;
    };
}

const std::vector<FileFault>& fileFaults()
{
    const auto nothingNew = [](QStringList names) {
        return [names](const QByteArray& folder) { expectNothingBut(folder, names); };
    };
    const QStringList big{"big.skin", "description"};
    const auto unchanged = [](const char* name, QByteArray bytes) {
        return [name, bytes](const QByteArray& folder) {
            EXPECT_TRUE(readFile(QString::fromLocal8Bit(folder + '/' + name)) == bytes) << name << " changed";
        };
    };
    static const std::vector<FileFault> faults{
        // Interrupted: what was staged, and the folders made, are gone; the run ends by
        // the signal.
        {"SIGINT during pack", linkBig, {"pack", "description/skin.json", "out.skin"}, 0, SIGINT, "",
         nothingNew(big)},
        {"SIGTERM during pack", linkBig, {"pack", "description/skin.json", "out.skin"}, 0, SIGTERM, "",
         nothingNew(big)},
        {"SIGHUP during dump into new folders", linkBig, {"dump", "big.skin", "new/deeper"}, 0, SIGHUP, "",
         nothingNew(big), "new/deeper"},
        // A name that changes while the others are written stops the dump before any
        // file is replaced.
        {"a folder appears at a dumped name while it writes", linkBig, {"dump", "big.skin", "out"}, 1, 0,
         R"(out/radiobuttons.tga: a folder appeared there while it was written; not replaced; nothing written)",
         nothingNew(big + QStringList{"out", "out/radiobuttons.tga"}), "out",
         [](const QByteArray& folder) { ::mkdir(folder + "/out/radiobuttons.tga", 0700); }},
        // Slips that would destroy the only copy.
        {"dump into an empty folder name", nullptr, {"dump", "Skin1.skin", ""}, 1, 0,
         "the folder name is empty; nothing written", nothingNew({})},
        {"check of an empty name", nullptr, {"check", ""}, 1, 0, "skintool: the skin file name is empty",
         nothingNew({})},
        {"pack with an empty image folder", nullptr, {"pack", "good/skin.json", "out.skin", "--images", ""}, 1, 0,
         "the image folder name is empty; nothing written", nothingNew({})},
        {"render over its own input", nullptr, {"render", "Skin1.skin", "Skin1.skin"}, 1, 0,
         "Skin1.skin: the same file as an input", unchanged("Skin1.skin", storedSkinFile())},
        {"pack over its own description", nullptr, {"pack", "good/skin.json", "good/skin.json"}, 1, 0,
         "good/skin.json: the same file as an input", nothingNew({})},
        {"pack over an image it reads, through a hard link",
         [](const QByteArray& folder) { return ::link(folder + "/good/b-studio.bmp", folder + "/out.skin") == 0; },
         {"pack", "good/skin.json", "out.skin"}, 1, 0, "out.skin: the same file as an input", nothingNew({"out.skin"})},
        // Links.
        {"pack through a link another user planted in a sticky shared folder",
         [](const QByteArray& folder) {
             return isRoot() && ::chmod(folder, 01777) == 0 && madeFile("victim", "victim's")(folder) &&
                    ::symlink("victim", folder + "/out.skin") == 0 && ::lchown(folder + "/out.skin", 4242, 4242) == 0;
         },
         {"pack", "good/skin.json", "out.skin"}, 1, 0,
         "out.skin: a symbolic link of another user (uid 4242) in a shared sticky folder; not followed",
         unchanged("victim", "victim's")},
        {"pack through the caller's own link to a link another user planted",
         [](const QByteArray& folder) {
             return isRoot() && ::chmod(folder, 01777) == 0 && madeFile("victim", "victim's")(folder) &&
                    ::symlink("victim", folder + "/planted") == 0 && ::lchown(folder + "/planted", 4242, 4242) == 0 &&
                    ::symlink("planted", folder + "/out.skin") == 0;
         },
         {"pack", "good/skin.json", "out.skin"}, 1, 0,
         "out.skin: leads to a symbolic link of another user (uid 4242) in a shared sticky folder; not followed",
         unchanged("victim", "victim's")},
        {"pack through a link of the caller's own in a sticky shared folder",
         [](const QByteArray& folder) {
             return ::chmod(folder, 01777) == 0 && madeFile("mine", "old")(folder) &&
                    ::symlink("mine", folder + "/out.skin") == 0;
         },
         {"pack", "good/skin.json", "out.skin"}, 0, 0, "",
         [](const QByteArray& folder) {
             EXPECT_EQ(readFile(QString::fromLocal8Bit(folder + "/mine")), storedSkinFile());
             EXPECT_TRUE(S_ISLNK(fileStat(folder + "/out.skin").mode)) << "the link stays a link";
         }},
        {"dump over a link in its folder",
         [](const QByteArray& folder) {
             return madeFile("victim", "victim's")(folder) && ::mkdir(folder + "/out", 0700) == 0 &&
                    ::symlink("../victim", folder + "/out/b-studio.bmp") == 0;
         },
         {"dump", "Skin1.skin", "out"}, 1, 0, "out/b-studio.bmp: a symbolic link;",
         [](const QByteArray& folder) {
             EXPECT_EQ(readFile(QString::fromLocal8Bit(folder + "/victim")), "victim's");
             EXPECT_EQ(QDir(QString::fromLocal8Bit(folder + "/out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                       QStringList{"b-studio.bmp"});
         }},
        {"pack over a link in a loop",
         [](const QByteArray& folder) {
             return ::symlink("loop-b", folder + "/out.skin") == 0 && ::symlink("out.skin", folder + "/loop-b") == 0;
         },
         {"pack", "good/skin.json", "out.skin"}, 1, 0, "out.skin: a symbolic link in a loop; not replaced",
         nothingNew({"loop-b", "out.skin"})},
        // Names are bytes, used as given and shown escaped.
        {"check of a name that is not UTF-8", madeFile("in\xff.skin", storedSkinFile()), {"check", "in\xff.skin"}, 0, 0,
         "", nullptr},
        // A stray byte, a surrogate in UTF-8 form, a character of four bytes, a sequence cut short.
        {"pack to a name that is not UTF-8", nullptr,
         {"pack", "good/skin.json", "out\xff\xed\xa0\x80\xf0\x9f\x98\x80\xe2\x82.skin"}, 0, 0, "",
         [](const QByteArray& folder) {
             const QByteArrayList names = bytesNamesIn(folder);
             EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const QByteArray& n) { return n.startsWith("out"); }), 1)
                 << "and under no other";
             EXPECT_EQ(fileStat(folder + "/out\xff\xed\xa0\x80\xf0\x9f\x98\x80\xe2\x82.skin").links, 1u)
                 << "written under the very name given";
         }},
        {"a missing name that is not UTF-8, shown", nullptr, {"check", "no\xff\xc3\xa9.skin"}, 1, 0,
         QString::fromUtf8("no\\xFF\xc3\xa9.skin: No such file or directory"), nullptr},
        // The longest file name an image may have is one that dump can write and pack read.
        {"an image name of 255 bytes",
         [](const QByteArray& folder) {
             return madeFile("long.skin", storedSkinWithImageNames({{0, skinctl::Text(251, u'a') + u".bmp"}}))(folder);
         },
         {"dump", "long.skin", "out"}, 0, 0, "",
         [](const QByteArray& folder) {
             EXPECT_EQ(fileStat(folder + "/out/" + QByteArray(251, 'a') + ".bmp").links, 1u);
             EXPECT_EQ(runIn(folder, {"check", "long.skin"}).status, 0);
             const Spawned pack = runIn(folder, {"pack", "out/skin.json", "back.skin"});
             EXPECT_EQ(pack.status, 0) << pack.err.toStdString();
             EXPECT_EQ(readFile(QString::fromLocal8Bit(folder + "/back.skin")),
                       readFile(QString::fromLocal8Bit(folder + "/long.skin")));
         }},
        // What dump writes, pack reads: a text that grows sixfold as JSON is refused.
        {"dump of a description larger than pack reads",
         [](const QByteArray& folder) {
             skinctl::SkinModel skin = storedSkin();
             for (auto& p : skin.settings)
                 if (p.name == "m_bstrAuthor") p.value = skinctl::Text(3'000'000, u'\x01');
             return madeFile("wordy.skin", streamOf(skin))(folder);
         },
         {"dump", "wordy.skin", "out"}, 1, 0,
         "bytes, more than the 16 MiB a description may hold; nothing written", nothingNew({"wordy.skin"})},
        // What a replaced file keeps, and which it may not replace.
        {"pack over a read-only file", madeFile("out.skin", "old", 0444), {"pack", "good/skin.json", "out.skin"}, 1,
         0, "out.skin: a read-only file (mode 0444); not replaced", unchanged("out.skin", "old")},
        {"pack over a file with another hard link",
         [=](const QByteArray& folder) {
             return madeFile("out.skin", "old")(folder) && ::link(folder + "/out.skin", folder + "/other") == 0;
         },
         {"pack", "good/skin.json", "out.skin"}, 1, 0, "out.skin: a file with 1 other hard link(s)",
         unchanged("other", "old")},
        {"pack over a file of another owner, group and mode",
         [=](const QByteArray& folder) {
             return isRoot() && madeFile("out.skin", "old", 04640)(folder) && ::chown(folder + "/out.skin", 4242, 4343) == 0 &&
                    ::chmod(folder + "/out.skin", 04640) == 0;
         },
         {"pack", "good/skin.json", "out.skin"}, 0, 0, "",
         [](const QByteArray& folder) {
             const FileStat s = fileStat(folder + "/out.skin");
             EXPECT_EQ(s.mode & 07777, 04640u);
             EXPECT_EQ(s.uid, 4242u);
             EXPECT_EQ(s.gid, 4343u);
             EXPECT_GT(QFileInfo(QString::fromLocal8Bit(folder + "/out.skin")).size(), 1000);
         }},
    };
    return faults;
}

TEST(SkintoolFileFaults, LoseNoFileAndLeaveNothingBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int row = 0;
    for (const FileFault& f : fileFaults()) {
        SCOPED_TRACE(f.what);
        const QByteArray folder = QFile::encodeName(dir.filePath(QString("row%1").arg(++row)));
        ASSERT_EQ(::mkdir(folder, 0755), 0);
        writeFile(QString::fromLocal8Bit(folder + "/Skin1.skin"), storedSkinFile());
        ASSERT_EQ(runIn(folder, {"dump", "Skin1.skin", "good"}).status, 0);
        if (f.make && !f.make(folder)) {
            std::printf("row \"%s\" skipped: cannot be set up here (%s)\n", f.what, std::strerror(errno));
            continue;
        }
        std::function<void(pid_t)> during;
        if (f.signal) during = [&](pid_t pid) { ::kill(pid, f.signal); };
        else if (f.during) during = [&](pid_t) { f.during(folder); };
        const Spawned run = runIn(folder, f.command, during, f.stagedIn);
        ASSERT_TRUE(run.ended) << "did not end within a minute";
        if (during) EXPECT_TRUE(run.interrupted) << "ended before it staged a file";
        if (f.signal) {
            EXPECT_EQ(run.signal, f.signal) << "status " << run.status << ": " << run.err.toStdString();
        } else {
            EXPECT_EQ(run.signal, 0);
            EXPECT_EQ(run.status, f.status) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(f.message)) << run.err.toStdString();
            if (f.status != 0) expectOneSafeLine(run.err);
        }
        if (f.expect) f.expect(folder);
        // By bytes: QDir cannot name every file a row makes.
        ::nftw(folder, [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
               FTW_DEPTH | FTW_PHYS);
    }
}

} // namespace
