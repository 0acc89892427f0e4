// The title bar's behaviour as event sequences: the look it gives the frame and the action
// each sequence ends in, for the 337 x 416 calculator window.
#include "synthetic_skin.h"

#include "skinctl/compose/title_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace skinctl::compose;

namespace {

// Each button point lies inside its place in the 337-wide window: close spans 321 to 332, maximize
// 309 to 320, minimize 297 to 308 and the orb 9 to 21. Row 14 is above the client area, which
// starts at row 29.
constexpr Point onClose{326, 12}, onMaximize{314, 12}, onMinimize{302, 12}, onOrb{15, 13}, onCaption{150, 14},
    inClient{150, 200};
// The m_Type numbers the synthetic skin gives its title buttons; hovered and pressed hold the same
// numbers.
constexpr std::int32_t closeBox = 1, maximize = 4, minimize = 5, orb = 7;

// One event sent to the title bar. Leave and the two keys use no point, and time is passed on only
// for presses and double-clicks.
struct Step {
    enum Kind { Move, Press, Release, RightPress, RightRelease, DoubleClick, Leave, AltSpace, AltF4 } kind;
    Point at{};
    // Two orb presses 300 apart count as a double-click, 600 apart as separate presses. A caption
    // press in between breaks the pair, even with only 200 between the orb presses.
    std::int64_t time = 0;
};

// A sequence and what must hold once it ends. Actions from earlier steps are not compared, so in
// the orb double-click case the first press's menu goes unchecked.
struct Case {
    const char* name;
    std::vector<Step> steps;
    // No value means no button has that look. A held close button shows neither while the pointer
    // is on the caption, and both again once it returns.
    std::optional<std::int32_t> hovered, pressed;
    TitleAction last; // what the last step asks for
};

// Close and minimize act on release over the button that was pressed, while the orb and the
// caption act on the press itself. The menu point (21, 20) is the orb's right edge, 21, and one
// below its bottom edge, 19.
const std::vector<Case> cases{
    {"hover close", {{Step::Move, onClose}}, closeBox, std::nullopt, {}},
    {"hover then leave", {{Step::Move, onClose}, {Step::Leave}}, std::nullopt, std::nullopt, {}},
    {"maximize answers no pointer", {{Step::Move, onMaximize}}, std::nullopt, std::nullopt, {}},
    {"maximize takes no press", {{Step::Press, onMaximize}}, std::nullopt, std::nullopt, {}},
    {"maximize clicked does nothing", {{Step::Press, onMaximize}, {Step::Release, onMaximize}}, std::nullopt,
     std::nullopt, {}},
    {"close held shows pressed", {{Step::Press, onClose}}, closeBox, closeBox, {}},
    {"close clicked closes", {{Step::Press, onClose}, {Step::Release, onClose}}, closeBox, std::nullopt,
     {TitleAction::Close}},
    {"minimize clicked minimizes", {{Step::Press, onMinimize}, {Step::Release, onMinimize}}, minimize, std::nullopt,
     {TitleAction::Minimize}},
    {"held close, pointer off: not pressed", {{Step::Press, onClose}, {Step::Move, onCaption}}, std::nullopt,
     std::nullopt, {}},
    {"held close, back on: pressed again", {{Step::Press, onClose}, {Step::Move, onCaption}, {Step::Move, onClose}},
     closeBox, closeBox, {}},
    {"close let go elsewhere: no click", {{Step::Press, onClose}, {Step::Release, onMinimize}}, minimize,
     std::nullopt, {}},
    {"pressed on minimize, let go on close", {{Step::Press, onMinimize}, {Step::Release, onClose}}, closeBox,
     std::nullopt, {}},
    {"orb opens the menu below it", {{Step::Press, onOrb}}, orb, std::nullopt, {TitleAction::OpenMenu, {21, 20}}},
    {"orb double-click closes", {{Step::Press, onOrb, 1000}, {Step::Press, onOrb, 1300}}, orb, std::nullopt,
     {TitleAction::Close}},
    {"orb pressed twice slowly opens again", {{Step::Press, onOrb, 1000}, {Step::Press, onOrb, 1600}}, orb,
     std::nullopt, {TitleAction::OpenMenu, {21, 20}}},
    {"orb then caption then orb: no double-click",
     {{Step::Press, onOrb, 1000}, {Step::Press, onCaption, 1100}, {Step::Press, onOrb, 1200}}, orb, std::nullopt,
     {TitleAction::OpenMenu, {21, 20}}},
    {"orb double-click from the toolkit", {{Step::Press, onOrb, 1000}, {Step::DoubleClick, onOrb, 1200}}, orb,
     std::nullopt, {TitleAction::Close}},
    {"the toolkit's double-click whose first click went elsewhere opens the menu", {{Step::DoubleClick, onOrb, 1200}},
     orb, std::nullopt, {TitleAction::OpenMenu, {21, 20}}},
    {"caption press drags", {{Step::Press, onCaption}}, std::nullopt, std::nullopt,
     {TitleAction::StartDrag, onCaption}},
    {"caption double-click drags, nothing more", {{Step::Press, onCaption}, {Step::DoubleClick, onCaption}}, std::nullopt, std::nullopt,
     {TitleAction::StartDrag, onCaption}},
    {"client press is not the title bar's", {{Step::Press, inClient}}, std::nullopt, std::nullopt, {}},
    {"right click on the caption opens the menu there", {{Step::RightPress, onCaption}, {Step::RightRelease, onCaption}},
     std::nullopt, std::nullopt, {TitleAction::OpenMenu, onCaption}},
    {"right click on a button opens the menu too", {{Step::RightRelease, onClose}}, closeBox, std::nullopt,
     {TitleAction::OpenMenu, onClose}},
    {"right click in the client area: nothing", {{Step::RightRelease, inClient}}, std::nullopt, std::nullopt, {}},
    {"right press on close is no click", {{Step::RightPress, onClose}, {Step::Release, onClose}}, closeBox,
     std::nullopt, {}},
    {"Alt+Space opens the menu from the keyboard", {{Step::AltSpace}}, std::nullopt, std::nullopt,
     {TitleAction::OpenMenu, {21, 20}, true}},
    {"Alt+F4 closes", {{Step::AltF4}}, std::nullopt, std::nullopt, {TitleAction::Close}},
};

} // namespace

