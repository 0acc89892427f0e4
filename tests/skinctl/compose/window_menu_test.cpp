// The window menu as event sequences (keyboard and pointer), its enabling by the window's
// state, its pixels in the skin's popup-menu look, and moving the window from it.
#include "synthetic_skin.h"

#include "skinctl/compose/window_menu.h"
#include "skinctl/compose/window_move.h"

#include <gtest/gtest.h>

#include <variant>

using namespace skinctl::compose;
using skinctl::Colour;
using skinctl::Rect;
using skinctl::Size;

namespace {

// Integer halves round towards the left and top, which still lands inside a rectangle at least one
// pixel wide and high.
Point centreOf(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// One event fed to a menu. The kind decides which field counts: a Key step reads key, the three
// pointer steps read at, and the other field is ignored.
struct Step {
    enum Kind { Key, Move, Press, Release } kind;
    MenuKey key = MenuKey::Enter;
    Point at{};
};
Step key(MenuKey k) { return {Step::Key, k}; }
// Aims at the middle of an item by asking a throwaway menu for its place. That menu is in the
// default state, so this relies on item places not depending on whether the window is minimized or
// how the menu was opened.
Step over(std::size_t item, Step::Kind kind = Step::Move)
{
    return {kind, {}, centreOf(WindowMenu({}).itemRect(item))};
}

// One row: the menu's starting state, the events, and what must hold after the last of them. An
// empty highlighted means that no item is lit. The command is compared only where the outcome is
// Chosen, so its default of Close says nothing in the other rows.
struct Case {
    const char* name;
    bool minimized, byKeyboard;
    std::vector<Step> steps;
    std::optional<std::size_t> highlighted;
    MenuOutcome::Kind outcome;
    MenuCommand command = MenuCommand::Close;
    bool pressOutside = false;
};

// Indices into windowMenuItems() and itemRect(). The separator has no index of its own: minimize
// and closeItem are neighbours although a separator lies between them. A change in the order of
// the items must be repeated here, since the rows below and the enabling test count on it.
constexpr std::size_t restore = 0, move = 1, minimize = 2, closeItem = 3;

// Going round can be followed by index: with the window not minimized, three Downs from move (1)
// go to 2, then 3, then past the disabled 0 back to 1. When minimized, items 1 and 2 are disabled,
// so one Down from 0 lands on 3. A release over an enabled item chooses it even with no press
// before it, while a release outside leaves the menu open, so the click that opened the menu
// cannot close it again.
const Case cases[] = {
    {"by keyboard the first usable item is lit", false, true, {}, move, MenuOutcome::Open},
    {"by pointer nothing is lit", false, false, {}, std::nullopt, MenuOutcome::Open},
    {"down from move", false, true, {key(MenuKey::Down)}, minimize, MenuOutcome::Open},
    {"down skips the separator", false, true, {key(MenuKey::Down), key(MenuKey::Down)}, closeItem, MenuOutcome::Open},
    {"down from the last goes round, past disabled restore", false, true,
     {key(MenuKey::Down), key(MenuKey::Down), key(MenuKey::Down)}, move, MenuOutcome::Open},
    {"up from move goes round to close", false, true, {key(MenuKey::Up)}, closeItem, MenuOutcome::Open},
    {"down with nothing lit lights the first usable", false, false, {key(MenuKey::Down)}, move, MenuOutcome::Open},
    {"up with nothing lit lights the last", false, false, {key(MenuKey::Up)}, closeItem, MenuOutcome::Open},
    {"enter runs the lit item", false, true, {key(MenuKey::Down), key(MenuKey::Enter)}, minimize,
     MenuOutcome::Chosen, MenuCommand::Minimize},
    {"enter with nothing lit does nothing", false, false, {key(MenuKey::Enter)}, std::nullopt, MenuOutcome::Open},
    {"escape dismisses", false, true, {key(MenuKey::Escape)}, move, MenuOutcome::Dismissed},
    {"minimized: restore and close only", true, true, {key(MenuKey::Down)}, closeItem, MenuOutcome::Open},
    {"minimized: restore first", true, true, {}, restore, MenuOutcome::Open},
    {"hover lights", false, false, {over(minimize)}, minimize, MenuOutcome::Open},
    {"hover on disabled lights nothing", false, true, {over(restore)}, std::nullopt, MenuOutcome::Open},
    {"click chooses", false, false, {over(closeItem, Step::Press), over(closeItem, Step::Release)}, closeItem,
     MenuOutcome::Chosen, MenuCommand::Close},
    {"click on move chooses move", false, false, {over(move, Step::Release)}, move, MenuOutcome::Chosen,
     MenuCommand::Move},
    {"click on disabled does nothing", false, false, {over(restore, Step::Press), over(restore, Step::Release)},
     std::nullopt, MenuOutcome::Open},
    {"release outside (the opening press) keeps it open", false, false, {{Step::Release, {}, {-30, -10}}},
     std::nullopt, MenuOutcome::Open},
    {"press outside dismisses and is passed on", false, false, {{Step::Press, {}, {200, 10}}}, std::nullopt,
     MenuOutcome::Dismissed, MenuCommand::Close, true},
    {"pointer leaving keeps the keyboard's item", false, true, {{Step::Move, {}, {-5, 5}}}, move,
     MenuOutcome::Open},
};

} // namespace

// Each row gets a fresh menu, so no highlight carries over from one row to the next.
TEST(WindowMenuBehaviour, KeyboardAndPointerSequences)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowMenu menu({c.minimized}, c.byKeyboard);
        // Rows without steps never assign this, so they also check that a default outcome is Open.
        MenuOutcome outcome;
        // Every step overwrites the outcome, so a row checks what its last event returned and not
        // what the earlier ones did.
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Key: outcome = menu.key(s.key); break;
            case Step::Move: outcome = menu.move(s.at); break;
            case Step::Press: outcome = menu.press(s.at); break;
            case Step::Release: outcome = menu.release(s.at); break;
            }
        }
        EXPECT_EQ(menu.highlighted(), c.highlighted);
        EXPECT_EQ(outcome.kind, c.outcome);
        if (c.outcome == MenuOutcome::Chosen) EXPECT_EQ(outcome.command, c.command);
        // Compared in all rows: the flag must stay false for Escape, which dismisses the menu too
        // but has no press to pass on.
        EXPECT_EQ(outcome.pressOutside, c.pressOutside);
    }
}

