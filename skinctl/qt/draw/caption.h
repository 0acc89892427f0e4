// Captions: the compositor's text runs drawn with QPainter.
#pragma once

#include "skinctl/compose/text_run.h"

#include <QColor>
#include <QFont>
#include <QPainter>

#include <span>

namespace skinctl::qt::draw {

QColor toQColor(const Colour& c);

// The skin's alignment bits as Qt flags. Left and right follow the painter's layout
// direction, so "left" is the leading edge of a right-to-left caption.
Qt::Alignment alignmentOf(std::int32_t align);

// What the compositor is told of a Qt font (face, pixel size, weight).
compose::FontRequest fontRequestOf(const QFont& font);

// One run in `font` (the caller's font for the run's request), in the painter's layout
// pixels: its effect beneath, then the text, on one line, clipped to the box unless the run
// says otherwise.
void drawTextRun(QPainter& painter, const compose::TextRun& run, const QFont& font);
void drawTextRuns(QPainter& painter, std::span<const compose::TextRun> runs, const QFont& font);

} // namespace skinctl::qt::draw
