#pragma once

#include "core/game.h"
#include "core/round.h"
#include "storage/database.h"
#include "storage/ledger.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace bingo {

// A round (第 n ゲーム): one game of an event, numbered from 1 within it, with what it was
// played for and what came of it.
struct Round {
    std::int64_t id = 0;
    std::int64_t event = 0;
    int number = 0;
    QDateTime started{};
    Pattern pattern{};
    // The prizes in the order they are given.
    QStringList prizes{};
    std::vector<Call> calls{};
    // In the order confirmed.
    std::vector<RoundWinner> winners{};

    friend bool operator==(const Round&, const Round&) = default;
};

// The record of the rounds of every event, written as they are played, so that a program
// that ended in the middle of one loses nothing of it. Nothing here throws; every operation
// reports the database's reason when it fails.
class Rounds {
public:
    explicit Rounds(Database& database);

    // The highest number of a round of the event; 0 before its first.
    StorageResult<int> lastNumber(std::int64_t event) const;
    // Begins a round as round describes it (its event, number, start, pattern and prizes;
    // calls and winners are written as they come). Its row.
    StorageResult<std::int64_t> begin(const Round& round);
    // A round undone before its first call: it goes, with all it holds.
    StorageStatus remove(std::int64_t round);

    StorageStatus setPattern(std::int64_t round, const Pattern& pattern);
    StorageStatus setPrizes(std::int64_t round, const QStringList& prizes);
    // The call seq (from 1); a call already written under seq is written again.
    StorageStatus addCall(std::int64_t round, int seq, const Call& call);
    // The winner confirmed as the round's seq-th (from 1). A sheet is a winner of a round
    // once at most.
    StorageStatus confirm(std::int64_t round, int seq, const RoundWinner& winner);
    // The seq-th confirmation taken back.
    StorageStatus withdraw(std::int64_t round, int seq);

    // Every round of the event with its calls and winners, by number.
    StorageResult<std::vector<Round>> ofEvent(std::int64_t event) const;
    // The round of the event with this number, if there is one.
    StorageResult<std::optional<Round>> find(std::int64_t event, int number) const;

private:
    StorageResult<std::vector<Round>> read(const QString& where, const QVariantList& values) const;

    Database& db_;
};

} // namespace bingo
