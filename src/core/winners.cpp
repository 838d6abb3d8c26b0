#include "core/winners.h"

#include <algorithm>

namespace bingo {

namespace {

bool atReach(const LineResult& r)
{
    return !r.bingo() && r.reach != 0;
}

} // namespace

WinnersTracker::WinnersTracker(std::vector<PrintedSheet> sheets) : sheets_(std::move(sheets))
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

void WinnersTracker::newGame()
{
    calls_ = 0;
    reachCount_ = 0;
    winners_.clear();
    results_.resize(sheets_.size());
    winnerAt_.assign(sheets_.size(), -1);
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        // "F" cells alone may already complete a line or leave one a cell short.
        results_[i] = judgeSheet(sheets_[i], {});
        if (results_[i].bingo()) {
            winnerAt_[i] = std::int32_t(winners_.size());
            winners_.push_back({sheets_[i].serial, 0, 0, results_[i].complete});
        } else if (atReach(results_[i])) {
            ++reachCount_;
        }
    }
}

void WinnersTracker::draw(Integer number)
{
    ++calls_;
    if (number < 1 || number > 75)
        return;
    const std::uint32_t end = first_[std::size_t(number) + 1];
    for (std::uint32_t e = first_[std::size_t(number)]; e < end; ++e) {
        const std::size_t i = cells_[e] >> 5;
        const int cell = int(cells_[e] & 31);
        LineResult& r = results_[i];
        if (r.marked & cellBit(cell))
            continue;
        const bool wasBingo = r.bingo();
        const bool wasReach = atReach(r);
        r.marked |= cellBit(cell);
        // Only the lines through the new mark can change.
        const LineSet through = linesThrough(cell);
        for (int line = 0; line < lineCount; ++line) {
            if (!(through & lineBit(line)))
                continue;
            const int count = std::popcount(r.marked & lineCells(line));
            if (count == 5) {
                r.complete |= lineBit(line);
                r.reach &= LineSet(~lineBit(line));
            } else if (count == 4) {
                r.reach |= lineBit(line);
            }
        }
        reachCount_ += int(atReach(r)) - int(wasReach);
        if (!wasBingo && r.bingo()) {
            r.call = calls_;
            r.number = number;
            winnerAt_[i] = std::int32_t(winners_.size());
            winners_.push_back({sheets_[i].serial, calls_, number, r.complete});
        } else if (wasBingo) {
            winners_[std::size_t(winnerAt_[i])].lines = r.complete;
        }
    }
}

void WinnersTracker::rebuild(std::span<const Integer> draws)
{
    newGame();
    for (Integer x : draws)
        draw(x);
}

} // namespace bingo
