/*
 * Composes a skin's preview, wraps its pixels in an image and draws the text runs onto it with Qt.
 */
#include "preview_rendering.h"

#include "buffer_image.h"
#include "caption.h"
#include "skinctl/compose/preview.h"

#include <QGuiApplication>
#include <QPainter>

namespace skinctl::qt::draw {

QSize previewSize(const SkinModel& model)
{
    const Size s = compose::previewSize(model);
    return QSize(s.width, s.height);
}

QImage renderPreview(const compose::PreparedSkin& skin, QSize size, qreal devicePixelRatio)
{
    QFont font = QGuiApplication::font();
    const compose::FontRequest request = compose::previewFont();
    // The same size goes to the compositor in the request, so its layout and the drawn text agree.
    font.setPixelSize(request.pixelSize);
    compose::Composition c = compose::composePreview(skin, Size{size.width(), size.height()},
                                                     compose::Scale::fromRatio(devicePixelRatio), request);
    // Only the pixels are moved out; the composition's text is still needed below.
    QImage image = imageOwning(std::move(c.pixels));
    QPainter painter(&image);
    drawTextRuns(painter, c.text, font);
    painter.end();
    return image;
}

QImage renderPreview(const SkinModel& model, QSize size, qreal devicePixelRatio)
{
    // This skin may go when the function returns, since the image owns its pixels.
    const compose::PreparedSkin skin(model);
    return renderPreview(skin, size, devicePixelRatio);
}

} // namespace skinctl::qt::draw
