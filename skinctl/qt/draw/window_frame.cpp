/*
 * Wraps the compositor's window frame for Qt, converting its geometry and painting it with the
 * caption. paintWindow() keeps a view of the composed pixels with the text already drawn in, so a
 * repaint with nothing changed only copies the image. Though const, it updates the kept image,
 * font and direction, which must change together.
 */
#include "window_frame.h"

#include "buffer_image.h"
#include "caption.h"

namespace skinctl::qt::draw {
namespace {

Size toSize(QSize s) { return Size{s.width(), s.height()}; }

std::vector<Decoration> toQt(const std::vector<compose::Decoration>& in)
{
    std::vector<Decoration> out;
    out.reserve(in.size());
    for (const auto& d : in) out.push_back({d.element, toQRect(d.place), d.type});
    return out;
}

} // namespace

WindowFrame::WindowFrame(const PreparedSkin& skin, const Element& form)
    : frame_(skin.composer(), form), blend_(blendOf(form))
{
}

QMargins WindowFrame::margins() const
{
    const Edges& m = frame_.margins();
    return QMargins(m.left, m.top, m.right, m.bottom);
}

QRect WindowFrame::clientRect(QSize window) const { return toQRect(frame_.clientRect(toSize(window))); }

std::vector<Decoration> WindowFrame::decorations(QSize window) const { return toQt(frame_.decorations(toSize(window))); }

std::vector<Decoration> WindowFrame::titleButtons(QSize window) const { return toQt(frame_.titleButtons(toSize(window))); }

QRect WindowFrame::captionPlace(QSize window) const { return toQRect(frame_.captionPlace(toSize(window))); }

void WindowFrame::paintWindow(QPainter& painter, QSize window, const QString& caption, const QFont& font,
                              FrameState state) const
{
    const compose::FrameRequest request{toSize(window), scaleOf(painter), state, caption.toStdU16String(),
                                        fontRequestOf(font)};
    auto composed = frame_.compose(request);
    // The text is drawn into the kept pixels: another font or direction needs them anew.
    if (!composed.fresh && (font != font_ || painter.layoutDirection() != direction_)) {
        // Without forgetting first, compose() could return the same kept pixels, and the new
        // caption would be drawn over the old one.
        frame_.forget();
        composed = frame_.compose(request);
    }
    // Composed anew by another caller of the compositor's frame: the image no longer shows it.
    const bool seen = image_.constBits() == composed.composition->pixels.bytes();
    if (composed.fresh || !seen) {
        // A view and not a copy: the address test above relies on it, and the text painted below
        // goes into the composition's own pixels.
        image_ = imageOf(composed.composition->pixels);
        font_ = font;
        direction_ = painter.layoutDirection();
        QPainter text(&image_);
        // A new painter does not take over the other's direction, which drawTextRun() reads for
        // shaping and alignment.
        text.setLayoutDirection(direction_);
        drawTextRuns(text, composed.composition->text, font);
    }
    const BlendScope scope(painter, blend_);
    // The image carries the device pixel ratio, so no scaling is needed here.
    painter.drawImage(QPoint(0, 0), image_);
}

} // namespace skinctl::qt::draw
