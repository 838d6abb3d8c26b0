#include "core/lines.h"

#include <algorithm>

namespace bingo {

std::array<int, 26> markCalls(const PrintedSheet& sheet, std::span<const Integer> draws)
{
    // The call at which each number first came; 0 for one not drawn.
    std::array<int, 76> drawnAt{};
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const int x = draws[i];
        if (x >= 1 && x <= 75 && drawnAt[std::size_t(x)] == 0)
            drawnAt[std::size_t(x)] = int(i) + 1;
    }
    std::array<int, 26> markedAt{};
    for (int k = 1; k <= 25; ++k) {
        int at = markedNever;
        if (sheet.isFree(k)) {
            at = 0;
        } else {
            const int x = sheet.numbers[std::size_t(k)];
            if (x >= 1 && x <= 75 && drawnAt[std::size_t(x)] != 0)
                at = drawnAt[std::size_t(x)];
        }
        markedAt[std::size_t(k)] = at;
    }
    return markedAt;
}

LineResult judgeSheet(const PrintedSheet& sheet, std::span<const Integer> draws)
{
    LineResult result;
    constexpr int never = markedNever;
    const std::array<int, 26> markedAt = markCalls(sheet, draws);
    for (int k = 1; k <= 25; ++k)
        if (markedAt[std::size_t(k)] != never)
            result.marked |= cellBit(k);

    int first = never;
    for (int line = 0; line < lineCount; ++line) {
        const CellMask cells = lineCells(line);
        const int count = std::popcount(result.marked & cells);
        if (count == 5) {
            result.complete |= lineBit(line);
            int last = 0;
            for (int k = 1; k <= 25; ++k)
                if (cells & cellBit(k))
                    last = std::max(last, markedAt[std::size_t(k)]);
            first = std::min(first, last);
        } else if (count == 4) {
            result.reach |= lineBit(line);
        }
    }
    if (result.complete && first > 0) {
        result.call = first;
        result.number = draws[std::size_t(first - 1)];
    }
    return result;
}

} // namespace bingo