TEST(WindowMenuBehaviour, ItemsAndEnablingFollowTheWindowsState)
{
    std::vector<std::u16string_view> texts;
    for (const MenuItem& item : windowMenuItems()) texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::u16string_view>{u"استعادة", u"نقل", u"تصغير", u"إغلاق"}));
    // The menu's state is a single flag, minimized. Without it restore alone is off; with it only
    // restore and close are on. Close is usable in both.
    const WindowMenu normal({false}), minimized({true});
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(normal.enabled(i), i != restore) << i;
        EXPECT_EQ(minimized.enabled(i), i == restore || i == closeItem) << i;
        EXPECT_EQ(normal.isDefault(i), i == closeItem) << i;
    }
    // One past the last index must answer false instead of reading beyond the items.
    EXPECT_FALSE(normal.enabled(texts.size()));
}

// The skin's popup-menu picture under every item, the lit item in the selection colour,
// and every text a run against the right edge (the leading edge of Arabic) in the style
// of its state, the default item bold.
TEST(WindowMenuBehaviour, ComposedInTheSkinsPopupMenuLookRightToLeft)
{
    skinctl::SkinModel model = synthetic::skin();
    // Takes the window to be the model's first element. The look is changed through this reference
    // before PreparedSkin is made from the model.
    skinctl::Element& form = model.elements.front();
    const Colour normal = Colour::rgb(255, 248, 213), grey = Colour::rgb(128, 128, 128),
                 white = Colour::rgb(255, 255, 255), selection = Colour::rgb(10, 36, 106);
    const auto style = [](Colour c) { return skinctl::TextStyle{true, c, skinctl::align::left | skinctl::align::vcenter}; };
    // Gives the popup menu a look with known values. The text styles go by position: usable,
    // disabled, lit. The single colour is the fill of the lit item. If no property had this name
    // the loop would change nothing, and the colour checks below would fail.
    for (auto& p : form.own)
        if (p.name == "m_PopupMenu")
            p.value = skinctl::PictureSet{{{u"b-studio.bmp", {7, 52, 116, 65}, {5, 0, 5, 0}}},
                                          {style(normal), style(grey), style(white)},
                                          {selection}};
    const PreparedSkin skin(model);
    // Opened as by keyboard, so the first usable item is lit; restore is disabled here, which
    // makes that move.
    WindowMenu menu({false}, true); // move lit
    // At scale 2 the pixel size doubles, but the text boxes are still compared with unscaled item
    // places: runs stay in the menu's own units and only the pixels are in device units.
    for (const Scale scale : {Scale{1, 1}, Scale{2, 1}}) {
        SCOPED_TRACE(scale.numerator);
        const Composition c = menu.compose(skin, form, scale, {u"", 0, 400});
        const Size size = menu.size();
        ASSERT_EQ(c.pixels.width, scale.device(size.width));
        ASSERT_EQ(c.pixels.height, scale.device(size.height));
        // The picture's left border column stays at its fixed width, its middle stretches.
        EXPECT_EQ(c.pixels.at(scale.device(1), scale.device(2)), synthetic::sheetPixel(model, u"b-studio.bmp", 8, 52));
        const Rect lit = menu.itemRect(move);
        // Samples halfway across and down the lit row, where the fill must be the opaque selection
        // colour.
        const Pixel fill = c.pixels.at(scale.device(size.width / 2), scale.device((lit.top + lit.bottom) / 2));
        EXPECT_EQ(fill, pixel(10, 36, 106, 255));
        ASSERT_EQ(c.text.size(), windowMenuItems().size());
        // In item order: restore is disabled, move is lit, minimize and close are plain.
        const Colour expected[] = {grey, white, normal, normal};
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            const TextRun& run = c.text[i];
            EXPECT_EQ(run.text, windowMenuItems()[i].text);
            EXPECT_EQ(run.colour, expected[i]) << i;
            // The mask leaves out the vertical bits, because the style also carries vcenter.
            EXPECT_EQ(run.align & (skinctl::align::hcenter | skinctl::align::right), skinctl::align::left)
                << "the leading edge, which for Arabic is the right";
            EXPECT_GT(run.layoutBox.left, 0);
            EXPECT_LT(run.layoutBox.right, size.width);
            EXPECT_EQ(run.font.weight, i == closeItem ? 700 : 400) << i;
            const Rect item = menu.itemRect(i);
            EXPECT_EQ(run.layoutBox.top, item.top);
            EXPECT_EQ(run.layoutBox.bottom, item.bottom);
        }
    }
}

