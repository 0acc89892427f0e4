// The Windows face of the skin on the real Form1, its Load bound to the skin as in the
// program: what follows a DPI change (as when the window moves to another monitor), the
// controls' looks per state, the title bar's looks, the ways into the window menu, and a
// skin that fails in Load. (skinned_window_test.cpp covers the first frame, the hit areas
// and the title-bar buttons' actions at each start-up DPI.)
#include "calculator/form1_design.h"
#include "platform/application.h"
#include "platform/class_registry.h"
#include "platform/error_report.h"
#include "platform/form.h"
#include "platform/stored_resources.h"
#include "platform/win32/form_windows.h"
#include "skin/form1_load.h"
#include "skinctl/classes.h"
#include "skinctl/compose/push_button.h"
#include "skinctl/compose/window_frame.h"
#include "skinctl/core/stream.h"
#include "skinctl/core/text_box_outline.h"
#include "skinctl/skin.h"
#include "skinctl/skin_face.h"
#include "skinctl/compose/window_move.h"
#include "skinctl/win32/skinned_window.h"
#include "skinctl/win32/window_menu.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace skinctl;
namespace titleButton {
using compose::TitleButton;
// Held as std::int32_t because titleButtonPlace takes that type and the hovered, pressed and
// unavailable entries of the frame state are compared with it.
constexpr auto close = std::int32_t(TitleButton::Close), maximize = std::int32_t(TitleButton::Maximize),
               minimize = std::int32_t(TitleButton::Minimize), windowMenu = std::int32_t(TitleButton::WindowMenu);
} // namespace titleButton

constexpr std::int32_t designDpi = 96;

std::span<const std::uint8_t> storedSkin()
{
    return platform::storedResource(u"skin/Skin1.skin");
}

// Runs what is queued now and returns without waiting. PM_REMOVE takes WM_QUIT off the queue too,
// so it is posted again with its exit code. The function must return right after that, or the loop
// would keep fetching the message it has just posted.
void pumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // for the test that waits for it
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Form1 as the program builds it, loaded (dressed) and, at another DPI than the screen's,
// moved to that DPI as Windows does when the window changes monitor.
struct Form1 {
    std::unique_ptr<platform::Form> form;
    // Belongs to the form: valid only while the form lives and its window has not been closed, as
    // Alt+F4 does in one test.
    HWND window = nullptr;

    // A dpi of 0 keeps the DPI the window starts with. Form1.Load is bound before load() runs,
    // since that handler is what dresses the window. When load() fails the constructor stops
    // there, leaving the handle set and the DPI as it was.
    explicit Form1(int dpi = 0, platform::DesignTable design = calculator::form1Design())
    {
        form = std::make_unique<platform::Form>(design);
        form->bind(u"Form1.Load", skin::form1Load);
        window = platform::win32::window(*form);
        if (!form->load())
            return;
        // No message is sent when the window already has the wanted DPI. The message carries the
        // DPI twice, for x and y, and a suggested rectangle, here simply the window's present
        // place. That rectangle still has the old size, so the sizes expected at the new DPI have
        // to come from the window's own scaling.
        if (dpi != 0 && dpi != platform::win32::dpi(*form)) {
            RECT place{};
            GetWindowRect(window, &place);
            SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&place));
        }
    }

    // RDW_UPDATENOW paints before RedrawWindow returns and RDW_ALLCHILDREN takes the controls
    // along, so a capture made after this call sees finished pixels and not a pending paint.
    void showAndPaint() const
    {
        form->show();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pumpMessages();
    }

    // Read from the form at each call and not from the constructor's argument, which is 0 when the
    // form stays at its starting DPI.
    compose::Scale scale() const { return compose::Scale::fromDpi(platform::win32::dpi(*form)); }
    // The window's top left corner in screen coordinates. Subtracting it from a control's
    // GetWindowRect gives the control's place in a Capture. That holds because the skinned window
    // is all client area, so window and client coordinates are the same.
    POINT origin() const
    {
        RECT r{};
        GetWindowRect(window, &r);
        return POINT{r.left, r.top};
    }
};

