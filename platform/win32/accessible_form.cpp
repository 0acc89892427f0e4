#include "platform/win32/accessible_form.h"

#include "platform/win32/window_form_backend.h"
#include "platform/win32/windows_text.h"

#include <algorithm>
#include <vector>

namespace platform::win32 {
namespace {

RECT clientOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// A window of the form and its children: the client area in the top-level window; in the
// client area the controls, each a window answering for itself or a part the client area
// draws.
class FormWindowSource final : public AccessibleSource {
public:
    FormWindowSource(HWND window, bool topLevel) : window_(window), topLevel_(topLevel) {}

    AccessibleElement element(int child) const override
    {
        if (child != 0) {
            const std::vector<Child> all = children();
            if (child > static_cast<int>(all.size()) || !all[static_cast<std::size_t>(child - 1)].drawn)
                return {}; // a window: its own object answers
            const WindowFormBackend* n = backendOf(window_);
            const WindowFormBackend::Control& c = *all[static_cast<std::size_t>(child - 1)].drawn;
            RECT place = n->placeOf(c);
            MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&place), 2);
            return c.drawn->element(place);
        }
        AccessibleElement e;
        e.role = ROLE_SYSTEM_CLIENT;
        e.location = clientOnScreen(window_);
        if (!IsWindowVisible(window_))
            e.state |= STATE_SYSTEM_INVISIBLE;
        if (topLevel_) {
            e.name = windowText(window_);
            e.state |= STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == window_)
                e.state |= STATE_SYSTEM_FOCUSED;
        }
        return e;
    }

    int childCount() const override { return static_cast<int>(children().size()); }

    HWND childWindow(int child) const override
    {
        const std::vector<Child> all = children();
        return child >= 1 && child <= static_cast<int>(all.size()) ? all[static_cast<std::size_t>(child - 1)].window
                                                                    : nullptr;
    }

private:
    struct Child {
        HWND window = nullptr;
        const WindowFormBackend::Control* drawn = nullptr;
    };

    std::vector<Child> children() const
    {
        const WindowFormBackend* n = backendOf(window_);
        if (!n)
            return {};
        if (topLevel_)
            return n->clientArea ? std::vector<Child>{Child{n->clientArea}} : std::vector<Child>{};
        // In reading order, as a screen reader reads the window through: top to bottom,
        // and along a row from the right, as Arabic reads, so each box follows its caption.
        std::vector<const WindowFormBackend::Control*> placed;
        for (const WindowFormBackend::Control& c : n->controls)
            if ((c.window || c.drawn) && c.place)
                placed.push_back(&c);
        std::stable_sort(placed.begin(), placed.end(), [](const auto* a, const auto* b) {
            if (a->place->top != b->place->top)
                return a->place->top < b->place->top;
            return a->place->left + a->place->width > b->place->left + b->place->width;
        });
        std::vector<Child> all;
        for (const WindowFormBackend::Control* c : placed)
            all.push_back(c->window ? Child{c->window} : Child{nullptr, c});
        return all;
    }

    HWND window_;
    bool topLevel_;
};

} // namespace

std::shared_ptr<AccessibleSource> accessibleFormWindow(HWND window)
{
    return std::make_shared<FormWindowSource>(window, true);
}

std::shared_ptr<AccessibleSource> accessibleClientArea(HWND clientArea)
{
    return std::make_shared<FormWindowSource>(clientArea, false);
}

} // namespace platform::win32
