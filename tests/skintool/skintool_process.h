// Runs skintool as its users do, and the files its tests hand it.
#pragma once

#include "stored_skin_bytes.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/resource.h>

struct Outcome {
    int status = -1; // -1: it crashed or did not end in time
    QString out, err;
};

// The address space a run may take unless a test gives less.
inline constexpr rlim_t defaultAddressSpace = rlim_t(3) << 30;

// A run that has not ended after `seconds` is killed: a hang fails the test instead of
// stalling it.
inline Outcome skintool(const QStringList& arguments, int seconds = 60,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                        rlim_t addressSpace = defaultAddressSpace)
{
    QProcess process;
    process.setProcessEnvironment(environment);
#if !defined(__SANITIZE_ADDRESS__)
    // An unbounded read would take the machine's memory before the timeout; with this
    // limit it fails at once. (The address sanitizer reserves far more address space, so
    // its builds run without.)
    process.setChildProcessModifier([addressSpace] {
        const rlimit cap{addressSpace, addressSpace};
        setrlimit(RLIMIT_AS, &cap);
    });
#else
    (void)addressSpace;
#endif
    process.start(SKINTOOL_PATH, arguments);
    if (!process.waitForFinished(seconds * 1000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

inline QByteArray storedSkinFile()
{
    const auto bytes = storedSkinBytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What skintool prints of a name must stay one line that nothing can cut short, turn
// around or split.
inline void expectOneSafeLine(const QString& err)
{
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.endsWith('\n')) << err.toStdString();
    for (const QChar c : err.chopped(err.endsWith('\n') ? 1 : 0))
        EXPECT_FALSE(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c.isSurrogate())
            << "raw U+" << std::hex << unsigned(c.unicode()) << " in " << err.toStdString();
}