// The window's pixels as they are on its device context, 0x00RRGGBB.
struct Capture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Row by row from the top, with no range check: callers keep x below width and y below height.
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Copies the window through a 32-bit bitmap in memory. The size is that of the whole window while
// GetDC covers its client area, so the two agree only for a window without a system-drawn frame,
// such as the skinned one.
Capture capture(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    Capture out{r.right - r.left, r.bottom - r.top, {}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = out.width;
    // A negative height makes the bitmap top-down, so that row 0 is the top row, as Capture::at
    // expects. At 32 bits a pixel the rows have no padding, which lets the whole image be copied
    // as one run of width times height values.
    info.bmiHeader.biHeight = -out.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, out.width, out.height, windowDc, 0, 0, SRCCOPY);
    // GDI may batch its drawing. The bitmap's memory can be read directly only after the batch has
    // been flushed.
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    out.pixels.assign(p, p + std::size_t(out.width) * std::size_t(out.height));
    // BI_RGB gives the fourth byte no meaning. It is cleared so that pixels compare equal to the
    // values from rgb().
    for (std::uint32_t& pixel : out.pixels)
        pixel &= 0x00FFFFFFu;
    // The bitmap has to be selected out of the memory context before it can be deleted. Deleting
    // it frees the memory behind bits, so the pixels were copied out beforehand.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    return out;
}

std::uint32_t rgb(compose::Pixel p)
{
    return p & 0x00FFFFFFu; // opaque pixels: premultiplied is plain
}

// The compositor's own frame of Form1's window, apart from the program's.
struct ExpectedFrame {
    // The order of these members matters: the skin is prepared from the model and the frame is
    // built from the skin. Being destroyed in reverse order, the frame goes first and the model
    // last.
    SkinModel model;
    std::unique_ptr<compose::PreparedSkin> skin;
    std::unique_ptr<compose::WindowFrame> frame;
    Size layout;
    compose::Scale scale;
    compose::Composition composition;

    explicit ExpectedFrame(compose::Scale at) : scale(at)
    {
        // Reads the stored skin afresh, sharing no object with the form under test. A constructor
        // cannot use the ASSERT macros, so a skin that does not read is thrown, which makes the
        // running test fail.
        Result<SkinModel> read = readSkin(storedSkin());
        if (!read)
            throw std::runtime_error("the stored skin does not read");
        model = std::move(*read);
        skin = std::make_unique<compose::PreparedSkin>(model);
        frame = std::make_unique<compose::WindowFrame>(*skin, *compose::windowElement(model));
        const Edges& m = frame->margins();
        // The outer size in layout pixels, before scaling: the design's client area, stored in
        // twips, plus the skin's margins on each side. FollowsADpiChangeFramelessAtTheSkinsSize
        // pins the window's size to 337 by 416, with 3 of the width at the left and 29 of the
        // height at the top.
        const platform::DesignTable design = calculator::form1Design();
        layout = {platform::twipsToPixels(design.window.clientWidth) + m.left + m.right,
                  platform::twipsToPixels(design.window.clientHeight) + m.top + m.bottom};
        // Composed once with a default frame state. A test that needs another state composes again
        // through frame, as the check of the greyed maximize button does.
        composition = *frame->compose({layout, scale, {}, u"", {}}).composition;
    }
    compose::Pixel at(int layoutX, int layoutY) const
    {
        return composition.pixels.at(scale.device(layoutX), scale.device(layoutY));
    }
};

class SkinnedWindowAtDpi : public testing::TestWithParam<int> {
protected:
    void SetUp() override { SetCursorPos(0, 0); } // no control starts hovered
};

TEST_P(SkinnedWindowAtDpi, FollowsADpiChangeFramelessAtTheSkinsSize)
{
    const Form1 form1(GetParam());
    ASSERT_TRUE(form1.window);
    EXPECT_FALSE(IsWindowVisible(form1.window)) << "dressed in Load, before the first show";
    const LONG style = GetWindowLongW(form1.window, GWL_STYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so a result of 0 shows that
    // neither is set. The check of WS_POPUP, WS_SYSMENU and WS_MINIMIZEBOX compares with the full
    // mask because all three must be present.
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX);

    // The scale comes from the test's parameter and not from the window, so a window that ignored
    // the DPI message would fail the size checks instead of being measured against its own
    // mistake.
    const compose::Scale scale = compose::Scale::fromDpi(GetParam());
    RECT outer{}, client{};
    GetWindowRect(form1.window, &outer);
    GetClientRect(form1.window, &client);
    EXPECT_EQ(outer.right - outer.left, scale.device(337));
    EXPECT_EQ(outer.bottom - outer.top, scale.device(416));
    EXPECT_EQ(client.right, outer.right - outer.left) << "the whole window is client";
    EXPECT_EQ(client.bottom, outer.bottom - outer.top);

    // The controls' area sits inside the skin's margins.
    RECT area{};
    GetWindowRect(platform::win32::clientArea(*form1.form), &area);
    EXPECT_EQ(area.left - outer.left, scale.device(3));
    EXPECT_EQ(area.top - outer.top, scale.device(29));
}

