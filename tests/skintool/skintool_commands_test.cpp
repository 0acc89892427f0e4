// skintool as its users run it: exit codes, messages, and dump and pack as inverses.
#include "skintool_process.h"
#include "stored_skin_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Runs skintool commands on files in a temporary folder and checks the exit status, the error text
// and what was written. Each test begins with the stored skin saved as Skin1.skin, and most go on
// to make variants of it: changed bytes, an altered model written out again, or an edited copy of
// the JSON that dump produced. Status 0 means success, 1 a file that was refused or could not be
// read, and 2 a wrong command line. Where a command must fail, the tests also check that it left
// no output behind.
class Skintool : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // An empty stored skin would make the later comparisons worthless. A fatal failure here
        // keeps the test body from running.
        ASSERT_FALSE(storedSkinFile().isEmpty());
        writeFile(path("Skin1.skin"), storedSkinFile());
    }
    // Only joins the name to the folder, so nested names such as unpacked/skin.json work, but
    // nothing is created.
    QString path(const QString& name) const { return dir.filePath(name); }

    // Deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(Skintool, HelpAndUsageErrors)
{
    const Outcome help = skintool({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"check FILE", "dump FILE DIR", "pack DESCRIPTION OUT"})
        EXPECT_TRUE(help.out.contains(command)) << command;

    // Covers a missing and an unknown command, too few and too many operands, an option without
    // its value and an unknown option. The files a and b do not exist, so status 2 also shows that
    // the command line is judged before any file is.
    const QStringList wrong[] = {{}, {"frobnicate"}, {"check"}, {"check", "a", "b"}, {"dump", "a"},
                                 {"pack", "a"}, {"pack", "a", "b", "--images"}, {"pack", "a", "b", "--quiet"}};
    for (const QStringList& arguments : wrong) {
        const Outcome run = skintool(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("skintool")) << arguments.join(' ').toStdString();
    }
}

