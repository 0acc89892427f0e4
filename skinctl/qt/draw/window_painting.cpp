#include "window_painting.h"

#include "buffer_image.h"
#include "caption.h"

namespace skinctl::qt::draw {

void paintWindow(QPainter& painter, const compose::WindowFrame& frame, compose::Blend blend, WindowImage& kept,
                 QSize window, const QString& caption, const QFont& font, compose::FrameState state)
{
    const compose::FrameRequest request{Size{window.width(), window.height()}, scaleOf(painter), state,
                                        caption.toStdU16String(), fontRequestOf(font)};
    auto composed = frame.compose(request);
    // The text is drawn into the kept pixels: another font or direction needs them anew.
    if (!composed.fresh && (font != kept.font || painter.layoutDirection() != kept.direction)) {
        frame.forget();
        composed = frame.compose(request);
    }
    // Composed anew by another caller of the compositor's frame: the image no longer shows it.
    const bool seen = kept.image.constBits() == composed.composition->pixels.bytes();
    if (composed.fresh || !seen) {
        kept.image = imageOf(composed.composition->pixels);
        kept.font = font;
        kept.direction = painter.layoutDirection();
        QPainter text(&kept.image);
        text.setLayoutDirection(kept.direction);
        drawTextRuns(text, composed.composition->text, font);
    }
    const BlendScope scope(painter, blend);
    painter.drawImage(QPoint(0, 0), kept.image);
}

} // namespace skinctl::qt::draw