// Every pixel of the button outside its caption's box, against the compositor's face for
// the state over the window's ground; the number that differ.
int buttonMismatches(const Form1& form1, const ExpectedFrame& expected, HWND button, compose::ButtonState state)
{
    // Captures the whole window and not the button alone, because the button's face is blended
    // over the window's ground and the comparison needs both in the same coordinates.
    const Capture shot = capture(form1.window);
    RECT place{};
    GetWindowRect(button, &place);
    const POINT origin = form1.origin();
    OffsetRect(&place, -origin.x, -origin.y);
    const Element& style = *expected.skin->element(u"Button");
    const compose::PixelBuffer face = compose::composeButtonFace(*expected.skin, style, Size{89, 33}, expected.scale, state);
    // Asked for with the same size, scale and state as the face, so that the box left out of the
    // comparison is the one belonging to the look being checked.
    const std::vector<compose::TextRun> text =
        compose::buttonText(style, Size{89, 33}, expected.scale, state, u"طرح", {});
    int differ = 0;
    // Stops at the smaller of the composed face and the real control in each direction, so that
    // neither the face nor the capture is read past its edge.
    for (int y = 0; y < std::min<int>(face.height, place.bottom - place.top); ++y)
        for (int x = 0; x < std::min<int>(face.width, place.right - place.left); ++x) {
            // The box is half-open: left and top belong to it, right and bottom do not. Only the
            // first run of text is left out, and with no text at all every pixel is compared.
            const bool inCaption = !text.empty() && x >= text[0].box.left && x < text[0].box.right
                                   && y >= text[0].box.top && y < text[0].box.bottom;
            // Two coordinate systems meet here: the face is indexed from the button's own corner,
            // the ground and the capture from the window's corner, hence place.left + x and
            // place.top + y.
            const compose::Pixel ground = expected.composition.pixels.at(place.left + x, place.top + y);
            if (!inCaption && shot.at(place.left + x, place.top + y) != rgb(compose::over(face.at(x, y), ground)))
                ++differ;
        }
    return differ;
}

TEST_P(SkinnedWindowAtDpi, PushButtonWearsTheFaceOfItsState)
{
    const Form1 form1(GetParam());
    form1.showAndPaint();
    const ExpectedFrame expected(form1.scale());
    HWND button = platform::win32::control(*form1.form, u"Command2");
    ASSERT_TRUE(button);
    struct Step {
        const char* what;
        std::function<void()> act;
        compose::ButtonState state;
    };
    // The steps act on one button and build on each other, so their order counts: the press has to
    // be released before the focus step, whose expected state is not pressed. BM_SETSTATE changes
    // only the highlight and makes no click, so the form's click handler does not run.
    const Step steps[] = {
        {"normal", [] {}, {}},
        // (This skin's hovered picture is its normal one, so hovering shows in no pixel.)
        {"pressed", [&] { SendMessageW(button, BM_SETSTATE, TRUE, 0); }, {.pressed = true}},
        {"released", [&] { SendMessageW(button, BM_SETSTATE, FALSE, 0); }, {}},
        {"focused", [&] { SetFocus(button); }, {.focused = true}},
        {"disabled", [&] { EnableWindow(button, FALSE); }, {.enabled = false}},
    };
    for (const Step& step : steps) {
        step.act();
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        pumpMessages();
        EXPECT_EQ(buttonMismatches(form1, expected, button, step.state), 0) << step.what;
    }
}

// The pixels of a control's place in the window.
std::vector<std::uint32_t> pixelsOf(const Form1& form1, HWND control)
{
    // The pixels are listed row by row, so two results can be compared as whole vectors as long as
    // the control keeps its place and size. The control must lie wholly inside the window, since
    // Capture::at checks no range.
    const Capture shot = capture(form1.window);
    RECT place{};
    GetWindowRect(control, &place);
    const POINT origin = form1.origin();
    OffsetRect(&place, -origin.x, -origin.y);
    std::vector<std::uint32_t> out;
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x)
            out.push_back(shot.at(x, y));
    return out;
}

