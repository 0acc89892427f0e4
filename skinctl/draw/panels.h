// Boxes of the skin: tab pages and their tabs, captioned frames and the miscellaneous frame.
#pragma once

#include "prepared_skin.h"

#include <QFont>
#include <QPainter>

namespace skinctl::draw {

// The tab element's page (m_Frame).
void paintTabPage(QPainter& painter, const PreparedSkin& skin, const Element& tab, const QRect& box);

enum class TabLook { Normal, Selected, Hovered, Disabled };
// One tab: Selected uses m_Focused, Hovered m_Highlighted, Disabled m_Disabled, each falling
// back to m_Normal; a selected tab without a picture of its own is lightened instead, and
// its caption is centred in the normal state's style, navy when the skin gives none.
void paintTab(QPainter& painter, const PreparedSkin& skin, const Element& tab, const QRect& box,
              const QString& caption, const QFont& font, TabLook look);

// A frame element: its panel, and its caption placed by the m_Caption style within the box.
void paintFramePanel(QPainter& painter, const PreparedSkin& skin, const Element& frame, const QRect& box,
                     const QString& caption, const QFont& font);

// One picture property of an element nine-sliced into the box (e.g. the m_Frame of
// "MiscControls"); nothing when the property has no picture.
void paintPart(QPainter& painter, const PreparedSkin& skin, const Element& element, std::string_view property,
               const QRect& box);

} // namespace skinctl::draw
