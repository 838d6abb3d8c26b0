#pragma once

#include "core/patterns.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace bingo {

// The colours of a pattern's picture: the cells it takes, the others, the cells that show one
// way of making a pattern of lines (which any lines make), and the lines between the cells.
struct PatternInks {
    QColor taken;
    QColor free;
    QColor example;
    QColor grid;
};

// The cells that show a pattern of lines as one way of making it: the middle row, then the
// middle column, then a diagonal. None for a pattern of cells, which has cells of its own.
CellMask exampleCells(const Pattern& pattern);

// The pattern as a 5×5 picture filling the largest square that fits in box, centred there.
void paintPattern(QPainter& painter, const QRectF& box, const Pattern& pattern, const PatternInks& inks);

} // namespace bingo
