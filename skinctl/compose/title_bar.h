// The title bar's behaviour, free of any toolkit: which button the pointer is over or
// holds, and what a press, a release, a double-click or a key asks the window to do. Each
// face turns its events into these calls, in layout pixels of the window, and carries out
// the action that comes back.
#pragma once

#include "window_frame.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace skinctl::compose {

// What the skin's m_Type of a title-bar button means to us.
enum class TitleButton : std::int32_t { Close = 1, Maximize = 4, Minimize = 5, WindowMenu = 7 };

// Whether the window offers the button: it cannot grow, so maximize answers nothing, and
// neither does a kind we do not know.
bool offered(std::int32_t type);
// The button's name for assistive technology, in Arabic; empty for a kind we do not know.
std::u16string_view titleButtonName(std::int32_t type);

struct Point {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A title-bar button as the window shows it, for faces and assistive technology alike.
struct TitleButtonInfo {
    std::int32_t type = 0; // m_Type, a TitleButton where we know it
    Rect place;            // layout pixels of the window
    std::u16string_view name;
    bool available = false;
};

enum class PointerButton { Left, Right };

// Keys the window takes for itself, wherever the focus is.
enum class TitleKey { AltSpace, AltF4 };

struct TitleAction {
    enum Kind {
        None,
        Close,
        Minimize,
        OpenMenu,  // the window menu, its top right corner at `at`
        StartDrag, // the window follows the pointer while the button is held
    };
    Kind kind = None;
    Point at;              // layout pixels of the window
    bool byKeyboard = false; // the menu opens with its first usable item highlighted
    friend bool operator==(const TitleAction&, const TitleAction&) = default;
};

class TitleBar {
public:
    // `frame` must outlive the title bar. Two presses on the orb within `doubleClickMs`
    // and `doubleClickDistance` layout pixels of each other are a double-click.
    TitleBar(const WindowFrame& frame, Size window, std::int32_t doubleClickMs = 500,
             std::int32_t doubleClickDistance = 4);

    TitleAction move(Point p);
    TitleAction press(Point p, PointerButton button, std::int64_t timeMs);
    TitleAction release(Point p, PointerButton button);
    // The toolkit's own double-click is taken as a press: the title bar tells a double-click
    // from the presses it has seen, so a first click that went elsewhere (the one that
    // ended a move, say) does not make the next press on the orb close the window.
    TitleAction doubleClick(Point p, PointerButton button, std::int64_t timeMs) { return press(p, button, timeMs); }
    TitleAction leave();
    TitleAction key(TitleKey key);
    // The button pressed other than by the pointer (assistive technology): what a click
    // on it asks for; nothing for one the window does not offer.
    TitleAction click(std::int32_t type);
    // The button the press went down on is let go without a click (the capture was lost).
    void cancel();

    // The frame's look for the present pointer.
    FrameState state(bool active) const;
    std::optional<std::int32_t> hovered() const { return hovered_; }
    std::optional<std::int32_t> pressed() const { return held_ && hovered_ == held_ ? held_ : std::nullopt; }

    // Where the window takes the pointer as its own: on a button, or on the caption (which
    // drags the window), or neither (the client area).
    std::optional<std::int32_t> buttonAt(Point p) const;
    bool onCaption(Point p) const;
    std::vector<TitleButtonInfo> buttons() const;
    // Where the window menu opens from the orb or Alt+Space: below the orb, its right edge
    // at the orb's right edge, as a right-to-left menu opens.
    Point menuAnchor() const;

private:
    const WindowFrame& frame_;
    Size window_;
    std::int32_t doubleClickMs_, doubleClickDistance_;
    std::optional<std::int32_t> hovered_, held_;
    std::optional<std::pair<Point, std::int64_t>> lastOrbPress_;
};

} // namespace skinctl::compose
