#pragma once

#include "core/round.h"
#include "core/winners.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bingo {

// One row of ビンゴ一覧: a sheet complete in the round's pattern, and its confirmation as a
// winner of the round, if it has one.
struct WinnerRow {
    std::int64_t serial = 0;
    // The call (1 for the first) and number that completed it; 0 when "F" cells alone did.
    int call = 0;
    Integer number = 0;
    LineSet lines = 0;
    // Its place among the round's confirmations, from 1; 0 when it is not confirmed.
    int confirmed = 0;
    QString prize{};

    friend bool operator==(const WinnerRow&, const WinnerRow&) = default;
};

// What an update changed, for a view that shows the rows: the rows at these indexes are new
// in place, and those from firstAdded on were added at the end.
struct WinnerRowChanges {
    std::vector<std::size_t> changed;
    std::size_t firstAdded = 0;
};

// The rows of ビンゴ一覧 as data, apart from how a window draws them: the sheets of one event
// complete in the round's pattern, in the order they completed, each with its confirmation
// in the round.
class WinnerRows {
public:
    // Brings the rows up to the tracker's sheets, which keep the order in which they completed
    // (only ever growing at the end between clears), and the round's confirmations of sheets
    // of event.
    WinnerRowChanges update(const std::vector<Winner>& complete, const GameRound& round, std::int64_t event);
    // No rows: the tracker starts again (a new game, another pattern, another event).
    void clear() { rows_.clear(); }

    const std::vector<WinnerRow>& rows() const { return rows_; }

private:
    std::vector<WinnerRow> rows_;
};

} // namespace bingo
