// The skinned window: its frame, the decorations of "Form" and the tiled client area.
//
// The side borders run the window's full height; the top and bottom borders run between
// them, so the title capsule starts at the left margin, as it does in the skin's template.
// The children of "Form" are then placed in the whole window rectangle and drawn over the
// borders in their stored order.
#pragma once

#include "prepared_skin.h"

#include <QFont>
#include <QPainter>
#include <QSize>

#include <optional>
#include <vector>

namespace skinctl::draw {

// The m_Type of the static that marks where the window's caption goes.
inline constexpr std::int32_t captionPlaceType = -1000;

// A decoration of the window at its place for one window size.
struct Decoration {
    const Element* element = nullptr;
    QRect place;
    std::int32_t type = 0; // m_Type
};

// The skin names only a normal picture for title-bar buttons: hovering lightens it and
// pressing darkens it, so the pointer and the click are both visible.
enum class TitleButtonLook { Normal, Hovered, Pressed };

// Which title-bar button, by m_Type, the pointer is over or holds down, and whether the
// window is active. An inactive window uses m_InactiveFrame where the skin gives it and
// keeps the active frame where it does not.
struct FrameState {
    std::optional<std::int32_t> hovered{}, pressed{};
    bool active = true;
    friend bool operator==(const FrameState&, const FrameState&) = default;
};

class WindowFrame {
public:
    // `form` is the skin's window element; both must outlive the frame.
    WindowFrame(const PreparedSkin& skin, const Element& form);

    QMargins margins() const { return margins_; }
    QRect clientRect(QSize window) const;
    // Every decoration, children before their own children, in drawing order.
    std::vector<Decoration> decorations(QSize window) const;
    std::vector<Decoration> titleButtons(QSize window) const;
    // Where the caption goes; empty when the skin marks no place for it.
    QRect captionPlace(QSize window) const;

    // The whole window for a paint event: the tiled client area (when the skin skins it),
    // borders, decorations and caption. They are drawn once into an image kept for the
    // last size, caption, font, title-bar state and pixel ratio, so a repaint is one copy.
    void paintWindow(QPainter& painter, QSize window, const QString& caption, const QFont& font,
                     FrameState state = {}) const;

    // Draws borders, decorations and caption; leaves the client area alone.
    void paint(QPainter& painter, QSize window, const QString& caption, const QFont& font,
               FrameState state = {}) const;
    // Fills the client area with the tiled background.
    void paintBackground(QPainter& painter, const QRect& client) const;
    void paintTitleButton(QPainter& painter, const Decoration& button, TitleButtonLook look) const;

private:
    const PreparedSkin& skin_;
    const Element& form_;
    QMargins margins_;
    const QImage* background_ = nullptr;
    bool skinsClientArea_ = true;

    struct CacheKey {
        QSize window;
        QString caption;
        QFont font;
        FrameState state;
        qreal ratio = 0;
        bool operator==(const CacheKey&) const = default;
    };
    mutable CacheKey cachedKey_;
    mutable QImage cached_;
    void place(const Element& element, const Rect& parent, std::vector<Decoration>& out) const;
};

// The skin's window element ("Form" by name, else the first of window kind), or nullptr.
const Element* windowElement(const SkinModel& model);

} // namespace skinctl::draw
