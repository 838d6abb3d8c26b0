#include "core/patterns.h"

#include <algorithm>
#include <array>

namespace bingo {

PatternState patternState(const Pattern& pattern, const LineResult& lines)
{
    PatternState state;
    const int needed = pattern.lineCount();
    if (needed == 0) {
        const CellMask cells = pattern.cells();
        const CellMask missing = cells & ~lines.marked;
        state.complete = cells != 0 && missing == 0;
        if (std::popcount(missing) == 1)
            state.reachCells = missing;
        return state;
    }
    const int complete = std::popcount(unsigned(lines.complete));
    state.complete = complete >= needed;
    const int shortBy = needed - complete;
    if (state.complete || shortBy > std::popcount(unsigned(lines.reach)))
        return state;
    // Each line a cell short waits for one cell; a cell completes every such line it is
    // missing from, so it completes the pattern when it is missing from enough of them.
    std::array<std::uint8_t, 26> waiting{};
    CellMask candidates = 0;
    for (int line = 0; line < lineCount; ++line) {
        if (!(lines.reach & lineBit(line)))
            continue;
        const CellMask missing = lineCells(line) & ~lines.marked;
        const int cell = std::countr_zero(missing) + 1;
        ++waiting[std::size_t(cell)];
        candidates |= missing;
    }
    if (shortBy == 1) {
        state.reachCells = candidates;
        return state;
    }
    for (int k = 1; k <= 25; ++k)
        if (waiting[std::size_t(k)] >= shortBy)
            state.reachCells |= cellBit(k);
    return state;
}

CellMask winningCells(const Pattern& pattern, const PatternResult& result)
{
    if (!result.complete)
        return 0;
    return pattern.lineCount() > 0 ? cellsOf(result.lines.complete) : pattern.cells();
}

PatternResult judgeSheet(const PrintedSheet& sheet, std::span<const Integer> draws, const Pattern& pattern)
{
    PatternResult result;
    result.lines = judgeSheet(sheet, draws);
    const PatternState state = patternState(pattern, result.lines);
    result.complete = state.complete;
    result.reachCells = state.reachCells;
    if (!result.complete)
        return result;

    const std::array<int, 26> markedAt = markCalls(sheet, draws);
    auto lastMark = [&markedAt](CellMask cells) {
        int last = 0;
        for (int k = 1; k <= 25; ++k)
            if (cells & cellBit(k))
                last = std::max(last, markedAt[std::size_t(k)]);
        return last;
    };
    int call = 0;
    if (const int needed = pattern.lineCount(); needed > 0) {
        // The pattern completed with its needed-th line.
        std::array<int, lineCount> completedAt{};
        int complete = 0;
        for (int line = 0; line < lineCount; ++line)
            if (result.lines.complete & lineBit(line))
                completedAt[std::size_t(complete++)] = lastMark(lineCells(line));
        std::sort(completedAt.begin(), completedAt.begin() + complete);
        call = completedAt[std::size_t(needed - 1)];
    } else {
        call = lastMark(pattern.cells());
    }
    if (call > 0) {
        result.call = call;
        result.number = draws[std::size_t(call - 1)];
    }
    return result;
}

} // namespace bingo
