// skintool's command line as users of GNU tools expect it: --help, --version and help,
// one-line usage errors with a pointer to --help, "--opt=value" and "--opt value",
// options after operands, "--", and no toolkit chatter on standard error.
#include "skintool_process.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString tryHelp = "Try 'skintool --help' for more information.\n";

class SkintoolCommandLine : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeFile(skin, storedSkinFile());
    }
    QTemporaryDir dir;
    const QString skin = dir.filePath("Skin1.skin");
    const QString png = dir.filePath("out.png");
};

TEST_F(SkintoolCommandLine, AnswersAsGnuToolsDo)
{
    struct Case {
        QStringList arguments;
        int status;
        QString out; // what standard output contains
        QString err; // standard error exactly
    };
    const QString version = QStringLiteral("skintool (zahlawiya) " SKINTOOL_VERSION "\n");
    const Case cases[] = {
        {{"--version"}, 0, version, ""},
        {{"check", "--version"}, 0, version, ""},
        {{"--help"}, 0, "Usage: skintool COMMAND [OPTION]... OPERAND...\n", ""},
        {{"help"}, 0, "Usage: skintool COMMAND [OPTION]... OPERAND...\n", ""},
        {{"-h"}, 0, "  render FILE OUT.png ", ""},
        {{"help", "pack"}, 0, "Usage: skintool pack [--images DIR] DESCRIPTION OUT\n", ""},
        {{"pack", "--help"}, 0, "Usage: skintool pack [--images DIR] DESCRIPTION OUT\n", ""},
        {{"render", "a", "-h"}, 0, "Usage: skintool render [--size WxH] FILE OUT.png\n", ""},
        {{"check", "--he"}, 0, "Usage: skintool check FILE\n", ""}, // a unique prefix
        // Usage errors: one line saying what is wrong, then the pointer to --help.
        {{}, 2, "", "skintool: missing command\n" + tryHelp},
        {{"check"}, 2, "", "skintool: missing operand\n" + tryHelp},
        {{"check", "a", "extra"}, 2, "", "skintool: extra operand 'extra'\n" + tryHelp},
        {{"check", "--bogus", "a"}, 2, "", "skintool: unrecognized option '--bogus'\n" + tryHelp},
        {{"check", "--bogus=1", "a"}, 2, "", "skintool: unrecognized option '--bogus=1'\n" + tryHelp},
        {{"check", "-x", "a"}, 2, "", "skintool: invalid option -- 'x'\n" + tryHelp},
        {{"dump", "a"}, 2, "", "skintool: missing DIR operand after 'a'\n" + tryHelp},
        {{"frobnicate"}, 2, "", "skintool: unknown command 'frobnicate'\n" + tryHelp},
        {{"help", "frobnicate"}, 2, "", "skintool: unknown command 'frobnicate'\n" + tryHelp},
        {{"help", "check", "dump"}, 2, "", "skintool: extra operand 'dump'\n" + tryHelp},
        {{"check", "--help=yes"}, 2, "", "skintool: option '--help' doesn't allow an argument\n" + tryHelp},
        {{"render", "a", "b", "--size"}, 2, "", "skintool: option '--size' requires an argument\n" + tryHelp},
        {{"check", "--size", "2x2", "a"}, 2, "", "skintool: option '--size' is not an option of check\n" + tryHelp},
        {{"render", "a", "b", "--size=0x2"}, 2, "",
         "skintool: render: invalid --size \"0x2\": wants WIDTHxHEIGHT in pixels, each 1 to 8192\n" + tryHelp},
        // An error before --help is told; --help before an error answers.
        {{"check", "--bogus", "--help"}, 2, "", "skintool: unrecognized option '--bogus'\n" + tryHelp},
        {{"check", "--help", "--bogus"}, 0, "Usage: skintool check FILE\n", ""},
        // Runs: "--" ends the options, anywhere; Qt's own options are operands like any.
        {{"check", "--", skin}, 0, "", ""},
        {{"--", "check", skin}, 0, "", ""},
        {{"check", skin, "--"}, 0, "", ""},
        {{"check", "-platform", "xcb"}, 2, "", "skintool: invalid option -- 'p'\n" + tryHelp},
        {{"render", "--size=20x20", skin, png}, 0, "", ""},
        {{"render", skin, png, "--si", "20x20"}, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(("skintool " + c.arguments.join(' ')).toStdString());
        QFile::remove(png);
        const Outcome run = skintool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
        if (c.out.isEmpty()) EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(run.err, c.err);
        if (c.arguments.value(0) == "render" && c.status == 0 && c.out.isEmpty()) EXPECT_EQ(QImage(png).size(), QSize(20, 20));
    }

    // After "--", what looks like an option is a file name.
    const Outcome dashed = skintool({"check", "--", "--bogus"});
    EXPECT_EQ(dashed.status, 1);
    EXPECT_TRUE(dashed.err.contains("--bogus: ")) << dashed.err.toStdString();
}

// Every help and the version fit a terminal 80 columns wide.
TEST_F(SkintoolCommandLine, HelpFitsIn80Columns)
{
    for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"--version"}, QStringList{"help", "check"},
                                         QStringList{"help", "dump"}, QStringList{"help", "pack"},
                                         QStringList{"help", "render"}}) {
        const Outcome run = skintool(arguments);
        ASSERT_EQ(run.status, 0);
        for (const QString& line : run.out.split('\n'))
            EXPECT_LE(line.size(), 80) << arguments.join(' ').toStdString() << ": " << line.toStdString();
    }
}

} // namespace
