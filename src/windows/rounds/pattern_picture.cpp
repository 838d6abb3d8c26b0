/*
 * Draws a pattern as a square of 25 cells laid over a background in the grid colour, where the
 * pattern's own cells take precedence over the example that exampleCells gives for a pattern of
 * lines.
 */
#include "windows/rounds/pattern_picture.h"

#include <QPainter>

#include <algorithm>

namespace bingo {

CellMask exampleCells(const Pattern& pattern)
{
    const int lines = pattern.lineCount();
    CellMask cells = 0;
    // The lines add up: two give the middle row and column, 9 cells as they share the centre, and
    // three or more give 13.
    if (lines >= 1)
        cells |= lineCells(rowLine(2));
    if (lines >= 2)
        cells |= lineCells(columnLine(2));
    if (lines >= 3)
        cells |= lineCells(diagonalFromTopLeft);
    return cells;
}

void paintPattern(QPainter& painter, const QRectF& box, const Pattern& pattern, const PatternInks& inks)
{
    const qreal side = std::min(box.width(), box.height());
    if (side <= 0)
        return;
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // A box of 100 by 60 gives a side of 60, a pitch of 12 and a gap of 1.2, so each cell measures
    // 10.8.
    const qreal pitch = side / 5;
    // A gap between the cells of a tenth of their pitch, at least a hair's breadth.
    const qreal gap = std::max<qreal>(pitch / 10, 0.5);
    const CellMask taken = pattern.cells();
    const CellMask example = exampleCells(pattern);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(inks.grid);
    painter.drawRect(square);
    for (int k = 1; k <= 25; ++k) {
        const QRectF cell(square.left() + pitch * cellColumn(k) + gap / 2, square.top() + pitch * cellRow(k) + gap / 2,
                          pitch - gap, pitch - gap);
        const QColor& ink = taken & cellBit(k) ? inks.taken : example & cellBit(k) ? inks.example : inks.free;
        painter.setBrush(ink);
        painter.drawRect(cell);
    }
    painter.restore();
}

} // namespace bingo
