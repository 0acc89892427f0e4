// The skin's own preview: the whole skinned window with a sample of every element.
#pragma once

#include "prepared_skin.h"
#include "text_run.h"

namespace skinctl::compose {

// The window element's m_szPreview, or 198 x 157 when the skin gives none.
Size previewSize(const SkinModel& model);

// The font the preview asks for: the interface font at 11 pixels, for the skin's samples
// are sized for small 96-dpi captions.
FontRequest previewFont();

// The window as WindowFrame::compose gives it, with the window's own caption, and each
// other element drawn at its m_rcVisual. An empty size means previewSize(). The text runs
// follow in drawing order: the caption, then each sample's.
Composition composePreview(const PreparedSkin& skin, Size size = {}, Scale scale = {},
                           const FontRequest& font = previewFont());

} // namespace skinctl::compose
