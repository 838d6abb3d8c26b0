#pragma once

#include "core/lines.h"
#include "core/patterns.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace bingo {

// A sheet confirmed as a winner of a round: which sheet (its event and serial), the prize it
// was given (empty past the end of the list, or without one), and the call and number at
// which it completed the round's pattern, with its complete lines then.
struct RoundWinner {
    std::int64_t event = 0;
    std::int64_t serial = 0;
    QString prize{};
    int call = 0;
    Integer number = 0;
    LineSet lines = 0;
    QDateTime confirmed{};

    friend bool operator==(const RoundWinner&, const RoundWinner&) = default;
};

// A round (第 n ゲーム): one game of an event, what it is played for, and who has won it so
// far.
struct GameRound {
    // The event it belongs to, 0 where no record of events can be kept; its number from 1
    // within the event.
    std::int64_t event = 0;
    int number = 1;
    Pattern pattern{};
    // The prizes in the order they are given; none is a round played for no named prize.
    QStringList prizes{};
    // In the order confirmed.
    std::vector<RoundWinner> winners{};

    // The sheet's confirmation in this round, or none.
    const RoundWinner* winner(std::int64_t event, std::int64_t serial) const;
    // The prize of the next winner: the first of the list not yet given, empty past its end.
    QString nextPrize() const;
    // Whether anything was chosen for it beyond the game as it always was: a pattern other
    // than one line, prizes, or a winner confirmed.
    bool chosen() const;

    friend bool operator==(const GameRound&, const GameRound&) = default;
};

} // namespace bingo
