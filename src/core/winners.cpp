#include "core/winners.h"

#include <algorithm>

namespace bingo {

WinnersTracker::WinnersTracker(std::vector<PrintedSheet> sheets, const Pattern& pattern)
    : sheets_(std::move(sheets)), pattern_(pattern)
{
    std::stable_sort(sheets_.begin(), sheets_.end(),
                     [](const PrintedSheet& a, const PrintedSheet& b) { return a.serial < b.serial; });

    first_.assign(77, 0);
    for (const PrintedSheet& s : sheets_)
        for (int k = 1; k <= 25; ++k)
            if (const int x = s.numbers[std::size_t(k)]; x >= 1 && x <= 75)
                ++first_[std::size_t(x) + 1];
    for (std::size_t x = 1; x < first_.size(); ++x)
        first_[x] += first_[x - 1];
    cells_.resize(first_.back());
    std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        for (int k = 1; k <= 25; ++k)
            if (const int x = sheets_[i].numbers[std::size_t(k)]; x >= 1 && x <= 75)
                cells_[next[std::size_t(x)]++] = std::uint32_t(i) << 5 | std::uint32_t(k);

    newGame();
}

void WinnersTracker::judge(PatternResult& r) const
{
    if (pattern_.isOneLine()) {
        r.complete = r.lines.complete != 0;
        r.reachCells = 0;
        // The cells each line a cell short waits for.
        if (!r.complete)
            for (int line = 0; line < lineCount; ++line)
                if (r.lines.reach & lineBit(line))
                    r.reachCells |= lineCells(line) & ~r.lines.marked;
        return;
    }
    const PatternState state = patternState(pattern_, r.lines);
    r.complete = state.complete;
    r.reachCells = state.reachCells;
}

void WinnersTracker::newGame()
{
    draws_.clear();
    reachCount_ = 0;
    winners_.clear();
    results_.resize(sheets_.size());
    winnerAt_.assign(sheets_.size(), -1);
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        // "F" cells alone may already complete the pattern or leave it a cell short.
        PatternResult& r = results_[i];
        r = {};
        r.lines = judgeSheet(sheets_[i], {});
        judge(r);
        if (r.complete) {
            winnerAt_[i] = std::int32_t(winners_.size());
            winners_.push_back({sheets_[i].serial, 0, 0, r.lines.complete});
        } else if (r.atReach()) {
            ++reachCount_;
        }
    }
}

void WinnersTracker::draw(Integer number)
{
    draws_.push_back(number);
    const int call = calls();
    if (number < 1 || number > 75)
        return;
    const std::uint32_t end = first_[std::size_t(number) + 1];
    for (std::uint32_t e = first_[std::size_t(number)]; e < end; ++e) {
        const std::size_t i = cells_[e] >> 5;
        const int cell = int(cells_[e] & 31);
        PatternResult& r = results_[i];
        LineResult& lines = r.lines;
        if (lines.marked & cellBit(cell))
            continue;
        const bool wasBingo = r.complete;
        const bool wasReach = r.atReach();
        const LineSet wasComplete = lines.complete;
        lines.marked |= cellBit(cell);
        // Only the lines through the new mark can change.
        const LineSet through = linesThrough(cell);
        for (int line = 0; line < lineCount; ++line) {
            if (!(through & lineBit(line)))
                continue;
            const int count = std::popcount(lines.marked & lineCells(line));
            if (count == 5) {
                lines.complete |= lineBit(line);
                lines.reach &= LineSet(~lineBit(line));
            } else if (count == 4) {
                lines.reach |= lineBit(line);
            }
        }
        if (!wasComplete && lines.complete) {
            lines.call = call;
            lines.number = number;
        }
        judge(r);
        reachCount_ += int(r.atReach()) - int(wasReach);
        if (!wasBingo && r.complete) {
            r.call = call;
            r.number = number;
            winnerAt_[i] = std::int32_t(winners_.size());
            winners_.push_back({sheets_[i].serial, call, number, lines.complete});
        } else if (wasBingo) {
            Winner& w = winners_[std::size_t(winnerAt_[i])];
            w.later = lines.complete & LineSet(~w.lines);
        }
    }
}

void WinnersTracker::rebuild(std::span<const Integer> draws)
{
    // The draws may be the tracker's own, which a new game clears.
    const std::vector<Integer> again(draws.begin(), draws.end());
    newGame();
    for (Integer x : again)
        draw(x);
}

void WinnersTracker::setPattern(const Pattern& pattern)
{
    pattern_ = pattern;
    rebuild(draws_);
}

} // namespace bingo