// The expected places show the step of a key: 8 units. Two Lefts and a Down take (100, 50) to (84,
// 58). The pointer adds its motion since the start instead, so (400, 300) to (440, 330) gives +40
// and +30, hence (140, 80).
TEST(WindowMoveBehaviour, KeysStepPointerFollowsEnterKeepsEscapePutsBack)
{
    struct Case {
        const char* name;
        // One list holds both kinds of step, so a row can mix keys and pointer places in the order
        // they happen.
        std::vector<std::variant<MoveKey, Point>> steps; // keys, or pointer places
        Point place;
        WindowMove::Outcome outcome;
    };
    const Point window{100, 50}, pointer{400, 300};
    const Case cases[] = {
        {"nothing yet", {}, window, WindowMove::Outcome::Moving},
        {"arrows step", {MoveKey::Left, MoveKey::Left, MoveKey::Down}, {84, 58}, WindowMove::Outcome::Moving},
        {"right and up", {MoveKey::Right, MoveKey::Up}, {108, 42}, WindowMove::Outcome::Moving},
        {"the pointer's motion, not its place", {Point{440, 330}}, {140, 80}, WindowMove::Outcome::Moving},
        {"pointer then keys add up", {Point{410, 300}, MoveKey::Down}, {110, 58}, WindowMove::Outcome::Moving},
        {"enter keeps the place", {MoveKey::Right, MoveKey::Enter}, {108, 50}, WindowMove::Outcome::Done},
        {"escape puts it back", {MoveKey::Right, Point{500, 400}, MoveKey::Escape}, window,
         WindowMove::Outcome::Undone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowMove move(window, pointer);
        // Only keys return an outcome. Pointer steps leave the last one standing, so a row made of
        // pointer steps alone ends with this initial Moving.
        WindowMove::Outcome outcome = WindowMove::Outcome::Moving;
        for (const auto& s : c.steps) {
            if (const auto* k = std::get_if<MoveKey>(&s))
                outcome = move.key(*k);
            else
                move.pointer(std::get<Point>(s));
        }
        EXPECT_EQ(move.place(), c.place);
        EXPECT_EQ(outcome, c.outcome);
    }
}
