#pragma once

// What a control puts on the screen, measured the way a reader sees it: the control drawn into
// an image at a device pixel ratio, and the ink of one colour in it.

#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace bingo::test {

// The widget and its children as drawn on a screen of that device pixel ratio, on white
// where it draws no background of its own.
QImage drawnAt(QWidget& w, qreal scale);

// The ink of colour fore laid over back within area (device pixels), counted in whole pixels'
// worth: an edge pixel half covered counts one half. Pixels of other colours count nothing.
double inkOf(const QImage& image, QColor fore, QColor back, QRect area);

// The device pixels at least half covered by fore over back; empty when there are none.
QRect inkBox(const QImage& image, QColor fore, QColor back);

} // namespace bingo::test
