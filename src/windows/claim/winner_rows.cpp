/*
 * Turns the sheets complete so far and the round's confirmations into list rows, rewriting in
 * place just the rows that differ, appending the new ones and reporting both to the caller.
 */
#include "windows/claim/winner_rows.h"

#include <algorithm>

namespace bingo {

WinnerRowChanges WinnerRows::update(const std::vector<Winner>& complete, const GameRound& round, std::int64_t event)
{
    // The round's few confirmations of this event's sheets, by serial, to look each row up in.
    struct Confirmed {
        std::int64_t serial;
        int place;
    };
    std::vector<Confirmed> confirmed;
    // Places count from 1, so that 0 is left to mean not confirmed: winners[0] gets place 1, and
    // rowOf takes the 1 off again to reach the prize.
    for (std::size_t i = 0; i < round.winners.size(); ++i)
        if (round.winners[i].event == event)
            confirmed.push_back({round.winners[i].serial, int(i + 1)});
    std::sort(confirmed.begin(), confirmed.end(),
              [](const Confirmed& a, const Confirmed& b) { return a.serial < b.serial; });
    auto rowOf = [&](const Winner& w) {
        WinnerRow row{.serial = w.serial, .call = w.call, .number = w.number, .lines = w.lines};
        const auto found = std::lower_bound(confirmed.begin(), confirmed.end(), w.serial,
                                            [](const Confirmed& c, std::int64_t serial) { return c.serial < serial; });
        if (found != confirmed.end() && found->serial == w.serial) {
            row.confirmed = found->place;
            row.prize = round.winners[std::size_t(found->place - 1)].prize;
        }
        return row;
    };

    WinnerRowChanges changes;
    const std::size_t kept = std::min(rows_.size(), complete.size());
    for (std::size_t i = 0; i < kept; ++i) {
        WinnerRow row = rowOf(complete[i]);
        if (row == rows_[i])
            continue;
        rows_[i] = std::move(row);
        changes.changed.push_back(i);
    }
    // With 5 rows and 7 sheets nothing is cut, firstAdded is 5 and rows 5 and 6 follow; with fewer
    // sheets than rows the surplus is cut off.
    rows_.resize(kept);
    changes.firstAdded = kept;
    for (std::size_t i = kept; i < complete.size(); ++i)
        rows_.push_back(rowOf(complete[i]));
    return changes;
}

} // namespace bingo