TEST_F(Skintool, CheckAcceptsTheStoredSkin)
{
    const Outcome run = skintool({"check", path("Skin1.skin")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(Skintool, CheckRejectsDamagedFilesWithTheReadersOffset)
{
    const QByteArray good = storedSkinFile();
    QByteArray flipped = good;
    // Flipping all eight bits guarantees a different byte, whatever the first one was.
    flipped[0] = char(flipped[0] ^ 0xff);
    // Besides missing and altered data, the reader must refuse a byte left over after the end, so
    // a skin has to fill its file exactly.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"empty", QByteArray()},
        {"cut in the middle", good.left(good.size() / 2)},
        {"one byte short", good.chopped(1)},
        {"a byte too many", good + '\0'},
        {"first byte flipped", flipped},
    };
    for (const auto& [what, bytes] : damaged) {
        writeFile(path("bad.skin"), bytes);
        const Outcome run = skintool({"check", path("bad.skin")});
        EXPECT_EQ(run.status, 1) << what;
        // Matched only up to the number, because the offset differs from case to case.
        EXPECT_TRUE(run.err.contains("bad.skin: invalid at byte ")) << what << ": " << run.err.toStdString();
    }
    // A file that does not exist gives the same status as a damaged one; here the message only has
    // to name it.
    const Outcome missing = skintool({"check", path("absent.skin")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("absent.skin")) << missing.err.toStdString();
}

TEST_F(Skintool, PackOfADumpGivesBackTheSameBytes)
{
    const Outcome dump = skintool({"dump", path("Skin1.skin"), path("unpacked")});
    ASSERT_EQ(dump.status, 0) << dump.err.toStdString();
    const QStringList files = QDir(path("unpacked")).entryList(QDir::Files, QDir::Name);
    // The listing is sorted by name, so the comparison is exact: seven images and the description,
    // with no extra file.
    EXPECT_EQ(files, (QStringList{"b-studio.bmp", "checkboxes.tga", "radiobuttons.tga", "skin.json", "slider-h-a.bmp",
                                  "slider-h.bmp", "slider-v-a.bmp", "slider-v.bmp"}));

    // Images beside the description, and images from another folder.
    const Outcome beside = skintool({"pack", path("unpacked/skin.json"), path("beside.skin")});
    ASSERT_EQ(beside.status, 0) << beside.err.toStdString();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of both files on a
    // failure.
    EXPECT_TRUE(readFile(path("beside.skin")) == storedSkinFile());

    QDir().mkpath(path("elsewhere"));
    // Only the description is copied, so pack can find the images solely through --images. The
    // folder has to be made first, since QFile::copy does not create it.
    QFile::copy(path("unpacked/skin.json"), path("elsewhere/skin.json"));
    const Outcome elsewhere = skintool({"pack", path("elsewhere/skin.json"), path("elsewhere.skin"), "--images", path("unpacked")});
    ASSERT_EQ(elsewhere.status, 0) << elsewhere.err.toStdString();
    EXPECT_TRUE(readFile(path("elsewhere.skin")) == storedSkinFile());
}

// The stored skin leaves fonts, actions and odd alignments empty; dump and pack must
// carry those values through unchanged as well.
TEST_F(Skintool, PackOfADumpKeepsValuesTheStoredSkinLeavesEmpty)
{
    using namespace skinctl;
    // Starts from the stored model and fills in what it leaves empty. The author's text mixes
    // quotes, a backslash, control characters and a character outside the basic plane, which JSON
    // must escape or encode and give back unchanged.
    SkinModel skin = storedSkin();
    ASSERT_GE(skin.elements.size(), 2u);
    auto& form = skin.elements[0];
    // Replaces a property's value by name. A name the group does not hold changes nothing, so
    // names have to match the model's exactly.
    auto set = [](Group& group, std::string_view name, Value value) {
        for (auto& p : group)
            if (p.name == name) p.value = std::move(value);
    };
    set(skin.settings, "m_bstrAuthor", Text(u"\u0627\u0644\u0632\u0647\u0644\u0648\u0641\u064a\u0629 \"quoted\"\n\u0001\t\\\U0001F600"));
    set(form.own, "m_LogFont", Font{u"Amiri", -13, 700, 1, 0, 1, 178});
    set(form.events, "m_OnActivate", Action{2, u"argument"});
    set(form.events, "m_OnRestore", Action{7, u""});
    // A copy of the picture set is changed and then put back through set, like the other
    // properties.
    PictureSet menu = *form.pictures("m_MenuBar");
    menu.texts[0].align = 0x23;                                  // bits with no name
    menu.texts[1] = TextStyle{false, Colour::rgb(1, 2, 3), 0, 0, {}}; // absent, yet not blank
    menu.texts[2].effect = 2;                                    // an effect in black
    set(form.own, "m_MenuBar", menu);
    set(skin.elements[1].common, "m_bstrTooltip", Text(u"tip"));
    const auto bytes = writeSkin(skin);
    // The altered skin is read back before the tool sees it, so that a later failure points at
    // dump or pack and not at a model the reader refuses.
    const auto reread = readSkin(bytes);
    ASSERT_TRUE(reread.ok()) << reread.error().message;
    writeFile(path("varied.skin"), QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));

    ASSERT_EQ(skintool({"dump", path("varied.skin"), path("varied")}).status, 0);
    const Outcome pack = skintool({"pack", path("varied/skin.json"), path("repacked.skin")});
    ASSERT_EQ(pack.status, 0) << pack.err.toStdString();
    // The reference is the altered file as written above, not the stored skin.
    EXPECT_TRUE(readFile(path("repacked.skin")) == readFile(path("varied.skin")));
}

// Replaces (or, with no value, removes) the value at a path of keys and array indexes;
// an index one past the end appends.
QJsonValue edited(const QJsonValue& at, QStringList path, const std::optional<QJsonValue>& value)
{
    // Takes the first step off the path and hands the rest down, so the path must not be empty.
    // With settings/m_nHue, the first call descends into settings, and the second finds the path
    // used up after m_nHue and makes the change there.
    const QString key = path.takeFirst();
    if (at.isArray()) {
        // Works on a copy. Each level puts the changed child into its own copy and returns it, so
        // the description passed in stays intact for the next case.
        QJsonArray a = at.toArray();
        // toInt gives 0 for text that is not a number, so a mistyped step inside an array would
        // edit its first entry.
        const int i = key.toInt();
        if (path.isEmpty()) {
            if (!value) a.removeAt(i);
            else if (i == a.size()) a.append(*value);
            else a.replace(i, *value);
        } else {
            a.replace(i, edited(a.at(i), path, value));
        }
        return a;
    }
    QJsonObject o = at.toObject();
    if (path.isEmpty()) {
        // insert replaces a key that exists and adds one that does not, which is how the cases
        // bring in unknown keys such as m_bogus.
        if (value) o.insert(key, *value);
        else o.remove(key);
    } else {
        // A missing key yields an undefined value, which toObject turns into an empty object, so
        // absent levels on the path are created on the way.
        o.insert(key, edited(o.value(key), path, value));
    }
    return o;
}

TEST_F(Skintool, PackRejectsAMalformedDescriptionNamingWhere)
{
    ASSERT_EQ(skintool({"dump", path("Skin1.skin"), path("unpacked")}).status, 0);
    const QJsonValue good = QJsonDocument::fromJson(readFile(path("unpacked/skin.json"))).object();
    ASSERT_TRUE(good.isObject());

    // An empty optional removes the entry, while a null QJsonValue writes a JSON null in its
    // place; the cases use both.
    struct Case { const char* path; std::optional<QJsonValue> value; const char* message; };
    // Rectangles are given as left, top, right, bottom. [3, 0, 370, 29] ends one pixel past an
    // image 369 wide, and [9, 0, 4, 5] is inverted because its right edge, 4, lies before its
    // left, 9.
    const Case cases[] = {
        {"settings/m_nHue", QJsonValue("zero"), "settings.m_nHue: expected a 32-bit integer"},
        {"settings/m_nHue", QJsonValue(1.5), "settings.m_nHue: expected a 32-bit integer"},
        {"settings/m_bApplyColors", std::nullopt, "settings.m_bApplyColors: missing"},
        {"settings/m_BackColor", QJsonValue("AE 72"), "settings.m_BackColor: expected three hex bytes"},
        {"settings/m_bogus", QJsonValue(0), "settings.m_bogus: not a property of the skin settings"},
        {"images/0", QJsonValue("../slider-h.bmp"), R"(images[0]: "../slider-h.bmp" is not a plain file name)"},
        {"images/0", QJsonValue("slider-h.png"), R"(images[0]: "slider-h.png" does not end in .bmp or .tga)"},
        {"images/7", QJsonValue("SLIDER-H.BMP"), R"(images[7]: "SLIDER-H.BMP" names the same file as images[)"},
        {"images/7", QJsonValue("absent.bmp"), "images[7]: "},
        {"images/6", QJsonValue("slider-h.bmp"), "images[6]: \"slider-h.bmp\" is listed twice"},
        {"elements/0/kind", QJsonValue("dialog"), "elements[0].kind: \"dialog\" is not a kind of element"},
        {"elements/0/own/m_ActiveFrame/pictures/2/rect", QJsonArray{3, 0, 155},
         "elements[0].own.m_ActiveFrame.pictures[2].rect: expected 4 items, found 3"},
        {"elements/0/own/m_ActiveFrame/pictures/2/rect", QJsonArray{3, 0, 370, 29},
         "elements[0].own.m_ActiveFrame.pictures[2].rect: lies outside the 369 x 255 image"},
        {"elements/0/own/m_ActiveFrame/pictures/3", std::nullopt,
         "elements[0].own.m_ActiveFrame.pictures: expected 4 items, found 3"},
        {"elements/0/children/0/common/m_rcVisual", QJsonValue::Null, "elements[0].children[0].common.m_rcVisual: expected an array"},
        {"elements/1/own/m_Normal/picture/image", QJsonValue("absent.bmp"),
         "elements[1].own.m_Normal.picture.image: \"absent.bmp\" is not in the images"},
        {"elements/1/own/m_Normal/picture/fixed", QJsonArray{40, 0, 40, 0}, "elements[1].own.m_Normal.picture.fixed: wider than the rectangle"},
        {"elements/1/own/m_Normal/text/colour", QJsonValue("#12345"), "elements[1].own.m_Normal.text.colour: expected a colour"},
        {"elements/1/own/m_Normal/text/align", QJsonArray{"left", "right"}, "elements[1].own.m_Normal.text.align[1]: a second alignment"},
        {"elements/2/events", QJsonObject{}, "elements[2].events: a toggle element has no events"},
        {"elements/3/own/m_Normal/texts", QJsonArray{}, "elements[3].own.m_Normal.texts: unknown key"},
        {"root", std::nullopt, "root: missing"},
        // Geometry nothing could draw.
        {"elements/0/own/m_szPreview", QJsonArray{100000, 100000},
         "elements[0].own.m_szPreview: size 100000 x 100000 outside 1 to 4096 a side"},
        {"elements/0/own/m_szPreview", QJsonArray{-5, -5}, "elements[0].own.m_szPreview: size -5 x -5 outside 1 to 4096"},
        {"elements/0/common/m_Anchors", QJsonArray{0, 0, 100, 250},
         "elements[0].common.m_Anchors: rectangle [0, 0, 100, 250] has an edge outside 0 to 100"},
        {"elements/0/children/0/common/m_rcVisual", QJsonArray{9, 0, 4, 5},
         "elements[0].children[0].common.m_rcVisual: rectangle [9, 0, 4, 5] is inverted"},
        // A key from the description is shown escaped.
        {"settings/m\nbad\u202e", QJsonValue(0), R"(settings.m\nbad\u202e: not a property of the skin settings)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The path is split at each slash, so a key may contain a newline or a direction mark but
        // not a slash.
        const QJsonValue broken = edited(good, QString(c.path).split('/'), c.value);
        // Written beside the dumped images, so that their names still resolve and the fault made
        // by the case is the one pack meets.
        writeFile(path("unpacked/broken.json"), QJsonDocument(broken.toObject()).toJson());
        // Removed first, so that the existence check below speaks for this run alone.
        QFile::remove(path("broken.skin"));
        const Outcome run = skintool({"pack", path("unpacked/broken.json"), path("broken.skin")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        expectOneSafeLine(run.err);
        EXPECT_FALSE(QFile::exists(path("broken.skin"))) << "no output from a failed pack";
    }

    // Faults of the text itself, which no edit of the parsed value can make.
    const QByteArray text = readFile(path("unpacked/skin.json"));
    // The replacements below would change nothing if this text were missing, and the description
    // would still be valid.
    ASSERT_TRUE(text.contains("\"m_nHue\": 0,"));
    const std::pair<QByteArray, const char*> texts[] = {
        {"{\"settings\": ", "broken.json: not JSON: "},
        {"{\n  \"settings\": {\n    \"m_nHue\": 0,,\n", "not JSON: unterminated object at line 3, column 18"},
        {QByteArray(text).replace("\"m_nHue\": 0,", "\"m_nHue\": 0, \"m_nHue\": 77,"), "settings.m_nHue: given twice"},
        {QByteArray(text).replace("\"m_nHue\": 0,", "\"m_nHue\": 0, \"m_n\\u0048ue\": 77,"), "settings.m_nHue: given twice"},
        {QByteArray(text).replace("\"kind\": \"button\",", "\"kind\": \"button\", \"kind\": \"button\","),
         "elements[0].children[2].kind: given twice"},
    };
    for (const auto& [broken, message] : texts) {
        SCOPED_TRACE(message);
        writeFile(path("unpacked/broken.json"), broken);
        const Outcome run = skintool({"pack", path("unpacked/broken.json"), path("broken.skin")});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(message)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("broken.skin"))) << "no output from a failed pack";
    }
}

// A stream may name an image anything; the names become file names. dump must not write
// outside its folder, over another of its files, or one name for two images, and check
// refuses the same streams, so that what check passes dump can write. A refused dump
// writes nothing and says why in one line that shows the name escaped.
TEST_F(Skintool, CheckAndDumpRefuseImageNamesThatAreNoFileNamesOfTheirOwn)
{
    // The cases rename the images at indexes 0 and 1, so both must exist.
    ASSERT_GE(storedSkin().images.size(), 2u);
    using Renames = std::vector<std::pair<std::size_t, skinctl::Text>>;
    // Indexes count from 0 but messages from 1, so index 0 is reported as image 1. The long name
    // has 300 + 4 = 304 characters, over the limit of 255. The name with a NUL passes its length,
    // 6 + 1 + 6 = 13, because a plain pointer would be read only up to the NUL.
    const std::pair<Renames, QString> cases[] = {
        {{{0, u"../escaped.bmp"}}, R"(image 1 name "../escaped.bmp" is not a plain file name)"},
        {{{0, u"skin.json"}}, "does not end in .bmp or .tga"},
        {{{0, u"slider-h"}}, "does not end in .bmp or .tga"},
        {{{0, u"slider-h.bmp "}}, "does not end in .bmp or .tga"},
        {{{0, skinctl::Text(300, u'a') + u".bmp"}}, "is longer than the 255 bytes a file name may take"},
        {{{0, u""}}, "empty name"}, // refused by the reader itself
        {{{0, u"Same.bmp"}, {1, u"SAME.bmp"}}, R"(image 2 name "SAME.bmp" names the same file as image 1 "Same.bmp")"},
        // Lone surrogates: U+D800 and U+D801, or U+FFFD and U+D800, would become one file.
        {{{0, u"a\xD800.bmp"}, {1, u"a\xD801.bmp"}}, R"(image 1 name "a\ud800.bmp" is not valid UTF-16)"},
        {{{0, u"\uFFFD.bmp"}, {1, u"\xD800.bmp"}}, R"(image 2 name "\ud800.bmp" is not valid UTF-16)"},
        // Shown escaped: NUL, a newline, a right-to-left override.
        {{{0, skinctl::Text(u"slider\0-h.bmp", 13)}}, R"("slider\u0000-h.bmp" is not a plain file name)"},
        {{{0, u"two\nlines/x.bmp"}}, R"("two\nlines/x.bmp" is not a plain file name)"},
        {{{0, u"\u202Epmb.evil/x.bmp"}}, R"("\u202epmb.evil/x.bmp" is not a plain file name)"},
    };
    for (const auto& [renames, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        writeFile(path("odd.skin"), storedSkinWithImageNames(renames));
        // Cleared for each case, so that a folder found after the dump can only come from that
        // dump.
        QDir(path("out")).removeRecursively();

        // Neither folder of the target exists. From out/inner, ../escaped.bmp would land in out,
        // which the check that out is absent catches as well.
        const Outcome dump = skintool({"dump", path("odd.skin"), path("out/inner")});
        EXPECT_EQ(dump.status, 1);
        EXPECT_TRUE(dump.err.contains(message)) << dump.err.toStdString();
        // The file is to be named once, so a message passed up through several layers must not
        // repeat it.
        EXPECT_EQ(dump.err.count("odd.skin"), 1) << dump.err.toStdString();
        expectOneSafeLine(dump.err);
        EXPECT_FALSE(QFile::exists(path("escaped.bmp")));
        EXPECT_FALSE(QFileInfo::exists(path("out"))) << "nothing written, not even the folder";

        const Outcome check = skintool({"check", path("odd.skin")});
        EXPECT_EQ(check.status, 1);
        EXPECT_TRUE(check.err.contains(message)) << check.err.toStdString();
    }
}

} // namespace
