/*
 * Turns pointer and key events into actions for the window to carry out. press() and release()
 * first call move(), which asks the frame what lies at the point and sets the hovered button;
 * press() then arms that button and release() fires it if the pointer is still there. The
 * window-menu button acts on the press instead, and its last press is remembered to tell a
 * double-click. state() hands the hovered and held buttons to the frame for drawing.
 */
#include "title_bar.h"

#include <cstdlib>

namespace skinctl::compose {

bool offered(std::int32_t type)
{
    switch (TitleButton(type)) {
    case TitleButton::Close:
    case TitleButton::Minimize:
    case TitleButton::WindowMenu: return true;
    case TitleButton::Maximize: break;
    }
    return false;
}

std::u16string_view titleButtonName(std::int32_t type)
{
    switch (TitleButton(type)) {
    case TitleButton::Close: return u"إغلاق";
    case TitleButton::Maximize: return u"تكبير";
    case TitleButton::Minimize: return u"تصغير";
    case TitleButton::WindowMenu: return u"قائمة النافذة";
    }
    return {};
}

TitleBar::TitleBar(const WindowFrame& frame, Size window, std::int32_t doubleClickMs,
                   std::int32_t doubleClickDistance)
    : frame_(frame), window_(window), doubleClickMs_(doubleClickMs), doubleClickDistance_(doubleClickDistance)
{
}

std::optional<std::int32_t> TitleBar::buttonAt(Point p) const
{
    return frame_.titleButtonAt(window_, p.x, p.y);
}

bool TitleBar::onCaption(Point p) const
{
    return p.x >= 0 && p.x < window_.width && p.y >= 0 && p.y < frame_.margins().top && !buttonAt(p);
}

std::vector<TitleButtonInfo> TitleBar::buttons() const
{
    std::vector<TitleButtonInfo> out;
    for (const Decoration& d : frame_.titleButtons(window_))
        out.push_back({d.type, d.place, titleButtonName(d.type), offered(d.type)});
    return out;
}

Point TitleBar::menuAnchor() const
{
    // With the orb's place ending at right 30 and bottom 24, the menu opens at 30, 25. A skin
    // without an orb gets the corner of the client area instead.
    for (const Decoration& d : frame_.titleButtons(window_))
        if (d.type == std::int32_t(TitleButton::WindowMenu)) return {d.place.right, d.place.bottom + 1};
    return {frame_.margins().left, frame_.margins().top};
}

TitleAction TitleBar::move(Point p)
{
    const std::optional<std::int32_t> under = buttonAt(p);
    // A button the window does not offer answers no pointer.
    hovered_ = under && offered(*under) ? under : std::nullopt;
    return {};
}

TitleAction TitleBar::leave()
{
    // held_ stays, so a press survives the pointer leaving and coming back before the release.
    hovered_.reset();
    return {};
}

void TitleBar::cancel()
{
    held_.reset();
}

TitleAction TitleBar::press(Point p, PointerButton button, std::int64_t timeMs)
{
    move(p);
    if (button != PointerButton::Left) return {};
    // With the default limits, presses at 10, 10 and then 14, 8, 500 ms later, close the window;
    // at 15, 8 the second opens the menu again.
    if (hovered_ == std::int32_t(TitleButton::WindowMenu)) {
        // The menu opens as the orb goes down; a second press there soon after closes the
        // window, as a double-click on a window's icon does.
        if (lastOrbPress_ && timeMs - lastOrbPress_->second <= doubleClickMs_
            && std::abs(p.x - lastOrbPress_->first.x) <= doubleClickDistance_
            && std::abs(p.y - lastOrbPress_->first.y) <= doubleClickDistance_) {
            // Forgotten, so that a third quick press opens the menu.
            lastOrbPress_.reset();
            return {TitleAction::Close};
        }
        lastOrbPress_ = {p, timeMs};
        return {TitleAction::OpenMenu, menuAnchor()};
    }
    // A left press anywhere else breaks the pair, so orb, caption, orb in quick succession is no
    // double-click.
    lastOrbPress_.reset();
    if (hovered_) {
        held_ = hovered_;
        return {};
    }
    if (onCaption(p)) return {TitleAction::StartDrag, p};
    return {};
}

TitleAction TitleBar::release(Point p, PointerButton button)
{
    move(p);
    if (button == PointerButton::Right) {
        // Unlike onCaption(), this band includes the buttons, so a right click on one also opens
        // the menu.
        if (p.x >= 0 && p.x < window_.width && p.y >= 0 && p.y < frame_.margins().top)
            return {TitleAction::OpenMenu, p};
        return {};
    }
    if (!held_) return {};
    const std::int32_t was = *held_;
    held_.reset();
    if (hovered_ != was) return {}; // let go elsewhere: no click
    switch (TitleButton(was)) {
    case TitleButton::Close: return {TitleAction::Close};
    case TitleButton::Minimize: return {TitleAction::Minimize};
    default: return {};
    }
}

TitleAction TitleBar::key(TitleKey key)
{
    switch (key) {
    case TitleKey::AltSpace: return {TitleAction::OpenMenu, menuAnchor(), true};
    case TitleKey::AltF4: return {TitleAction::Close};
    }
    return {};
}

TitleAction TitleBar::click(std::int32_t type)
{
    if (!offered(type)) return {};
    switch (TitleButton(type)) {
    case TitleButton::Close: return {TitleAction::Close};
    case TitleButton::Minimize: return {TitleAction::Minimize};
    case TitleButton::WindowMenu: return {TitleAction::OpenMenu, menuAnchor(), true};
    default: return {};
    }
}

FrameState TitleBar::state(bool active) const
{
    FrameState s;
    s.active = active;
    s.hovered = hovered_;
    // Empty while the pointer is off the held button, so the button springs back until the pointer
    // returns.
    s.pressed = pressed();
    for (const Decoration& d : frame_.titleButtons(window_))
        if (!offered(d.type)) s.unavailable.push_back(d.type);
    return s;
}

} // namespace skinctl::compose