TEST_P(SkinnedWindowAtDpi, ButtonsShowTheFocusFromTheFirstFrameOnAndFollowIt)
{
    // Shown as the program shows it: no repaint asked for after the show.
    const Form1 form1(GetParam());
    form1.form->show();
    pumpMessages();
    HWND first = GetFocus();
    HWND other = platform::win32::control(*form1.form, u"Command2");
    ASSERT_TRUE(first && other);
    // The test needs two different buttons. If the focus started on Command2, Command3 plays the
    // one without it.
    if (first == other)
        other = platform::win32::control(*form1.form, u"Command3");
    wchar_t kind[16]{};
    GetClassNameW(first, kind, 16);
    ASSERT_EQ(std::wstring(kind), L"Button") << "the form's first control to focus is a button";

    // What is on the screen is what a paint of everything now puts there.
    const auto repaintedAlike = [&](const char* when) {
        // Both pictures are taken before the full repaint and compared with what that repaint
        // leaves, so a button that missed its own update shows up as a difference. The pictures
        // returned are the earlier ones, which show what the user saw.
        const std::vector<std::uint32_t> a = pixelsOf(form1, first), b = pixelsOf(form1, other);
        RedrawWindow(form1.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pumpMessages();
        EXPECT_EQ(a, pixelsOf(form1, first)) << when;
        EXPECT_EQ(b, pixelsOf(form1, other)) << when;
        return std::pair{a, b};
    };
    const auto [firstFocused, otherPlain] = repaintedAlike("after the show");
    // Only the messages that the focus change itself brings about run here, with no redraw asked
    // for, so each button has to repaint itself on losing or gaining the focus.
    SetFocus(other);
    pumpMessages();
    const auto [firstPlain, otherFocused] = repaintedAlike("after the focus moved");
    EXPECT_NE(firstFocused, firstPlain) << "the focus shows on the button";
    EXPECT_NE(otherFocused, otherPlain);
    SetFocus(first);
    pumpMessages();
    EXPECT_EQ(pixelsOf(form1, first), firstFocused) << "back";
    EXPECT_EQ(pixelsOf(form1, other), otherPlain) << "back";
}

TEST_P(SkinnedWindowAtDpi, TextBoxBorderIsEvenAndTheFocusRingSteady)
{
    const Form1 form1(GetParam());
    form1.showAndPaint();
    const ExpectedFrame expected(form1.scale());
    const TextBoxColours colours = textBoxColours(expected.model);
    // The four parameters give factors of 1, 1.25, 1.5 and 2. The thickness is a whole number of
    // device pixels and serves as the unit for all the depths sampled below.
    const int across = outlineThickness(GetParam() / 96.0);
    HWND box = platform::win32::control(*form1.form, u"Text1");
    RECT place{};
    GetWindowRect(box, &place);
    const POINT origin = form1.origin();
    OffsetRect(&place, -origin.x, -origin.y);
    const int midX = (place.left + place.right) / 2, midY = (place.top + place.bottom) / 2;
    // The pixel `depth` pixels in from each side's middle (the text is centred, clear of them).
    auto inFrom = [&](const Capture& shot, int depth) {
        // RECT's right and bottom lie just outside the box, so depth 0 on those sides is one less
        // than the edge.
        return std::vector<std::uint32_t>{shot.at(midX, place.top + depth), shot.at(midX, place.bottom - 1 - depth),
                                          shot.at(place.left + depth, midY), shot.at(place.right - 1 - depth, midY)};
    };
    auto all = [](std::uint32_t colour) { return std::vector<std::uint32_t>(4, colour); };
    // Builds 0x00RRGGBB, the order of a captured pixel, with red in the high byte. A COLORREF has
    // red in the low byte and would not match.
    auto rgbOf = [](Colour c) { return std::uint32_t(c.red()) << 16 | std::uint32_t(c.green()) << 8 | c.blue(); };

    Capture shot = capture(form1.window);
    EXPECT_EQ(inFrom(shot, 0), all(rgbOf(colours.border)));
    EXPECT_EQ(inFrom(shot, across - 1), all(rgbOf(colours.border))) << "the border is " << across << " pixels";
    EXPECT_EQ(inFrom(shot, across), all(rgbOf(colours.field))) << "no ring without the focus";
    EXPECT_EQ(shot.at(place.left - 1, midY), rgb(expected.composition.pixels.at(place.left - 1, midY)))
        << "the ground just outside the box";

    SetFocus(box);
    pumpMessages();
    shot = capture(form1.window);
    // With a thickness of t the border fills depths 0 to t - 1, the focus ring t to 2t - 1, and
    // the field begins at 2t. For t = 2 that is border at 0 and 1, ring at 2 and 3, field at 4.
    // Sampling the first and last pixel of the ring catches one that is too thin, too thick or
    // shifted.
    EXPECT_EQ(inFrom(shot, 0), all(rgbOf(colours.border)));
    EXPECT_EQ(inFrom(shot, across), all(rgbOf(colours.focus)));
    EXPECT_EQ(inFrom(shot, 2 * across - 1), all(rgbOf(colours.focus)));
    EXPECT_EQ(inFrom(shot, 2 * across), all(rgbOf(colours.field)));
}

// The value that equals the screen's own DPI sends no DPI message, so that run checks the window
// as it was first dressed and the others check it after the change.
INSTANTIATE_TEST_SUITE_P(Dpi, SkinnedWindowAtDpi, testing::Values(96, 120, 144, 192));

// The place is in client coordinates, fit for mouse messages and for indexing a Capture, but it
// must be mapped before it is compared with a screen position. The window has to be dressed
// already, since the result of of() is used without a check.
RECT titleButtonPlace(const Form1& form1, std::int32_t type)
{
    return win32::SkinnedWindow::of(form1.window)->titleButtonPlace(type);
}

void click(HWND window, const RECT& at)
{
    const LPARAM point = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    // The move comes first, as with a real mouse, so the button is hovered before it is pressed.
    // The messages are sent straight to the window and the real pointer stays where it is. The
    // pump then runs whatever the click only posted.
    SendMessageW(window, WM_MOUSEMOVE, 0, point);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(window, WM_LBUTTONUP, 0, point);
    pumpMessages();
}

TEST(SkinnedWindowTitleButtons, HoverAndPressChangeOnlyTheirButtonsLook)
{
    const Form1 form1;
    form1.showAndPaint();
    const win32::SkinnedWindow& skin = *win32::SkinnedWindow::of(form1.window);
    const RECT close = titleButtonPlace(form1, titleButton::close);
    const LPARAM centre = MAKELPARAM((close.left + close.right) / 2, (close.top + close.bottom) / 2);
    SendMessageW(form1.window, WM_MOUSEMOVE, 0, centre);
    EXPECT_EQ(skin.frameState().hovered, titleButton::close);
    EXPECT_EQ(skin.frameState().pressed, std::nullopt);
    SendMessageW(form1.window, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    EXPECT_EQ(skin.frameState().pressed, titleButton::close);
    // Let go elsewhere: no close, and the button looks plain again.
    SendMessageW(form1.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(close.left - 40, close.top));
    EXPECT_EQ(skin.frameState().pressed, std::nullopt);
    SendMessageW(form1.window, WM_LBUTTONUP, 0, MAKELPARAM(close.left - 40, close.top));
    // A close that had only been posted would still be waiting in the queue. It has to run before
    // the window can be said to have survived.
    pumpMessages();
    EXPECT_TRUE(IsWindow(form1.window));

    // The maximize place answers nothing: the window cannot grow.
    const RECT maximize = titleButtonPlace(form1, titleButton::maximize);
    RECT before{};
    GetWindowRect(form1.window, &before);
    click(form1.window, maximize);
    EXPECT_EQ(skin.frameState().hovered, std::nullopt);
    RECT after{};
    GetWindowRect(form1.window, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_FALSE(IsZoomed(form1.window));
    EXPECT_EQ(skin.frameState().pressed, std::nullopt);

    // It shows the compositor's greyed look for what the window does not offer: grey, and
    // the very pixels of the composition that marks it unavailable.
    RedrawWindow(form1.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Capture shot = capture(form1.window);
    const ExpectedFrame expected(form1.scale());
    // The reference is composed from the window's own state, so hover and press cannot cause a
    // difference. The assertion that follows makes sure that this state really marks maximize, and
    // nothing else, as unavailable.
    const compose::FrameState state = skin.frameState();
    ASSERT_EQ(state.unavailable, std::vector<std::int32_t>{titleButton::maximize});
    const compose::PixelBuffer& greyed
        = expected.frame->compose({expected.layout, expected.scale, state, u"", {}}).composition->pixels;
    for (int y = maximize.top; y < maximize.bottom; ++y)
        for (int x = maximize.left; x < maximize.right; ++x) {
            const std::uint32_t p = shot.at(x, y);
            ASSERT_EQ(p, rgb(greyed.at(x, y))) << x << "," << y;
            // Grey means equal red, green and blue: 0x808080 passes, while 0x0A246A fails because
            // 0x6A is not 0x24. ASSERT stops at the first bad pixel, which keeps one wrong button
            // from filling the log.
            ASSERT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && ((p >> 8) & 0xFF) == ((p >> 16) & 0xFF)) << x << "," << y;
        }
}

TEST(SkinnedWindowCaption, FollowsTheWindowsText)
{
    const Form1 form1;
    form1.showAndPaint();
    const ExpectedFrame expected(form1.scale());
    const Rect caption = expected.scale.device(expected.frame->captionPlace(expected.layout));
    auto differing = [&] {
        const Capture shot = capture(form1.window);
        int count = 0;
        for (int y = caption.top; y < caption.bottom; ++y)
            for (int x = caption.left; x < caption.right; ++x)
                count += shot.at(x, y) != rgb(expected.composition.pixels.at(x, y));
        return count;
    };
    EXPECT_GT(differing(), 0) << "the caption is drawn over the capsule";
    SetWindowTextW(form1.window, L"");
    // Without RDW_INVALIDATE this paints only what is already marked as needing it. The window
    // must therefore have invalidated its caption by itself when the text changed, or the old
    // caption stays and the count below is not 0.
    RedrawWindow(form1.window, nullptr, nullptr, RDW_UPDATENOW);
    EXPECT_EQ(differing(), 0) << "no caption left behind";
}

TEST(SkinnedWindowTitleButtons, AltF4Closes)
{
    const Form1 form1;
    form1.showAndPaint();
    // What the message loop makes of Alt+F4.
    SendMessageW(form1.window, WM_SYSKEYDOWN, VK_F4, 1 << 29);
    pumpMessages();
    EXPECT_FALSE(IsWindow(form1.window));
    MSG quit{};
    // pumpMessages put WM_QUIT back after meeting it, so it is found here. Removing it also keeps
    // it from reaching the message loops of later tests.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

// What the open window menu holds, read from inside its modal loop, which is then left by
// Esc, as the user leaves it.
struct OpenMenu {
    std::vector<std::u16string> items;
    // Starts as true, the opposite of what the test expects, so a menu that was never read cannot
    // pass for one with Restore disabled.
    bool restoreEnabled = true;
    bool seen = false;
    std::optional<std::size_t> highlighted;
    RECT place{};
    Capture shot;
};
// Global because a timer callback is given no pointer to the caller's data. It must be reset
// before each menu is opened, since the callback appends to items.
OpenMenu openMenu;

// Runs while the menu's own loop dispatches messages, the only time the test can look inside, as
// the call that opened the menu has not returned. The timer is killed first so that it fires once.
void CALLBACK readAndCloseMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const compose::WindowMenu* menu = win32::openWindowMenu();
    HWND popup = win32::openWindowMenuWindow();
    openMenu.seen = menu && popup;
    if (!openMenu.seen)
        return;
    for (const compose::MenuItem& item : menu->items())
        openMenu.items.emplace_back(item.text);
    openMenu.restoreEnabled = menu->enabled(0);
    openMenu.highlighted = menu->highlighted();
    GetWindowRect(popup, &openMenu.place);
    openMenu.shot = capture(popup);
    // Posted and not sent: the menu closes only after this callback has returned, so menu and
    // popup stay valid while they are read and captured.
    PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST(SkinnedWindowMenu, OrbAltSpaceAndTheTitleBarsRightClickOpenTheArabicMenu)
{
    const Form1 form1;
    form1.showAndPaint();
    const RECT orb = titleButtonPlace(form1, titleButton::windowMenu);
    const POINT origin = form1.origin();
    struct Way {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The coordinates differ by message: WM_LBUTTONDOWN takes client coordinates, WM_NCRBUTTONUP
    // takes screen coordinates and so adds the window's origin, and SC_KEYMENU takes the key's
    // character.
    const Way ways[] = {
        {"the orb", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((orb.left + orb.right) / 2, (orb.top + orb.bottom) / 2)},
        {"Alt+Space", WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE},
        {"right click on the title bar", WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(origin.x + 150, origin.y + 10)},
    };
    const std::vector<std::u16string> arabic{u"استعادة", u"نقل", u"تصغير", u"إغلاق"};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        openMenu = {};
        // Has to be set before the message is sent, because SendMessageW returns only once the
        // menu has closed, and closing it is the timer's work.
        SetTimer(nullptr, 0, 300, readAndCloseMenu);
        SendMessageW(form1.window, way.message, way.wParam, way.lParam);
        pumpMessages();
        EXPECT_TRUE(openMenu.seen);
        EXPECT_EQ(openMenu.items, arabic);
        EXPECT_FALSE(openMenu.restoreEnabled) << "nothing to restore from: the window is not minimized";
        EXPECT_TRUE(IsWindowVisible(form1.window));
        EXPECT_EQ(win32::openWindowMenu(), nullptr) << "Esc closed it";
    }
}

// Below the orb, its right edge at the orb's; in the skin's popup-menu look, pixel for pixel
// the compositor's where no text lies, each text against the right edge of its item.
TEST(SkinnedWindowMenu, DrawnRightToLeftInTheSkinsPopupMenuLook)
{
    const Form1 form1;
    form1.showAndPaint();
    const compose::Scale scale = form1.scale();
    RECT orb = titleButtonPlace(form1, titleButton::windowMenu);
    // Turns the orb's place into screen coordinates, those of the popup's GetWindowRect. The 2
    // stands for the rectangle's two corner points.
    MapWindowPoints(form1.window, nullptr, reinterpret_cast<POINT*>(&orb), 2);
    openMenu = {};
    SetTimer(nullptr, 0, 300, readAndCloseMenu);
    SendMessageW(form1.window, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
    pumpMessages();
    ASSERT_TRUE(openMenu.seen);
    EXPECT_EQ(openMenu.highlighted, std::size_t(1)) << "from the keyboard, Move is lit";
    const int below = scale.device(20) - scale.device(19); // one layout pixel below the orb
    EXPECT_NEAR(openMenu.place.top, orb.bottom + below, 1);
    // The right edges can line up only if the menu fits between the screen's left edge and the
    // orb's right edge. With the orb ending at 100 and a menu 130 wide the result is -30, and the
    // check is skipped.
    if (orb.right - (openMenu.place.right - openMenu.place.left) >= 0)
        EXPECT_NEAR(openMenu.place.right, orb.right, 1);

    const ExpectedFrame expected(scale);
    // Has to be in the same state as the menu that was open, with the same item lit, because the
    // items are compared with it pixel by pixel below.
    compose::WindowMenu menu({false}, true);
    const compose::Composition composed
        = menu.compose(*expected.skin, *compose::windowElement(expected.model), scale, {});
    const Capture& shot = openMenu.shot;
    ASSERT_EQ(shot.width, composed.pixels.width);
    ASSERT_EQ(shot.height, composed.pixels.height);
    const int w = shot.width;
    // The three outermost columns on each side must match exactly. The search for text below
    // begins at column 3 and ends before w - 3, so the two checks do not overlap.
    for (int y = 0; y < shot.height; ++y)
        for (const int x : {0, 1, 2, w - 3, w - 2, w - 1})
            ASSERT_EQ(shot.at(x, y), rgb(composed.pixels.at(x, y))) << "the skin's border at " << x << "," << y;
    for (std::size_t i = 0; i < menu.items().size(); ++i) {
        SCOPED_TRACE(i);
        const Rect item = scale.device(menu.itemRect(i));
        // Each pixel that differs from the textless composition counts as text. Those in the left
        // third go to left, all others to right: at a width of 150, columns 3 to 49 are left. Text
        // aligned to the right gives a clear count there and none in the left third.
        int left = 0, right = 0;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = 3; x < w - 3; ++x)
                if (shot.at(x, y) != rgb(composed.pixels.at(x, y)))
                    ++(x < w / 3 ? left : right);
        EXPECT_GT(right, 10);
        EXPECT_EQ(left, 0);
    }
    const Rect lit = scale.device(menu.itemRect(1));
    // Sampled near the left edge, where the loop above found no text, so it is the plain ground of
    // the lit item.
    EXPECT_EQ(shot.at(scale.device(6), (lit.top + lit.bottom) / 2), 0x0A246Au) << "the skin's selection colour";
}

// The menu's Move, from Alt+Space, Move lit, Enter: keys posted ahead run after the menu,
// in the move's own loop; the pointer's motion comes from a timer inside that loop.
struct MoveStep {
    WPARAM key = 0;        // a key, or
    POINT pointerBy{0, 0}; // the pointer moved by this much, then a click
};
// Global for the same reason as openMenu. It is filled before the timer is set and read inside the
// move's loop.
std::vector<MoveStep> pendingMotion;

// The new position is set on the real cursor before the messages are posted, and their lParam
// stays 0. The move must therefore go by the cursor and not by the coordinates in the message. The
// click that follows ends it.
void CALLBACK moveThePointer(HWND window, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(window, timer);
    for (const MoveStep& step : pendingMotion) {
        POINT at{};
        GetCursorPos(&at);
        SetCursorPos(at.x + step.pointerBy.x, at.y + step.pointerBy.y);
        PostMessageW(window, WM_MOUSEMOVE, 0, 0);
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    }
}

TEST(SkinnedWindowMenu, MoveFollowsTheKeysAndThePointerAndEscPutsItBack)
{
    const Form1 form1;
    form1.showAndPaint();
    const int step = form1.scale().device(compose::moveStep);
    struct Case {
        const char* name;
        std::vector<WPARAM> keys;
        POINT pointerBy; // then a click; {0, 0}: none
        POINT moved;
    };
    // Two steps right and one down, kept by Enter, give {2 * step, step}. Left and up undone by
    // Esc give {0, 0}. The pointer's 40 by 30 is in device pixels and is not scaled.
    const Case cases[] = {
        {"arrows, then Enter", {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {0, 0}, {2 * step, step}},
        {"arrows, then Esc: back", {VK_LEFT, VK_UP, VK_ESCAPE}, {0, 0}, {0, 0}},
        {"the pointer's motion, then a click", {}, {40, 30}, {40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the pointer at the same spot of the window for each case, as earlier cases may have
        // moved the window. For that reason before is also read anew below.
        SetCursorPos(form1.origin().x + 150, form1.origin().y + 200);
        pumpMessages();
        const POINT before = form1.origin();
        // The order in the queue decides who gets each key. The menu's loop takes this Enter and
        // closes, and the keys posted after it are left for the move's loop. All must be posted
        // before the WM_SYSCOMMAND below, which does not return until the move is over.
        PostMessageW(form1.window, WM_KEYDOWN, VK_RETURN, 0); // Move, lit from the keyboard
        for (const WPARAM key : c.keys)
            PostMessageW(form1.window, WM_KEYDOWN, key, 0);
        pendingMotion.clear();
        if (c.pointerBy.x || c.pointerBy.y) {
            pendingMotion.push_back({0, c.pointerBy});
            SetTimer(form1.window, 1, 200, moveThePointer);
        }
        SendMessageW(form1.window, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE); // returns when the move ends
        pumpMessages();
        const POINT after = form1.origin();
        EXPECT_EQ(after.x - before.x, c.moved.x);
        EXPECT_EQ(after.y - before.y, c.moved.y);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    EXPECT_TRUE(IsWindowVisible(form1.window));
}

// A skin object without the call Load makes, and the real one with a cut stream.
class SkinWithoutApply : public platform::Dispatch {
public:
    platform::InvokeResult invoke(std::int32_t dispid, const std::vector<platform::Variant>&) override
    {
        return platform::memberNotFound(dispid);
    }
};

TEST(SkinnedWindowFailingSkin, LoadReportsAndTheWindowIsNeverShownOrDressed)
{
    platform::registerClass(u"test.SkinWithoutApply",
                            [](const platform::ControlDesign&, std::span<const std::uint8_t>, platform::NativeControl) {
                                return platform::OutsideControl{nullptr, std::make_shared<SkinWithoutApply>()};
                            });
    platform::registerClass(u"test.CutSkin",
                            [](const platform::ControlDesign&, std::span<const std::uint8_t> stored,
                               platform::NativeControl) {
                                // Keeps only the first half of the stored bytes, so the stream
                                // breaks off in the middle of the skin. The object is created all
                                // the same, and the error is expected from Load.
                                std::vector<std::uint8_t> cut(stored.begin(), stored.begin() + stored.size() / 2);
                                return platform::OutsideControl{nullptr, std::make_shared<Skin>(std::move(cut))};
                            });
    struct Case {
        const char16_t* skinClass;
        platform::ErrorCode code;
    };
    for (const Case& c : {Case{u"test.SkinWithoutApply", platform::ErrorCode::MemberNotFound},
                          Case{u"test.CutSkin", platform::ErrorCode::ObjectFailed}}) {
        SCOPED_TRACE(platform::toUtf8(c.skinClass));
        platform::DesignTable design = calculator::form1Design();
        // Changes only this copy of the design. With the class behind Skin1 replaced, the
        // program's own Load handler runs unchanged against the failing object.
        for (platform::ControlDesign& control : design.controls)
            if (control.name == u"Skin1")
                control.className = c.skinClass;
        std::vector<platform::ErrorCode> reported;
        // The reporter writes to a local vector by reference, so the previous one is put back
        // straight after load(), before the vector goes out of scope.
        const platform::ErrorReporter previous = platform::setErrorReporter(
            [&](const platform::RuntimeError& error, platform::Form*) { reported.push_back(error.code()); });
        platform::Form form(design);
        form.bind(u"Form1.Load", skin::form1Load);
        EXPECT_FALSE(form.load());
        platform::setErrorReporter(previous);
        // Comparing the whole list also checks that the failure is reported exactly once.
        EXPECT_EQ(reported, std::vector<platform::ErrorCode>{c.code});
        HWND window = platform::win32::window(form);
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_FALSE(wearsSkin(form));
        EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_CAPTION, 0) << "left as it was";
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The classes must be registered before any test runs, because the forms are built from a
    // design that names its controls' classes. InitGoogleTest takes its own options out of argc
    // and argv.
    platform::Application application(argc, argv, {u"zahlawiya", u"الحاسبة الزهلوفية", u""});
    skinctl::registerClasses();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
