// The skin's own preview: the whole skinned window with a sample of every element.
#pragma once

#include "prepared_skin.h"

#include <QImage>
#include <QSize>

namespace skinctl::draw {

// The window element's m_szPreview, or 198 x 157 when the skin gives none.
QSize previewSize(const SkinModel& model);

// The window as WindowFrame::paintWindow draws it, with the window's own caption, and each
// other element drawn at its m_rcVisual. An empty size means previewSize(). Needs a
// QGuiApplication for the captions' fonts. The image is premultiplied ARGB32 at the given
// device pixel ratio, so its pixel size is size * ratio.
QImage renderPreview(const PreparedSkin& skin, QSize size = {}, qreal devicePixelRatio = 1);
QImage renderPreview(const SkinModel& model, QSize size = {}, qreal devicePixelRatio = 1);

} // namespace skinctl::draw
