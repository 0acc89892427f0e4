// Boxes of the skin: tab pages and their tabs, captioned frames and the miscellaneous frame.
// Boxes are layout pixels of the target buffer.
#pragma once

#include "prepared_skin.h"
#include "text_run.h"

namespace skinctl::compose {

// One picture property of an element nine-sliced into the box (e.g. the m_Frame of
// "MiscControls"); nothing when the property has no picture.
void paintPart(PixelBuffer& target, const PreparedSkin& skin, const Element& element, std::string_view property,
               const Rect& box);

// The tab element's page (m_Frame).
void paintTabPage(PixelBuffer& target, const PreparedSkin& skin, const Element& tab, const Rect& box);

enum class TabLook { Normal, Selected, Hovered, Disabled };
// One tab: Selected uses m_Focused, Hovered m_Highlighted, Disabled m_Disabled, each falling
// back to m_Normal; a selected tab without a picture of its own is lightened instead, and
// its caption is centred in the normal state's style, navy (grey when disabled) when the
// skin gives none.
void paintTab(PixelBuffer& target, std::vector<TextRun>& text, const PreparedSkin& skin, const Element& tab,
              const Rect& box, TabLook look, const Text& caption, const FontRequest& font);

// A frame element: its panel, and its caption placed by the m_Caption style within the box.
void paintFramePanel(PixelBuffer& target, std::vector<TextRun>& text, const PreparedSkin& skin, const Element& frame,
                     const Rect& box, const Text& caption, const FontRequest& font);

} // namespace skinctl::compose
