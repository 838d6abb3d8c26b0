#pragma once

#include "core/module1.h"
#include "core/sheet.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>

namespace bingo {

// The twelve lines of a 5×5 card, numbered: rows 0–4 from the top, columns 5–9 from B to O,
// 10 the diagonal from the top left (cells 1, 7, 13, 19, 25), 11 the diagonal from the bottom
// left (cells 5, 9, 13, 17, 21). Cells are in column order: cell k is in column (k − 1) / 5
// and row (k − 1) % 5. A set of lines has bit n for line n.
using LineSet = std::uint16_t;

constexpr int lineCount = 12;
constexpr int rowLine(int row) { return row; }
constexpr int columnLine(int column) { return 5 + column; }
constexpr int diagonalFromTopLeft = 10;
constexpr int diagonalFromBottomLeft = 11;

constexpr LineSet lineBit(int line)
{
    return LineSet(1u << line);
}

namespace detail {

constexpr std::array<CellMask, lineCount> makeLineCells()
{
    std::array<CellMask, lineCount> lines{};
    for (int k = 1; k <= 25; ++k) {
        const int column = (k - 1) / 5;
        const int row = (k - 1) % 5;
        lines[std::size_t(rowLine(row))] |= cellBit(k);
        lines[std::size_t(columnLine(column))] |= cellBit(k);
        if (row == column)
            lines[diagonalFromTopLeft] |= cellBit(k);
        if (row + column == 4)
            lines[diagonalFromBottomLeft] |= cellBit(k);
    }
    return lines;
}

constexpr std::array<CellMask, lineCount> kLineCells = makeLineCells();

constexpr std::array<LineSet, 26> makeLinesThrough()
{
    std::array<LineSet, 26> through{};
    for (int k = 1; k <= 25; ++k)
        for (int line = 0; line < lineCount; ++line)
            if (kLineCells[std::size_t(line)] & cellBit(k))
                through[std::size_t(k)] |= lineBit(line);
    return through;
}

constexpr std::array<LineSet, 26> kLinesThrough = makeLinesThrough();

} // namespace detail

// The five cells of a line.
constexpr CellMask lineCells(int line)
{
    return detail::kLineCells[std::size_t(line)];
}

// The lines that pass through a cell (1–25): its row, its column, and a diagonal or two.
constexpr LineSet linesThrough(int cell)
{
    return detail::kLinesThrough[std::size_t(cell)];
}

// Every cell on any of the lines, to show a complete line as such.
constexpr CellMask cellsOf(LineSet lines)
{
    CellMask cells = 0;
    for (int line = 0; line < lineCount; ++line)
        if (lines & lineBit(line))
            cells |= lineCells(line);
    return cells;
}

// Where a sheet stands after some draws of a game.
struct LineResult {
    // Cells whose number has been drawn, and the "F" cells, which count as marked from the start.
    CellMask marked = 0;
    LineSet complete = 0;
    // Lines with four of their five cells marked.
    LineSet reach = 0;
    // The draw (1 for the first of the game) at which the first line completed, and its
    // number; both 0 while no line is complete, and when "F" cells alone complete one.
    int call = 0;
    Integer number = 0;

    bool bingo() const { return complete != 0; }
    int reachCount() const { return std::popcount(unsigned(reach)); }

    friend bool operator==(const LineResult&, const LineResult&) = default;
};

// The call (1 for the first draw) at which each cell k (1–25) became marked, at k: 0 for the
// "F" cells, which are marked before any draw, markedNever for a cell whose number has not come.
constexpr int markedNever = std::numeric_limits<int>::max();
std::array<int, 26> markCalls(const PrintedSheet& sheet, std::span<const Integer> draws);

// The line rule: a cell is marked when its number is among the draws (deme(1) … deme(kaisuu),
// in the order drawn) or when it shows "F"; a line is complete when its five cells are marked.
LineResult judgeSheet(const PrintedSheet& sheet, std::span<const Integer> draws);

} // namespace bingo
