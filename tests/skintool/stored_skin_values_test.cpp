// The compiled skin the program embeds holds exactly the values the skin is made of.
#include "stored_skin_bytes.h"

#include "skinctl/core/layout.h"
#include "skinctl/core/schema.h"

#include <QResource>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace skinctl {
// Readable failures for the value types compared below.
void PrintTo(const Rect& r, std::ostream* os) { *os << '(' << r.left << ',' << r.top << ")-(" << r.right << ',' << r.bottom << ')'; }
// GoogleTest finds these printers by argument-dependent lookup, so they have to stay in the
// namespace of the types they print. Without them a failed EXPECT_EQ falls back to dumping raw
// bytes.
void PrintTo(const Edges& e, std::ostream* os) { *os << "edges " << e.left << ',' << e.top << ',' << e.right << ',' << e.bottom; }
// The int casts make each channel print as a number; a byte-sized value streamed as it is would
// come out as a character.
void PrintTo(const Colour& c, std::ostream* os) { *os << "rgb(" << int(c.red()) << ',' << int(c.green()) << ',' << int(c.blue()) << ')'; }
} // namespace skinctl

namespace {

using namespace skinctl;
using namespace std::string_literals;

// Alignment is a set of flags joined with |, and the tests compare the whole number, so an extra
// flag in the skin fails as surely as a missing one.
constexpr auto hv = align::hcenter | align::vcenter;
constexpr auto leftV = align::left | align::vcenter;
// The same 198 x 157 as Form's m_szPreview. The in198 column of formChildren holds places inside
// this window, so the two change together.
const Rect window198{0, 0, 198, 157};

// Goes from UTF-16 through QString to a narrow string, which is what SCOPED_TRACE and the messages
// can print.
std::string utf8(const Text& t) { return QString::fromStdU16String(t).toStdString(); }

// The property's value; a missing or mistyped property fails the test and gives T{}.
template <class T> T value(const Group& group, std::string_view name)
{
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so compile
    // only in functions returning void. The test therefore goes on after a failure here.
    const T* v = get<T>(group, name);
    EXPECT_NE(v, nullptr) << "no property " << name << " of that type";
    return v ? *v : T{};
}

// An element without m_Type records a failure and yields 0. As 0 is also a real type in the tables
// below, the returned number alone does not show that the property was missing.
std::int32_t typeOf(const Element& e) { return value<std::int32_t>(e.own, "m_Type"); }

// The reference points into the given model, so the model has to outlive it. That is why the tests
// keep the result of storedSkin() in a local variable instead of passing the temporary straight
// in.
const Element& element(const SkinModel& skin, std::u16string_view name)
{
    // Static because a reference to it is returned and must stay valid after the call. It has no
    // children and no properties, so a test that goes on with it reports further failures rather
    // than crashing on a null pointer.
    static const Element none;
    const Element* e = skin.element(name);
    EXPECT_NE(e, nullptr) << "no element " << QString::fromStdU16String(Text(name)).toStdString();
    return e ? *e : none;
}

// Works as element() does, one level down: the result refers into the element, or to a shared
// empty set after a recorded failure. Since that set has no slots, callers either assert the size
// before using [] or use at(), which throws on a missing slot and so fails the test.
const PictureSet& state(const Element& e, std::string_view name)
{
    static const PictureSet none;
    const PictureSet* s = e.pictures(name);
    EXPECT_NE(s, nullptr) << "no state " << name;
    return s ? *s : none;
}

TEST(StoredSkin, IsEmbeddedUncompressedSoItIsReadInPlace)
{
    const QResource resource(":/skin/Skin1.skin");
    ASSERT_TRUE(resource.isValid());
    // QResource::data() gives the bytes as they are stored. If the resource compiler compressed
    // the file, storedSkinBytes() would hand compressed data to readSkin.
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    const auto read = readSkin(storedSkinBytes());
    // GoogleTest evaluates the streamed message only when the check fails, so error() is not asked
    // for after a successful read.
    EXPECT_TRUE(read.ok()) << read.error().message << " at byte " << read.error().offset;
}

TEST(StoredSkin, SettingsInOrder)
{
    // The C++ type of each value counts as much as the value: properties hold a variant, and
    // variants of different alternatives are never equal. A plain 0 is therefore not the same as
    // Switch{false}, and a ByteTriple does not match a Colour with the same channels.
    const Group expected{
        {"m_bstrAuthor", Text()},
        {"m_bstrDescription", Text()},
        {"m_bstrApplication", Text(u"Standard Skin")},
        {"m_nHue", 0},
        {"m_BackColor", ByteTriple{{0xAE, 0x72, 0x60}}},
        {"m_ForeColor", ByteTriple{{0xFF, 0xF9, 0xEC}}},
        {"m_PanelColor", ByteTriple{{0x81, 0x53, 0x3F}}},
        {"m_PanelTextColor", ByteTriple{{0xFA, 0xF4, 0xE4}}},
        {"m_bApplyColors", Switch{false}},
        {"m_bSkinClientArea", Switch{true}},
    };
    const SkinModel skin = storedSkin();
    // ASSERT, so that a shorter list ends the test here instead of letting the loop index past its
    // end.
    ASSERT_EQ(skin.settings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(skin.settings[i].name, expected[i].name);
        EXPECT_TRUE(skin.settings[i].value == expected[i].value);
    }
}

TEST(StoredSkin, ImageTable)
{
    // The byte count is that of the image's bytes(), four for each pixel: 98 x 13 x 4 = 5096 for
    // slider-h.bmp, and 369 x 255 x 4 = 376380 for b-studio.bmp.
    struct Row { Text name; std::int32_t width, height; std::size_t bytes; };
    const Row expected[] = {
        {u"slider-h.bmp", 98, 13, 5096},      {u"slider-v.bmp", 13, 98, 5096},
        {u"b-studio.bmp", 369, 255, 376380},  {u"slider-v-a.bmp", 13, 98, 5096},
        {u"slider-h-a.bmp", 98, 13, 5096},    {u"checkboxes.tga", 51, 34, 6936},
        {u"radiobuttons.tga", 64, 32, 8192},
    };
    const SkinModel skin = storedSkin();
    ASSERT_EQ(skin.images.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(utf8(expected[i].name));
        EXPECT_EQ(skin.images[i].name, expected[i].name);
        EXPECT_EQ(skin.images[i].width, expected[i].width);
        EXPECT_EQ(skin.images[i].height, expected[i].height);
        EXPECT_EQ(skin.images[i].bytes().size(), expected[i].bytes);
    }
}

TEST(StoredSkin, ElementsInOrderWithKindTypeCaptionAndBlendMode)
{
    // An empty type or caption means that the row leaves that property unchecked, not that the
    // element must lack it. Asking value() for a property the element does not have would itself
    // fail the test.
    struct Row { Text name; Kind kind; std::optional<std::int32_t> type; std::optional<Text> caption; std::int32_t blend; };
    const Row expected[] = {
        {u"Form", Kind::Window, {}, u"Form Preview", 0},
        {u"Button", Kind::Button, 0, u"SkinButton", 0},
        {u"Radio Button", Kind::Toggle, 1, u"Radio Button", 1},
        {u"Check Box", Kind::Toggle, 0, u"CheckBox", 1},
        {u"Label", Kind::Static, 0, u"Label", 1},
        {u"HScrollBar", Kind::ScrollBar, 0, {}, 1},
        {u"VScrollBar", Kind::ScrollBar, 1, {}, 1},
        {u"Tab", Kind::Tab, {}, {}, 1},
        {u"Frame", Kind::Frame, {}, u"SkinFrame", 1},
        {u"MiscControls", Kind::Misc, {}, {}, 0},
    };
    const SkinModel skin = storedSkin();
    EXPECT_EQ(skin.rootName, u"");
    EXPECT_EQ(skin.rootTag, u"");
    ASSERT_EQ(skin.elements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Element& e = skin.elements[i];
        const Row& row = expected[i];
        SCOPED_TRACE(utf8(row.name));
        EXPECT_EQ(e.name(), row.name);
        EXPECT_EQ(e.kind, row.kind);
        if (row.type) {
            EXPECT_EQ(typeOf(e), *row.type);
        }
        if (row.caption) {
            EXPECT_EQ(value<Text>(e.own, "m_bstrCaption"), *row.caption);
        }
        EXPECT_EQ(value<std::int32_t>(e.common, "m_eBlendMode"), row.blend);
        EXPECT_EQ(value<std::int32_t>(e.common, "m_bVisible"), 1);
        // Form is row 0, so empty() has to be false there and true for the other rows.
        EXPECT_EQ(e.children.empty(), i != 0) << "only Form has children";
    }
}

TEST(StoredSkin, FormPreviewAndMargins)
{
    const SkinModel skin = storedSkin();
    const Element& form = element(skin, u"Form");
    EXPECT_EQ(value<Size>(form.own, "m_szPreview"), (Size{198, 157}));
    // Here a Rect carries four thicknesses, not two corners. They match the m_ActiveFrame pictures
    // checked further down: left 0 to 3 and right 366 to 369 are 3 wide, top 0 to 29 is 29 high,
    // and bottom 234 to 255 is 21 high.
    EXPECT_EQ(value<Rect>(form.own, "m_rcMargins"), (Rect{3, 29, 3, 21}));
    EXPECT_EQ(value<ByteTriple>(form.own, "m_BackColor"), ByteTriple{});
}

// One expected child of Form: what it is, which part of b-studio.bmp it shows and where it goes.
struct FormChild {
    Text name;
    Kind kind;
    std::int32_t type;
    Rect picture;
    Edges fixed;
    // Each side of the place is the parent's near edge, plus the anchor as a percentage of the
    // parent's size, plus the offset. For the third row in a window 198 wide, left is 198 - 16 =
    // 182 and right is 198 - 5 = 193, while the top, anchored at 0, is simply 7.
    Rect anchors, offsets, in198;
};

// The order is that of the skin, and
// TitleBarButtonsKeepTheirDistanceFromTheRightEdgeInAWiderWindow picks children by their index
// here, so a moved row has to be moved there too. A picture need not be the size of its place: the
// first is cut 43 wide and placed 148 wide.
const FormChild formChildren[] = {
    {u"SkinStatic Object", Kind::Static, 2, {100, 0, 143, 27}, {14, 0, 0, 0}, {0, 0, 100, 0}, {47, 0, -3, 27}, {47, 0, 195, 27}},
    {u"SkinStatic Object", Kind::Static, 0, {18, 234, 36, 255}, {}, {0, 100, 100, 100}, {36, -21, -3, 0}, {36, 136, 195, 157}},
    {u"SkinButton Object", Kind::Button, 1, {347, 8, 358, 19}, {}, {100, 0, 100, 0}, {-16, 7, -5, 18}, {182, 7, 193, 18}},
    {u"SkinStatic Object", Kind::Static, 0, {0, 50, 7, 84}, {}, {0, 0, 0, 0}, {0, 26, 3, 54}, {0, 26, 3, 54}},
    {u"SkinStatic Object", Kind::Static, 0, {366, 71, 369, 88}, {}, {100, 0, 100, 0}, {-3, 27, 0, 61}, {195, 27, 198, 61}},
    {u"SkinButton Object", Kind::Button, 4, {332, 8, 343, 19}, {}, {100, 0, 100, 0}, {-28, 7, -17, 18}, {170, 7, 181, 18}},
    {u"SkinButton Object", Kind::Button, 5, {316, 8, 327, 19}, {}, {100, 0, 100, 0}, {-40, 7, -29, 18}, {158, 7, 169, 18}},
    {u"SkinButton Object", Kind::Button, 7, {9, 7, 21, 19}, {}, {0, 0, 0, 0}, {9, 7, 21, 19}, {9, 7, 21, 19}},
    {u"SkinStatic Object", Kind::Static, 0, {35, 0, 102, 27}, {}, {0, 0, 0, 0}, {29, 0, 47, 27}, {29, 0, 47, 27}},
};

TEST(StoredSkin, FormChildrenPicturesAndPlaces)
{
    const SkinModel skin = storedSkin();
    const Element& form = element(skin, u"Form");
    ASSERT_EQ(form.children.size(), std::size(formChildren));
    for (std::size_t i = 0; i < std::size(formChildren); ++i) {
        const Element& child = form.children[i];
        const FormChild& row = formChildren[i];
        // Counted from 1, so "child 1" in a failure is index 0 of the table.
        SCOPED_TRACE("child " + std::to_string(i + 1));
        EXPECT_EQ(child.name(), row.name);
        EXPECT_EQ(child.kind, row.kind);
        EXPECT_EQ(typeOf(child), row.type);
        const PictureSet& normal = state(child, "m_Normal");
        // Guards the [0] below, also when state() has returned its empty set.
        ASSERT_EQ(normal.pictures.size(), 1u);
        EXPECT_EQ(normal.pictures[0].image, u"b-studio.bmp");
        EXPECT_EQ(normal.pictures[0].rect, row.picture);
        EXPECT_EQ(normal.pictures[0].fixed, row.fixed);
        EXPECT_EQ(value<Rect>(child.common, "m_Anchors"), row.anchors);
        EXPECT_EQ(value<Rect>(child.common, "m_Offset"), row.offsets);
        EXPECT_EQ(place(child, window198), row.in198);
        // The orb is the row with type 7, the only one in the table with that type.
        EXPECT_EQ(value<std::int32_t>(child.common, "m_eBlendMode"), row.type == 7 ? 1 : 0) << "only the orb blends";
        // The first child is the caption bar. Its single child, the title text, is checked in
        // TitleTextChildOfTheCaptionBar.
        EXPECT_EQ(child.children.size(), i == 0 ? 1u : 0u);
    }
}

TEST(StoredSkin, TitleBarButtonsHaveOnlyANormalPicture)
{
    const SkinModel skin = storedSkin();
    const Element& form = element(skin, u"Form");
    for (const Element& child : form.children) {
        // Which children are buttons, and how many, is settled by FormChildrenPicturesAndPlaces;
        // this loop only skips the others.
        if (child.kind != Kind::Button) continue;
        SCOPED_TRACE("m_Type " + std::to_string(typeOf(child)));
        EXPECT_FALSE(state(child, "m_Normal").texts.at(0).present);
        for (const char* empty : {"m_Focused", "m_Pressed", "m_Disabled", "m_Default", "m_Highlighted"}) {
            // The slot has to exist and hold an empty picture. A state without any slot makes
            // at(0) throw, which fails the test too.
            EXPECT_TRUE(state(child, empty).pictures.at(0).empty()) << empty;
            EXPECT_FALSE(state(child, empty).texts.at(0).present) << empty;
        }
    }
}

TEST(StoredSkin, TitleBarButtonsKeepTheirDistanceFromTheRightEdgeInAWiderWindow)
{
    const SkinModel skin = storedSkin();
    const Element& form = element(skin, u"Form");
    ASSERT_EQ(form.children.size(), std::size(formChildren));
    // 122 wider than window198 and equally high, so only sides anchored at 100 move, each by 122:
    // the first button goes from 182 to 304. The orb, anchored at 0, stays at 9, and the caption
    // bar stretches, its left side staying at 47 while its right goes from 195 to 317.
    const Rect wide{0, 0, 320, 157};
    // child is an index into form.children, not an m_Type.
    struct Row { std::size_t child; Rect in320; };
    const Row expected[] = {
        {2, {304, 7, 315, 18}}, {5, {292, 7, 303, 18}}, {6, {280, 7, 291, 18}}, {7, {9, 7, 21, 19}},
        {0, {47, 0, 317, 27}},  {1, {36, 136, 317, 157}},
    };
    for (const Row& row : expected)
        EXPECT_EQ(place(form.children[row.child], wide), row.in320) << "child " << row.child + 1;
}

TEST(StoredSkin, TitleTextChildOfTheCaptionBar)
{
    const SkinModel skin = storedSkin();
    const Element& form = element(skin, u"Form");
    ASSERT_FALSE(form.children.empty());
    ASSERT_EQ(form.children[0].children.size(), 1u);
    const Element& title = form.children[0].children[0];
    EXPECT_EQ(title.name(), u"SkinStatic Object");
    EXPECT_EQ(title.kind, Kind::Static);
    EXPECT_EQ(typeOf(title), -1000);
    const PictureSet& normal = state(title, "m_Normal");
    EXPECT_TRUE(normal.pictures.at(0).empty());
    EXPECT_TRUE(normal.texts.at(0).present);
    EXPECT_EQ(normal.texts.at(0).align, hv);
    EXPECT_EQ(value<Rect>(title.common, "m_Anchors"), (Rect{0, 0, 100, 0}));
    EXPECT_EQ(value<Rect>(title.common, "m_Offset"), (Rect{22, 6, -45, 19}));
    // A parent as large as the caption bar in window198 (195 - 47 = 148 wide) but at the origin:
    // left is 0 + 22 = 22 and right is 148 - 45 = 103.
    EXPECT_EQ(place(title, Rect{0, 0, 148, 27}), (Rect{22, 6, 103, 19}));
    // A nested element is placed by passing its parent's own place, so the parent's position
    // carries over: 47 + 22 = 69 and 195 - 45 = 150, the result above moved right by 47.
    EXPECT_EQ(place(title, place(form.children[0], window198)), (Rect{69, 6, 150, 19}));
}

TEST(StoredSkin, ButtonStates)
{
    // Shared by the four states that have a picture. The cut is 66 x 30, and the fixed edges (left
    // 7, top 7, right 8, bottom 6) leave a middle of 51 x 17.
    const Picture pill{u"b-studio.bmp", {36, 185, 102, 215}, {7, 7, 8, 6}};
    const Colour navy = Colour::rgb(0, 0, 80);
    // The text's values are, in order: present, colour, alignment, effect and effect colour. For a
    // state given as {} the remaining fields are compared with their defaults as well, not just
    // the absent flag.
    struct Row { const char* state; Picture picture; TextStyle text; };
    const Row expected[] = {
        {"m_Normal", pill, {true, Colour::rgb(248, 239, 211), hv, 0, {}}},
        {"m_Focused", pill, {true, Colour::rgb(248, 239, 211), hv, 3, navy}},
        {"m_Pressed", {}, {}},
        {"m_Disabled", pill, {true, Colour::rgb(192, 192, 192), hv, 0, {}}},
        {"m_Default", {}, {}},
        {"m_Highlighted", pill, {true, Colour::rgb(253, 248, 238), hv, 2, navy}},
    };
    const SkinModel skin = storedSkin();
    const Element& button = element(skin, u"Button");
    for (const Row& row : expected) {
        SCOPED_TRACE(row.state);
        const PictureSet& s = state(button, row.state);
        ASSERT_EQ(s.pictures.size(), 1u);
        ASSERT_EQ(s.texts.size(), 1u);
        // Compared as a whole, whereas the text goes field by field so that a failure shows which
        // one differs.
        EXPECT_TRUE(s.pictures[0] == row.picture);
        EXPECT_EQ(s.texts[0].present, row.text.present);
        EXPECT_EQ(s.texts[0].colour, row.text.colour);
        EXPECT_EQ(s.texts[0].align, row.text.align);
        EXPECT_EQ(s.texts[0].effect, row.text.effect);
        EXPECT_EQ(s.texts[0].effectColour, row.text.effectColour);
    }
}

TEST(StoredSkin, RadioButtonAndCheckBoxStates)
{
    // The two sheets are laid out differently, so one column can't be derived from the other.
    // Radio cuts start every 16 pixels, with the selected state in the upper row; check box cuts
    // start every 17, with the selected state in the lower row. The check box's m_Disabled reuses
    // the cut of m_GreyedNormal, while the radio button has a fourth column for it.
    struct Row { const char* state; Rect radio, check; };
    const Row expected[] = {
        {"m_Normal", {1, 17, 15, 31}, {1, 1, 15, 15}},
        {"m_Selected", {1, 1, 15, 15}, {1, 18, 15, 32}},
        {"m_GreyedNormal", {17, 17, 31, 31}, {18, 1, 32, 15}},
        {"m_GreyedSelected", {17, 1, 31, 15}, {18, 18, 32, 32}},
        {"m_HighlightedNormal", {33, 17, 47, 31}, {35, 1, 49, 15}},
        {"m_HighlightedSelected", {33, 1, 47, 15}, {35, 18, 49, 32}},
        {"m_Disabled", {49, 1, 63, 15}, {18, 1, 32, 15}},
    };
    const SkinModel skin = storedSkin();
    const Element& radio = element(skin, u"Radio Button");
    const Element& check = element(skin, u"Check Box");
    for (const Row& row : expected) {
        // Both tuples must have one type to share the braced list. They do because std::tuple's
        // deduction turns the image names, literals of different lengths, into plain pointers. The
        // elements go in by address, so they are not copied.
        for (const auto& [e, image, rect] : {std::tuple{&radio, u"radiobuttons.tga", row.radio},
                                             std::tuple{&check, u"checkboxes.tga", row.check}}) {
            SCOPED_TRACE(utf8(e->name()) + " " + row.state);
            const PictureSet& s = state(*e, row.state);
            ASSERT_EQ(s.pictures.size(), 1u);
            EXPECT_EQ(s.pictures[0].image, image);
            EXPECT_EQ(s.pictures[0].rect, rect);
            EXPECT_EQ(s.pictures[0].fixed, Edges{});
            ASSERT_EQ(s.texts.size(), 1u);
            EXPECT_TRUE(s.texts[0].present);
            EXPECT_EQ(s.texts[0].align, leftV);
            EXPECT_EQ(s.texts[0].colour, Colour::rgb(0, 0, 0));
        }
    }
}

// Every picture of the elements not covered above, as (element, property, index).
TEST(StoredSkin, PicturesOfTheFrameMenusScrollBarsTabFrameAndMiscControls)
{
    const Text studio = u"b-studio.bmp";
    // index is the slot within the property's picture set: a border:: name for the frame, a
    // scroll:: name for the scroll bars, a plain number elsewhere.
    struct Row { Text element; const char* property; std::size_t index; Picture picture; };
    // A row ending in {} is a check too: the slot has to exist and its picture must have no image
    // name, a default rectangle and default fixed edges.
    const Row expected[] = {
        {u"Form", "m_ActiveFrame", border::left, {studio, {0, 0, 3, 255}, {0, 54, 0, 24}}},
        {u"Form", "m_ActiveFrame", border::right, {studio, {366, 0, 369, 255}, {0, 64, 0, 18}}},
        {u"Form", "m_ActiveFrame", border::top, {studio, {3, 0, 155, 29}, {110, 0, 0, 0}}},
        {u"Form", "m_ActiveFrame", border::bottom, {studio, {3, 234, 363, 255}, {11, 0, 10, 0}}},
        {u"Form", "m_InactiveFrame", 0, {}}, {u"Form", "m_InactiveFrame", 1, {}},
        {u"Form", "m_InactiveFrame", 2, {}}, {u"Form", "m_InactiveFrame", 3, {}},
        {u"Form", "m_Background", 0, {studio, {129, 63, 138, 72}, {}}},
        {u"Form", "m_MenuBar", 0, {studio, {220, 29, 251, 50}, {}}},
        {u"Form", "m_MenuBar", 1, {studio, {146, 29, 182, 54}, {}}},
        {u"Form", "m_PopupMenu", 0, {studio, {7, 52, 116, 65}, {5, 0, 5, 0}}},
        {u"HScrollBar", "m_Normal", scroll::lessArrow, {u"slider-h.bmp", {0, 0, 16, 13}, {2, 0, 2, 0}}},
        {u"HScrollBar", "m_Normal", scroll::moreArrow, {u"slider-h.bmp", {82, 0, 98, 13}, {2, 0, 2, 0}}},
        {u"HScrollBar", "m_Normal", scroll::track, {u"slider-h.bmp", {19, 0, 29, 13}, {2, 0, 2, 0}}},
        {u"HScrollBar", "m_Normal", scroll::thumb, {u"slider-h.bmp", {33, 0, 72, 13}, {2, 0, 2, 0}}},
        {u"HScrollBar", "m_Highlighted", scroll::lessArrow, {u"slider-h-a.bmp", {0, 0, 16, 13}, {}}},
        {u"HScrollBar", "m_Highlighted", scroll::moreArrow, {u"slider-h-a.bmp", {82, 0, 98, 13}, {}}},
        {u"HScrollBar", "m_Highlighted", scroll::track, {}}, {u"HScrollBar", "m_Highlighted", scroll::thumb, {}},
        {u"HScrollBar", "m_Pressed", scroll::thumb, {}}, {u"HScrollBar", "m_Disabled", scroll::thumb, {}},
        {u"VScrollBar", "m_Normal", scroll::lessArrow, {u"slider-v.bmp", {0, 0, 13, 16}, {0, 2, 0, 2}}},
        {u"VScrollBar", "m_Normal", scroll::moreArrow, {u"slider-v.bmp", {0, 82, 13, 98}, {0, 2, 0, 2}}},
        {u"VScrollBar", "m_Normal", scroll::track, {u"slider-v.bmp", {0, 67, 13, 80}, {0, 2, 0, 2}}},
        {u"VScrollBar", "m_Normal", scroll::thumb, {u"slider-v.bmp", {0, 26, 13, 65}, {0, 2, 0, 2}}},
        {u"VScrollBar", "m_Highlighted", scroll::lessArrow, {u"slider-v-a.bmp", {0, 0, 13, 16}, {}}},
        {u"VScrollBar", "m_Highlighted", scroll::moreArrow, {u"slider-v-a.bmp", {0, 82, 13, 98}, {}}},
        {u"VScrollBar", "m_Highlighted", scroll::track, {}}, {u"VScrollBar", "m_Highlighted", scroll::thumb, {}},
        {u"VScrollBar", "m_Pressed", scroll::lessArrow, {}}, {u"VScrollBar", "m_Disabled", scroll::lessArrow, {}},
        {u"Tab", "m_Disabled", 0, {}},
        {u"Tab", "m_Normal", 0, {studio, {145, 31, 183, 48}, {1, 1, 1, 1}}},
        {u"Tab", "m_Pressed", 0, {}}, {u"Tab", "m_Focused", 0, {}}, {u"Tab", "m_Highlighted", 0, {}},
        {u"Tab", "m_Frame", 0, {studio, {216, 61, 319, 156}, {4, 4, 4, 4}}},
        {u"Frame", "m_Frame", 0, {studio, {216, 61, 319, 156}, {3, 3, 3, 3}}},
        {u"Frame", "m_Caption", 0, {}},
        {u"Label", "m_Normal", 0, {}},
        {u"MiscControls", "m_Frame", 0, {studio, {145, 31, 183, 48}, {1, 1, 1, 1}}},
        {u"MiscControls", "m_MDIClient", 0, {studio, {76, 50, 85, 54}, {}}},
        {u"MiscControls", "m_Toolbar", 0, {studio, {163, 32, 179, 47}, {}}},
        {u"MiscControls", "m_ToolbarNormal", 0, {}}, {u"MiscControls", "m_ToolbarPressed", 0, {}},
        {u"MiscControls", "m_ToolbarHighlighted", 0, {}}, {u"MiscControls", "m_ToolbarDisabled", 0, {}},
        {u"MiscControls", "m_StatusBar", 0, {studio, {151, 31, 170, 48}, {0, 1, 0, 1}}},
        {u"MiscControls", "m_StatusBarItem", 0, {}},
    };
    const SkinModel skin = storedSkin();
    for (const Row& row : expected) {
        SCOPED_TRACE(utf8(row.element) + " " + row.property + " " + std::to_string(row.index));
        const PictureSet& set = state(element(skin, row.element), row.property);
        // Guards the [] below. A missing state comes back with no slots, so 0 < 0 fails here, and
        // the first such row ends the test without trying the rest.
        ASSERT_LT(row.index, set.pictures.size());
        const Picture& p = set.pictures[row.index];
        EXPECT_EQ(p.image, row.picture.image);
        EXPECT_EQ(p.rect, row.picture.rect);
        EXPECT_EQ(p.fixed, row.picture.fixed);
    }
}

TEST(StoredSkin, MenuTextStylesAndSelectionColours)
{
    const Colour selection = Colour::rgb(10, 36, 106);
    // index counts text slots, which are separate from the picture slots: m_MenuBar has its texts
    // checked at 0 to 3, but its pictures only at 0 and 1.
    struct Row { const char* property; std::size_t index; Colour colour; std::int32_t align; };
    // The second m_MenuBar style is the odd one out, aligned left and top where the other three
    // are centred both ways.
    const Row expected[] = {
        {"m_MenuBar", 0, Colour::rgb(250, 242, 218), hv},
        {"m_MenuBar", 1, Colour::rgb(128, 128, 128), align::left | align::top},
        {"m_MenuBar", 2, Colour::rgb(255, 255, 255), hv},
        {"m_MenuBar", 3, Colour::rgb(255, 255, 255), hv},
        {"m_PopupMenu", 0, Colour::rgb(255, 248, 213), leftV},
        {"m_PopupMenu", 1, Colour::rgb(128, 128, 128), leftV},
        {"m_PopupMenu", 2, Colour::rgb(255, 255, 255), leftV},
    };
    const SkinModel skin = storedSkin();
    const Element& form = element(skin, u"Form");
    for (const Row& row : expected) {
        SCOPED_TRACE(std::string(row.property) + " " + std::to_string(row.index));
        const PictureSet& set = state(form, row.property);
        ASSERT_LT(row.index, set.texts.size());
        EXPECT_TRUE(set.texts[row.index].present);
        EXPECT_EQ(set.texts[row.index].colour, row.colour);
        EXPECT_EQ(set.texts[row.index].align, row.align);
    }
    // The vectors are compared whole, so the number of colours is fixed as well: two for the menu
    // bar, one for the popup menu.
    EXPECT_EQ(state(form, "m_MenuBar").colours, (std::vector<Colour>{selection, selection}));
    EXPECT_EQ(state(form, "m_PopupMenu").colours, (std::vector<Colour>{selection}));
}

TEST(StoredSkin, LabelFrameCaptionAndScrollBarPreviewValues)
{
    const SkinModel skin = storedSkin();
    const Element& label = element(skin, u"Label");
    EXPECT_EQ(value<Colour>(label.own, "m_BackColor"), Colour{});
    const TextStyle labelText = state(label, "m_Normal").texts.at(0);
    EXPECT_TRUE(labelText.present);
    EXPECT_EQ(labelText.align, align::left | align::top);

    const TextStyle frameCaption = state(element(skin, u"Frame"), "m_Caption").texts.at(0);
    EXPECT_TRUE(frameCaption.present);
    EXPECT_EQ(frameCaption.colour, Colour::rgb(158, 174, 218));
    EXPECT_EQ(frameCaption.align, hv);

    // The two bars share the same range, page and line step; only the position differs, 5 for the
    // horizontal bar and 2 for the vertical one.
    for (const auto& [name, pos] : {std::pair{u"HScrollBar", 5}, std::pair{u"VScrollBar", 2}}) {
        SCOPED_TRACE(utf8(name));
        const Element& bar = element(skin, name);
        EXPECT_EQ(value<std::int32_t>(bar.own, "m_nMin"), 0);
        EXPECT_EQ(value<std::int32_t>(bar.own, "m_nMax"), 20);
        EXPECT_EQ(value<std::int32_t>(bar.own, "m_nPage"), 10);
        EXPECT_EQ(value<std::int32_t>(bar.own, "m_nLine"), 1);
        EXPECT_EQ(value<std::int32_t>(bar.own, "m_nPos"), pos);
    }
}

// What holds for every element of the tree, children included.
TEST(StoredSkin, EveryElementIsVisibleUnlimitedUntaggedWithNoFontOrAction)
{
    const SkinModel skin = storedSkin();
    const Rect preview{0, 0, 198, 157};
    int seen = 0;
    // A std::function because the lambda calls itself by name, which an auto variable would not
    // allow in its own initialiser. Capturing by reference lets it reach visit and keeps one count
    // across all depths.
    std::function<void(const Element&, int)> visit = [&](const Element& e, int depth) {
        ++seen;
        // The traces of the enclosing calls are still active during the recursion, so a failure in
        // a nested element prints the whole path down to it.
        SCOPED_TRACE(utf8(e.name()) + " at depth " + std::to_string(depth));
        EXPECT_EQ(value<std::int32_t>(e.common, "m_bVisible"), 1);
        EXPECT_EQ(value<Size>(e.common, "m_szMin"), Size{});
        EXPECT_EQ(value<Size>(e.common, "m_szMax"), Size{});
        EXPECT_EQ(value<std::int32_t>(e.common, "m_bAffectRegion"), 0);
        EXPECT_EQ(value<Text>(e.common, "m_bstrTooltip"), u"");
        EXPECT_EQ(value<Text>(e.common, "m_bstrTag"), u"");
        // The exact rectangle is not fixed here, only that it has an area and stays within the 198
        // x 157 preview; touching its edge is allowed, since right and bottom may equal the
        // preview's.
        const Rect visual = value<Rect>(e.common, "m_rcVisual");
        EXPECT_TRUE(visual.width() > 0 && visual.height() > 0 && visual.left >= preview.left &&
                    visual.top >= preview.top && visual.right <= preview.right && visual.bottom <= preview.bottom)
            << "m_rcVisual lies in the preview";
        // The own properties are of mixed types and their names vary by kind, so fonts are picked
        // out by the type held rather than by name.
        for (const auto& p : e.own)
            if (const Font* font = std::get_if<Font>(&p.value)) {
                EXPECT_TRUE(*font == Font{}) << p.name;
            }
        // Every event has to hold an Action: std::get throws on another type, which fails the test
        // instead of skipping the property.
        for (const auto& p : e.events) EXPECT_TRUE(std::get<Action>(p.value) == Action{}) << p.name;
        for (const Element& child : e.children) visit(child, depth + 1);
    };
    for (const Element& e : skin.elements) visit(e, 1);
    // Ten top-level elements, nine children of Form and the title text within the caption bar make
    // 20. The count also shows that the walk reached them, since the checks inside visit say
    // nothing about elements it never sees.
    EXPECT_EQ(seen, 20);
}

} // namespace
