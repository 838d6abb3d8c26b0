#pragma once

#include "core/lines.h"
#include "core/module1.h"
#include "core/sheet.h"

#include <bit>
#include <cstdint>
#include <span>

namespace bingo {

// What a round is played for. The first three are a number of complete lines (rows, columns
// or diagonals, as the line rule counts them); the others a set of cells, all of which must
// be marked: the four corners, both diagonals, the outer ring, every cell, or cells of the
// operator's own choosing.
enum class PatternKind : std::uint8_t { OneLine, TwoLines, ThreeLines, FourCorners, Cross, Frame, Full, Custom };

constexpr int patternKindCount = 8;

struct Pattern {
    PatternKind kind = PatternKind::OneLine;
    // The operator's own cells; only a custom pattern has any.
    CellMask custom = 0;

    static constexpr Pattern of(PatternKind kind) { return {kind, 0}; }
    static constexpr Pattern customCells(CellMask cells) { return {PatternKind::Custom, cells & allCells}; }

    // The lines it takes: 1, 2 or 3; 0 for a pattern of cells.
    constexpr int lineCount() const
    {
        switch (kind) {
        case PatternKind::OneLine:
            return 1;
        case PatternKind::TwoLines:
            return 2;
        case PatternKind::ThreeLines:
            return 3;
        default:
            return 0;
        }
    }
    // The cells it takes, for a pattern of cells; 0 for one of lines. A custom pattern without
    // cells takes none and is never complete.
    constexpr CellMask cells() const
    {
        switch (kind) {
        case PatternKind::FourCorners:
            return cellBit(1) | cellBit(5) | cellBit(21) | cellBit(25);
        case PatternKind::Cross:
            return lineCells(diagonalFromTopLeft) | lineCells(diagonalFromBottomLeft);
        case PatternKind::Frame:
            return lineCells(rowLine(0)) | lineCells(rowLine(4)) | lineCells(columnLine(0)) |
                   lineCells(columnLine(4));
        case PatternKind::Full:
            return allCells;
        case PatternKind::Custom:
            return custom;
        default:
            return 0;
        }
    }
    // The design's rule, which every game followed before rounds had patterns.
    constexpr bool isOneLine() const { return kind == PatternKind::OneLine; }

    friend constexpr bool operator==(const Pattern&, const Pattern&) = default;
};

// Where a sheet stands in a pattern after some draws of a game.
struct PatternResult {
    // Its lines as the line rule gives them: the marked cells, the complete lines and the lines
    // a cell short, with the call of the first complete line.
    LineResult lines;
    bool complete = false;
    // The cells not yet marked, any one of which would complete the pattern; none once it is.
    CellMask reachCells = 0;
    // The draw (1 for the first) at which the pattern completed, and its number; both 0 while
    // it is not complete, and when "F" cells alone complete it.
    int call = 0;
    Integer number = 0;

    bool bingo() const { return complete; }
    bool atReach() const { return !complete && reachCells != 0; }

    friend bool operator==(const PatternResult&, const PatternResult&) = default;
};

// Where a sheet stands in a pattern, given where its lines stand: complete, and the cells that
// would complete it. The call is left to the caller, who knows the order of the marks.
struct PatternState {
    bool complete = false;
    CellMask reachCells = 0;
};
PatternState patternState(const Pattern& pattern, const LineResult& lines);

// The cells that show a sheet's pattern as complete: its complete lines, or the pattern's
// cells; none while it is not complete.
CellMask winningCells(const Pattern& pattern, const PatternResult& result);

// The pattern rule: cells are marked as the line rule marks them ("F" cells from the start);
// a line pattern is complete when that many lines are, a pattern of cells when all of its
// cells are marked.
PatternResult judgeSheet(const PrintedSheet& sheet, std::span<const Integer> draws, const Pattern& pattern);

} // namespace bingo
