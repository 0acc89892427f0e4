/*
 * Keeps one changing piece of state, the highlighted item: keys and the pointer set it, and
 * compose reads it back to paint the bar. Which items are usable follows from the window state
 * given at construction, and stepping, choosing and drawing all ask enabled for it. itemRect lays
 * out the rows, itemAt runs it backwards for hit tests, and size has to add up the same heights.
 * Closing is only reported in the outcome, so the caller must take the menu down itself.
 */
#include "window_menu.h"

#include "picture.h"

namespace skinctl::compose {
namespace {

// The skin's popup-menu text styles: normal, disabled, highlighted.
constexpr std::size_t normalText = 0, disabledText = 1, highlightedText = 2;

// Falls back when the set is missing, too short or holds a style marked as not present, so compose
// can use the result unchecked.
TextStyle menuText(const PictureSet* menu, std::size_t which, Colour fallback)
{
    if (menu && which < menu->texts.size() && menu->texts[which].present) return menu->texts[which];
    return TextStyle{true, fallback, align::left | align::vcenter, 0, {}};
}

} // namespace

const std::vector<MenuItem>& windowMenuItems()
{
    // Built on the first call and kept, so the returned reference stays valid. Positions in this
    // list serve as the item numbers everywhere else.
    static const std::vector<MenuItem> items{
        {MenuCommand::Restore, u"استعادة"},
        {MenuCommand::Move, u"نقل"},
        {MenuCommand::Minimize, u"تصغير"},
        {MenuCommand::Close, u"إغلاق", true},
    };
    return items;
}

WindowMenu::WindowMenu(WindowState state, bool byKeyboard) : state_(state)
{
    // Nothing is highlighted yet, so this finds the first usable item: Restore (0) when minimized,
    // otherwise Move (1).
    if (byKeyboard) step(+1);
}

bool WindowMenu::enabled(std::size_t item) const
{
    if (item >= items().size()) return false;
    switch (items()[item].command) {
    case MenuCommand::Restore: return state_.minimized;
    case MenuCommand::Move: return !state_.minimized;
    case MenuCommand::Minimize: return !state_.minimized;
    case MenuCommand::Close: return true;
    }
    return false;
}

bool WindowMenu::isDefault(std::size_t item) const
{
    return item < items().size() && items()[item].command == MenuCommand::Close;
}

MenuOutcome WindowMenu::step(int direction)
{
    const auto count = std::int64_t(items().size());
    // Without a highlight the walk starts one place outside the list, so its first step lands on
    // an end: -1 + 1 = 0 going down, 4 - 1 = 3 going up.
    std::int64_t at = highlighted_ ? std::int64_t(*highlighted_) : (direction > 0 ? -1 : count);
    // At most one full round, so the loop ends even if nothing is usable; coming back to the same
    // item reports changed as false.
    for (std::int64_t tried = 0; tried < count; ++tried) {
        // The remainder of a negative number is negative in C++, hence the added count: up from
        // item 0, (-1 % 4 + 4) % 4 = 3. The count is signed for the same reason.
        at = ((at + direction) % count + count) % count; // round from the last to the first
        if (enabled(std::size_t(at))) {
            const bool changed = highlighted_ != std::size_t(at);
            highlighted_ = std::size_t(at);
            return {MenuOutcome::Open, {}, changed};
        }
    }
    return {};
}

MenuOutcome WindowMenu::key(MenuKey key)
{
    switch (key) {
    case MenuKey::Up: return step(-1);
    case MenuKey::Down: return step(+1);
    case MenuKey::Enter:
        // Enter with nothing highlighted leaves the menu open.
        if (highlighted_ && enabled(*highlighted_)) return {MenuOutcome::Chosen, items()[*highlighted_].command};
        return {};
    case MenuKey::Escape: return {MenuOutcome::Dismissed};
    }
    return {};
}

// Covers the padding and the separator too, where itemAt finds nothing, so a press there does not
// dismiss the menu.
bool WindowMenu::contains(Point p) const
{
    const Size s = size();
    return p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height;
}

std::optional<std::size_t> WindowMenu::itemAt(Point p) const
{
    for (std::size_t i = 0; i < items().size(); ++i) {
        const Rect r = itemRect(i);
        // Right and bottom are exclusive, so touching rows share no pixel: y = 22 is item 1, not
        // item 0.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
    }
    return std::nullopt;
}

MenuOutcome WindowMenu::move(Point p)
{
    // Over a disabled item, a separator or outside nothing is highlighted, as menus do.
    const std::optional<std::size_t> under = itemAt(p);
    const std::optional<std::size_t> now = under && enabled(*under) ? under : std::nullopt;
    // Leaving the menu keeps what the keyboard highlighted.
    if (!contains(p)) return {};
    const bool changed = now != highlighted_;
    highlighted_ = now;
    return {MenuOutcome::Open, {}, changed};
}

MenuOutcome WindowMenu::press(Point p)
{
    // A press inside only moves the highlight; choosing waits for the release.
    if (!contains(p)) return {MenuOutcome::Dismissed, {}, false, true};
    return move(p);
}

MenuOutcome WindowMenu::release(Point p)
{
    // Let go outside (the press that opened the menu, say) or on what cannot be chosen:
    // the menu stays open.
    MenuOutcome moved = move(p);
    const std::optional<std::size_t> under = itemAt(p);
    // No earlier press inside is required, so one press, drag and release can open the menu and
    // choose.
    if (under && enabled(*under)) return {MenuOutcome::Chosen, items()[*under].command};
    return moved;
}

Size WindowMenu::size() const
{
    // With the present items: 2 * 3 + 4 * 19 + 7 = 89. A change to the spacing here must be made
    // in itemRect as well.
    std::int32_t h = 2 * menuMetrics::padding;
    for (const MenuItem& item : items())
        h += menuMetrics::itemHeight + (item.separatorBefore ? menuMetrics::separatorHeight : 0);
    return {menuMetrics::width, h};
}

Rect WindowMenu::itemRect(std::size_t item) const
{
    std::int32_t top = menuMetrics::padding;
    for (std::size_t i = 0; i < items().size(); ++i) {
        if (items()[i].separatorBefore) top += menuMetrics::separatorHeight;
        // The separator before an item lies above its rectangle: Close starts at 3 + 3 * 19 + 7 =
        // 67 and ends at 86.
        if (i == item) return {0, top, menuMetrics::width, top + menuMetrics::itemHeight};
        top += menuMetrics::itemHeight;
    }
    return {};
}

Composition WindowMenu::compose(const PreparedSkin& skin, const Element& form, Scale scale,
                                const FontRequest& font) const
{
    const PictureSet* menu = form.pictures("m_PopupMenu");
    const Size s = size();
    Composition c;
    c.pixels = PixelBuffer::forLayout(s, scale);
    const Rect whole{0, 0, s.width, s.height};
    const Picture* ground = pictureOf(form, "m_PopupMenu");
    // Side borders assumed when the skin has no ground picture.
    Edges edges{5, 0, 5, 0};
    if (ground) {
        drawPicture(c.pixels, skin, *ground, whole, Blend::Copy);
        edges = ground->fixed;
    } else {
        fillPixels(c.pixels, scale.device(whole), pixel(0x1c, 0x24, 0x6c, 255), Blend::Copy);
    }
    const Colour selection = menu && !menu->colours.empty() ? menu->colours.front() : Colour::rgb(10, 36, 106);
    const TextStyle normal = menuText(menu, normalText, Colour::rgb(255, 248, 213));
    const TextStyle disabled = menuText(menu, disabledText, Colour::rgb(128, 128, 128));
    const TextStyle lit = menuText(menu, highlightedText, Colour::rgb(255, 255, 255));
    // Colour keeps its top byte 0, so full opacity has to be supplied here.
    const auto opaque = [](Colour k) { return pixel(k.red(), k.green(), k.blue(), 255); };
    // Inside the picture's fixed edges, which draw the menu's side borders.
    const std::int32_t inLeft = std::max(edges.left, 2), inRight = s.width - std::max(edges.right, 2);

    for (std::size_t i = 0; i < items().size(); ++i) {
        const Rect r = itemRect(i);
        if (items()[i].separatorBefore) {
            // The middle row of the gap: for Close at 67 the gap is 60 to 66 and the line lies at
            // 67 - 3 - 1 = 63.
            const std::int32_t y = r.top - menuMetrics::separatorHeight / 2 - 1;
            fillPixels(c.pixels, scale.device(Rect{inLeft + 2, y, inRight - 2, y + 1}), opaque(disabled.colour),
                       Blend::Copy);
        }
        const bool on = highlighted_ == i;
        if (on)
            fillPixels(c.pixels, scale.device(Rect{inLeft, r.top, inRight, r.bottom}), opaque(selection),
                       Blend::Copy);
        // Disabled is tested first, so it wins over a highlight.
        const TextStyle& style = !enabled(i) ? disabled : on ? lit : normal;
        // A fresh copy for each item, or the bold weight would carry over to the items after it.
        FontRequest itemFont = font;
        if (isDefault(i)) itemFont.weight = 700;
        // "left" of the skin's style is the leading edge: the right side, as Arabic reads.
        const Rect box{inLeft + menuMetrics::textTrail, r.top, inRight - menuMetrics::textLead, r.bottom};
        c.text.push_back(textRun(std::u16string(items()[i].text), box, scale, style, itemFont));
    }
    return c;
}

} // namespace skinctl::compose
