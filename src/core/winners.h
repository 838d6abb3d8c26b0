#pragma once

#include "core/lines.h"
#include "core/patterns.h"
#include "core/sheet.h"

#include <cstdint>
#include <span>
#include <vector>

namespace bingo {

// A sheet complete in the pattern: when it completed, the lines complete at that call, and
// those it completed at later calls.
struct Winner {
    std::int64_t serial = 0;
    int call = 0;
    Integer number = 0;
    LineSet lines = 0;
    LineSet later = 0;

    friend bool operator==(const Winner&, const Winner&) = default;
};

// Follows the pattern rule for every sheet of one event through a game, draw by draw.
// An index from each number to the cells that hold it lets a draw touch only the sheets
// holding that number, so a draw costs a third of the sheets' cells at most and never a
// rescan of them all.
class WinnersTracker {
public:
    // The sheets in any order; the tracker keeps them by serial.
    explicit WinnersTracker(std::vector<PrintedSheet> sheets, const Pattern& pattern = {});

    // A new game: nothing drawn, only the "F" cells marked.
    void newGame();
    // The next draw of the current game.
    void draw(Integer number);
    // The state after exactly these draws of a new game, as for a game taken up again.
    void rebuild(std::span<const Integer> draws);
    // Judges every sheet again by another pattern, after the draws of the game so far.
    void setPattern(const Pattern& pattern);
    const Pattern& pattern() const { return pattern_; }

    // Draws of the current game so far.
    int calls() const { return int(draws_.size()); }

    // The sheets by serial, and where each stands, by the same index.
    const std::vector<PrintedSheet>& sheets() const { return sheets_; }
    const PatternResult& result(std::size_t index) const { return results_[index]; }

    // Every sheet complete in the pattern, by the call at which it completed, and by serial
    // within a call.
    const std::vector<Winner>& winners() const { return winners_; }
    int bingoCount() const { return int(winners_.size()); }
    // Sheets not complete with a cell that would complete them.
    int reachCount() const { return reachCount_; }

private:
    // The sheet's place in the pattern after a change of its lines.
    void judge(PatternResult& r) const;

    std::vector<PrintedSheet> sheets_;
    Pattern pattern_;
    std::vector<PatternResult> results_;
    // For each sheet its place in winners_, or −1.
    std::vector<std::int32_t> winnerAt_;
    // (sheet index << 5 | cell) of every cell, grouped by number: the cells holding x are
    // cells_[first_[x]] … cells_[first_[x + 1] − 1], in the order of the sheets.
    std::vector<std::uint32_t> cells_;
    std::vector<std::uint32_t> first_;
    std::vector<Winner> winners_;
    std::vector<Integer> draws_;
    int reachCount_ = 0;
};

} // namespace bingo
