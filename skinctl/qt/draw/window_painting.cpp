#include "window_painting.h"

#include "buffer_image.h"
#include "caption.h"

#include <algorithm>

namespace skinctl::qt::draw {
namespace {

// A piece's first `rows` rows at window row `top`, in runs of at most 64 rows: Qt's raster
// engine hands a copy of more rows to its worker threads, which for a border a few pixels
// wide costs more than the copy itself.
void drawPiece(QPainter& painter, const QImage& image, const compose::PixelBuffer& piece, int top, int rows)
{
    constexpr int run = 64;
    const qreal ratio = image.devicePixelRatio();
    for (int y = 0; y < rows; y += run) {
        const int n = std::min(run, rows - y);
        painter.drawImage(QRectF(piece.left / ratio, (top + y) / ratio, piece.width / ratio, n / ratio), image,
                          QRectF(0, y, piece.width, n));
    }
}

// Whether a run's text, which may reach past its box by about its height, can land on a piece.
bool mayReach(const compose::TextRun& run, const compose::PixelBuffer& piece)
{
    const Rect box = piece.scale.device(run.layoutBox);
    const int reach = box.height();
    const Rect a = piece.area();
    return box.left - reach < a.right && a.left < box.right + reach && box.top - reach < a.bottom
           && a.top < box.bottom + reach;
}

} // namespace

void paintWindow(QPainter& painter, const compose::WindowFrame& frame, compose::Blend blend, WindowImage& kept,
                 QSize window, const QString& caption, const QFont& font, compose::FrameState state)
{
    const compose::FrameRequest request{Size{window.width(), window.height()}, scaleOf(painter), state,
                                        caption.toStdU16String(), fontRequestOf(font)};
    auto composed = frame.composePieces(request);
    // The text is drawn into the kept pixels: another font or direction needs them anew.
    if (!composed.fresh && (font != kept.font || painter.layoutDirection() != kept.direction)) {
        frame.forget();
        composed = frame.composePieces(request);
    }
    compose::WindowFrame::Pieces& pieces = *composed.pieces;
    // Composed anew by another caller of the compositor's frame: the images no longer show it.
    const bool seen = !kept.borders.empty() && !pieces.borders.empty()
                      && kept.borders.front().constBits() == pieces.borders.front().bytes();
    if (composed.fresh || !seen) {
        kept.borders.clear();
        for (compose::PixelBuffer& piece : pieces.borders) {
            QImage image = imageOf(piece);
            const qreal ratio = image.devicePixelRatio();
            QPainter text(&image);
            text.setLayoutDirection(painter.layoutDirection());
            text.translate(-piece.left / ratio, -piece.top / ratio);
            for (const compose::TextRun& run : pieces.text)
                if (mayReach(run, piece)) drawTextRun(text, run, font);
            text.end();
            kept.borders.push_back(image);
        }
        kept.band = imageOf(pieces.band);
        kept.font = font;
        kept.direction = painter.layoutDirection();
    }
    const BlendScope scope(painter, blend);
    pieces.eachCopy([&](const compose::PixelBuffer& piece, int rows, int top) {
        const QImage& image = &piece == &pieces.band ? kept.band : kept.borders[std::size_t(&piece - pieces.borders.data())];
        drawPiece(painter, image, piece, top, rows);
    });
}

} // namespace skinctl::qt::draw
