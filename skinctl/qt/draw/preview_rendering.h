// The skin's own preview as a QImage: the compositor's preview with its text drawn by Qt.
#pragma once

#include "skinctl/compose/prepared_skin.h"
#include "skinctl/core/model.h"

#include <QImage>
#include <QSize>

namespace skinctl::qt::draw {

// The window element's m_szPreview, or 198 x 157 when the skin gives none.
QSize previewSize(const SkinModel& model);

// compose::composePreview with the interface font at 11 pixels for its text. An empty size
// means previewSize(). Needs a QGuiApplication for the fonts. The image is premultiplied
// ARGB32 at the given device pixel ratio and owns the composed pixels (no copy).
QImage renderPreview(const compose::PreparedSkin& skin, QSize size = {}, qreal devicePixelRatio = 1);
QImage renderPreview(const SkinModel& model, QSize size = {}, qreal devicePixelRatio = 1);

} // namespace skinctl::qt::draw