TEST(TitleBarBehaviour, EventSequencesGiveTheLookAndTheAction)
{
    const skinctl::SkinModel model = synthetic::skin();
    const PreparedSkin skin(model);
    // The frame reads the model's elements in place, so the model and the prepared skin are
    // declared first and outlive it.
    const WindowFrame frame(skin, *windowElement(model));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bar for each case, so no held button or earlier press time reaches the next
        // sequence.
        TitleBar bar(frame, {337, 416});
        TitleAction action;
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Move: action = bar.move(s.at); break;
            case Step::Press: action = bar.press(s.at, PointerButton::Left, s.time); break;
            case Step::Release: action = bar.release(s.at, PointerButton::Left); break;
            case Step::RightPress: action = bar.press(s.at, PointerButton::Right, s.time); break;
            case Step::RightRelease: action = bar.release(s.at, PointerButton::Right); break;
            case Step::DoubleClick: action = bar.doubleClick(s.at, PointerButton::Left, s.time); break;
            case Step::Leave: action = bar.leave(); break;
            case Step::AltSpace: action = bar.key(TitleKey::AltSpace); break;
            case Step::AltF4: action = bar.key(TitleKey::AltF4); break;
            }
        }
        const FrameState state = bar.state(true);
        EXPECT_EQ(state.hovered, c.hovered);
        EXPECT_EQ(state.pressed, c.pressed);
        EXPECT_EQ(state.unavailable, std::vector<std::int32_t>{maximize}) << "maximize always shows unavailable";
        EXPECT_EQ(action.kind, c.last.kind);
        EXPECT_EQ(action.at, c.last.at);
        EXPECT_EQ(action.byKeyboard, c.last.byKeyboard);
    }
}

