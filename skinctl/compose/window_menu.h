// The window menu, free of any toolkit: its items and their order, which are usable in
// the window's present state, the keyboard and the pointer over it, and its pixels in the
// skin's popup-menu look, drawn right to left. A face shows the composition in a popup
// window of its own and feeds it the events, in layout pixels of the menu.
#pragma once

#include "prepared_skin.h"
#include "text_run.h"
#include "title_bar.h"

#include <optional>
#include <vector>

namespace skinctl::compose {

enum class MenuCommand { Restore, Move, Minimize, Close };

struct MenuItem {
    MenuCommand command;
    std::u16string_view text;
    bool separatorBefore = false;
};

// The window's items, top to bottom.
const std::vector<MenuItem>& windowMenuItems();

// What the menu's enabling depends on. The window has a fixed size, so it neither grows
// nor is resized, and restoring means coming back from minimized.
struct WindowState {
    bool minimized = false;
};

enum class MenuKey { Up, Down, Enter, Escape };

struct MenuOutcome {
    enum Kind {
        Open,      // still open; `changed` says the highlight moved
        Chosen,    // closed with `command`
        Dismissed, // closed with no choice
    };
    Kind kind = Open;
    MenuCommand command = MenuCommand::Close;
    bool changed = false;
    // Dismissed by a press outside the menu: that press belongs to what lies under it.
    bool pressOutside = false;
    friend bool operator==(const MenuOutcome&, const MenuOutcome&) = default;
};

class WindowMenu {
public:
    // Opened from the keyboard, the first usable item is highlighted at once.
    explicit WindowMenu(WindowState state, bool byKeyboard = false);

    const std::vector<MenuItem>& items() const { return windowMenuItems(); }
    bool enabled(std::size_t item) const;
    // The item Enter on the window's icon would run: shown in bold.
    bool isDefault(std::size_t item) const;
    std::optional<std::size_t> highlighted() const { return highlighted_; }

    MenuOutcome key(MenuKey key);
    // Pointer over the menu, layout pixels of the menu; outside it has none.
    MenuOutcome move(Point p);
    MenuOutcome press(Point p);
    MenuOutcome release(Point p);

    // Layout pixels.
    Size size() const;
    Rect itemRect(std::size_t item) const;
    std::optional<std::size_t> itemAt(Point p) const;

    // The menu in the skin's m_PopupMenu look (the window element's), its item texts
    // as runs aligned to the right, as Arabic reads; a navy menu when the skin has none.
    Composition compose(const PreparedSkin& skin, const Element& form, Scale scale, const FontRequest& font) const;

private:
    WindowState state_;
    std::optional<std::size_t> highlighted_;
    bool contains(Point p) const;
    MenuOutcome step(int direction);
};

// Layout sizes of the menu's parts.
namespace menuMetrics {
inline constexpr std::int32_t width = 120, itemHeight = 19, separatorHeight = 7, padding = 3;
inline constexpr std::int32_t textLead = 14, textTrail = 10; // from the right edge, from the left
} // namespace menuMetrics

} // namespace skinctl::compose
