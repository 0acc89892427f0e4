// The skinned window painted with Qt: the compositor's window composition, with its
// caption drawn into the kept buffer once, copied to the painter on each repaint.
#pragma once

#include "prepared_skin.h"
#include "skinctl/compose/window_frame.h"

#include <QFont>
#include <QMargins>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <vector>

namespace skinctl::qt::draw {

using compose::FrameState;

// A decoration of the window at its place for one window size.
struct Decoration {
    const Element* element = nullptr;
    QRect place;
    std::int32_t type = 0; // m_Type
};

class WindowFrame {
public:
    // `form` is the skin's window element; both must outlive the frame.
    WindowFrame(const PreparedSkin& skin, const Element& form);

    QMargins margins() const;
    QRect clientRect(QSize window) const;
    // Every decoration, children before their own children, in drawing order.
    std::vector<Decoration> decorations(QSize window) const;
    std::vector<Decoration> titleButtons(QSize window) const;
    // Where the caption goes; empty when the skin marks no place for it.
    QRect captionPlace(QSize window) const;
    const compose::WindowFrame& composer() const { return frame_; }

    // The whole window for a paint event, at the painter's device pixel ratio and in its
    // layout direction. Composed (and the caption drawn) only when the size, caption, font,
    // state, ratio or direction changed, so a repaint is one copy.
    void paintWindow(QPainter& painter, QSize window, const QString& caption, const QFont& font,
                     FrameState state = {}) const;

private:
    compose::WindowFrame frame_;
    compose::Blend blend_;
    mutable QImage image_; // over the compositor's kept buffer
    mutable QFont font_;
    mutable Qt::LayoutDirection direction_ = Qt::LeftToRight;
};

// The skin's window element ("Form" by name, else the first of window kind), or nullptr.
inline const Element* windowElement(const SkinModel& model) { return compose::windowElement(model); }

} // namespace skinctl::qt::draw