TEST(TitleBarBehaviour, ButtonsAreListedWithNamesPlacesAndAvailability)
{
    const skinctl::SkinModel model = synthetic::skin();
    const PreparedSkin skin(model);
    const WindowFrame frame(skin, *windowElement(model));
    const TitleBar bar(frame, {337, 416});
    struct Expected {
        std::int32_t type;
        skinctl::Rect place;
        std::u16string_view name;
        bool available;
    };
    // Minimize spans 337 - 40 = 297 to 337 - 29 = 308, while the orb is anchored left and stays at
    // 9. The Arabic names read close, enlarge, shrink and window menu. Entries are compared by
    // index, so their order counts.
    const Expected expected[] = {
        {closeBox, {321, 7, 332, 18}, u"إغلاق", true},
        {maximize, {309, 7, 320, 18}, u"تكبير", false},
        {minimize, {297, 7, 308, 18}, u"تصغير", true},
        {orb, {9, 7, 21, 19}, u"قائمة النافذة", true},
    };
    // Clicks go to a bar of their own, so the buttons listed below come from one that has had no
    // events.
    TitleBar clicked(frame, {337, 416});
    EXPECT_EQ(clicked.click(closeBox).kind, TitleAction::Close);
    EXPECT_EQ(clicked.click(minimize).kind, TitleAction::Minimize);
    // A click by type carries no pointer position, so the menu is marked as opened from the
    // keyboard, as with Alt+Space; pressing the orb with the pointer leaves that mark false.
    EXPECT_EQ(clicked.click(orb), (TitleAction{TitleAction::OpenMenu, {21, 20}, true}));
    EXPECT_EQ(clicked.click(maximize).kind, TitleAction::None) << "not offered";
    const auto buttons = bar.buttons();
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].type, expected[i].type);
        EXPECT_EQ(buttons[i].place, expected[i].place);
        EXPECT_EQ(buttons[i].name, expected[i].name);
        EXPECT_EQ(buttons[i].available, expected[i].available);
    }
}

// The unavailable maximize is drawn greyed: no colour left in it, and unlike its normal look.
TEST(TitleBarBehaviour, TheUnavailableButtonIsDrawnGreyed)
{
    const skinctl::SkinModel model = synthetic::skin();
    const PreparedSkin skin(model);
    const WindowFrame frame(skin, *windowElement(model));
    const TitleBar bar(frame, {337, 416});
    const skinctl::Rect place{309, 7, 320, 18};
    // The two requests differ only in state: the bar has had no events, so it names nothing
    // hovered or pressed, only maximize as unavailable. Pixels are held by value, so the second
    // compose cannot change the first.
    const PixelBuffer plain = frame.compose({{337, 416}, {}, {}, u"", {}}).composition->pixels;
    const PixelBuffer greyed = frame.compose({{337, 416}, {}, bar.state(true), u"", {}}).composition->pixels;
    bool differs = false;
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x) {
            // Grey means three equal channels, which the normal picture lacks: its first pixel,
            // sheet (332, 8), has red 104, green 8 and blue 76.
            const Pixel p = greyed.at(x, y);
            EXPECT_TRUE(redOf(p) == greenOf(p) && greenOf(p) == blueOf(p)) << x << "," << y;
            differs |= p != plain.at(x, y);
        }
    EXPECT_TRUE(differs);
    // These columns of one row take in the gap before minimize, minimize itself and the column
    // next to maximize, so greying that spills to the left is caught.
    for (int x = 290; x < 309; ++x) EXPECT_EQ(greyed.at(x, 12), plain.at(x, 12)) << "only maximize changes";
}
