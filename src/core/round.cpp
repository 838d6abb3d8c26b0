#include "core/round.h"

#include <algorithm>

namespace bingo {

const RoundWinner* GameRound::winner(std::int64_t sheetEvent, std::int64_t serial) const
{
    const auto found = std::find_if(winners.begin(), winners.end(), [&](const RoundWinner& w) {
        return w.event == sheetEvent && w.serial == serial;
    });
    return found == winners.end() ? nullptr : &*found;
}

QString GameRound::nextPrize() const
{
    // Only the last confirmation can be taken back, so the prizes given are always the
    // first ones of the list.
    return qsizetype(winners.size()) < prizes.size() ? prizes[qsizetype(winners.size())] : QString();
}

bool GameRound::chosen() const
{
    return !pattern.isOneLine() || !prizes.isEmpty() || !winners.empty();
}

} // namespace bingo
