// Where an element lies in its parent: each edge at its anchor (0 or 100 percent of the
// parent's width or height) plus its offset in pixels.
#pragma once

#include "model.h"

namespace skinctl {

Rect place(const Rect& anchors, const Rect& offsets, const Rect& parent);
// The element's place from its m_Anchors and m_Offset.
Rect place(const Element& element, const Rect& parent);

} // namespace skinctl
