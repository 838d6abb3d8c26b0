#include "storage/rounds.h"

#include "storage/round_columns.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bingo {

namespace {

// The record is written on the GUI thread right after a call or a confirmation, like the
// journal: it never waits for another program that holds the file (the next change writes
// what the record lacks), nor for the disk, which the database's own thread reaches right
// after each commit.
const DatabaseWrite kWrite{.waitMs = 0, .onDisk = false};

} // namespace

Rounds::Rounds(Database& database) : db_(database) {}

StorageResult<int> Rounds::lastNumber(std::int64_t event) const
{
    StorageResult<int> result;
    if (!(result.status = db_.recover()).ok())
        return result;
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT ifnull(max(number), 0) FROM round WHERE event_id = ?"),
                              result.status);
    if (!result.ok())
        return result;
    q.addBindValue(qint64(event));
    if (!(result.status = db_.exec(q)).ok())
        return result;
    if (q.next())
        result.value = q.value(0).toInt();
    else
        result.status = db_.failure(q.lastError());
    return result;
}

StorageResult<std::int64_t> Rounds::begin(const Round& round)
{
    StorageResult<std::int64_t> result;
    result.status = db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO round (event_id, number, started_ms, pattern, "
                                                 "pattern_cells) VALUES (?, ?, ?, ?, ?)"),
                                  st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(round.event));
        q.addBindValue(round.number);
        q.addBindValue(round.started.toMSecsSinceEpoch());
        q.addBindValue(patternName(round.pattern));
        q.addBindValue(uint(round.pattern.custom));
        if (!(st = db_.exec(q)).ok())
            return st;
        result.value = q.lastInsertId().toLongLong();
        return {};
    }, kWrite);
    if (result.ok() && !round.prizes.isEmpty())
        if (const StorageStatus prizes = setPrizes(result.value, round.prizes); !prizes.ok())
            result.status = prizes;
    return result;
}

StorageStatus Rounds::remove(std::int64_t round)
{
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("DELETE FROM round WHERE id = ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(round));
        return db_.exec(q);
    }, kWrite);
}

StorageStatus Rounds::setPattern(std::int64_t round, const Pattern& pattern)
{
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("UPDATE round SET pattern = ?, pattern_cells = ? WHERE id = ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(patternName(pattern));
        q.addBindValue(uint(pattern.custom));
        q.addBindValue(qint64(round));
        return db_.exec(q);
    }, kWrite);
}

StorageStatus Rounds::setPrizes(std::int64_t round, const QStringList& prizes)
{
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery drop = db_.prepare(QStringLiteral("DELETE FROM round_prize WHERE round_id = ?"), st);
        if (!st.ok())
            return st;
        drop.addBindValue(qint64(round));
        if (!(st = db_.exec(drop)).ok())
            return st;
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO round_prize (round_id, place, name) VALUES (?, ?, ?)"), st);
        if (!st.ok())
            return st;
        for (qsizetype i = 0; i < prizes.size(); ++i) {
            q.bindValue(0, qint64(round));
            q.bindValue(1, qint64(i + 1));
            q.bindValue(2, prizes[i]);
            if (!(st = db_.exec(q)).ok())
                return st;
        }
        return {};
    }, kWrite);
}

StorageStatus Rounds::addCall(std::int64_t round, int seq, const Call& call)
{
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT OR REPLACE INTO round_call (round_id, seq, number, called_ms) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(round));
        q.addBindValue(seq);
        q.addBindValue(int(call.number));
        q.addBindValue(call.at.toMSecsSinceEpoch());
        return db_.exec(q);
    }, kWrite);
}

StorageStatus Rounds::confirm(std::int64_t round, int seq, const RoundWinner& winner)
{
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO round_winner (round_id, seq, sheet_event_id, serial, "
                                                 "prize, call, number, lines, confirmed_ms) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(round));
        q.addBindValue(seq);
        q.addBindValue(qint64(winner.event));
        q.addBindValue(qint64(winner.serial));
        q.addBindValue(textOrNull(winner.prize));
        q.addBindValue(winner.call);
        q.addBindValue(int(winner.number));
        q.addBindValue(uint(winner.lines));
        q.addBindValue(winner.confirmed.toMSecsSinceEpoch());
        return db_.exec(q);
    }, kWrite);
}

StorageStatus Rounds::withdraw(std::int64_t round, int seq)
{
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("DELETE FROM round_winner WHERE round_id = ? AND seq = ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(round));
        q.addBindValue(seq);
        return db_.exec(q);
    }, kWrite);
}

StorageResult<std::vector<Round>> Rounds::ofEvent(std::int64_t event) const
{
    return read(QStringLiteral("event_id = ?"), {qint64(event)});
}

StorageResult<std::optional<Round>> Rounds::find(std::int64_t event, int number) const
{
    StorageResult<std::optional<Round>> result;
    StorageResult<std::vector<Round>> found = read(QStringLiteral("event_id = ? AND number = ?"), {qint64(event), number});
    result.status = found.status;
    if (found.ok() && !found.value.empty())
        result.value = std::move(found.value.front());
    return result;
}

StorageResult<std::vector<Round>> Rounds::read(const QString& where, const QVariantList& values) const
{
    StorageResult<std::vector<Round>> result;
    if (!(result.status = db_.recover()).ok())
        return result;
    StorageStatus& st = result.status;
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT id, event_id, number, started_ms, pattern, pattern_cells "
                                             "FROM round WHERE %1 ORDER BY number")
                                  .arg(where),
                              st);
    if (!st.ok())
        return result;
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!(st = db_.exec(q)).ok())
        return result;
    while (q.next()) {
        Round& round = result.value.emplace_back();
        round.id = q.value(0).toLongLong();
        round.event = q.value(1).toLongLong();
        round.number = q.value(2).toInt();
        round.started = fromMs(q.value(3));
        round.pattern = readPattern(q.value(4).toString(), CellMask(q.value(5).toUInt()));
    }
    if (q.lastError().isValid()) {
        st = db_.failure(q.lastError());
        return result;
    }

    QSqlQuery prizes = db_.prepare(QStringLiteral("SELECT name FROM round_prize WHERE round_id = ? ORDER BY place"), st);
    QSqlQuery calls = st.ok() ? db_.prepare(QStringLiteral("SELECT number, called_ms FROM round_call "
                                                           "WHERE round_id = ? ORDER BY seq"),
                                            st)
                              : QSqlQuery();
    QSqlQuery winners = st.ok() ? db_.prepare(QStringLiteral("SELECT sheet_event_id, serial, prize, call, number, lines, "
                                                             "confirmed_ms FROM round_winner WHERE round_id = ? "
                                                             "ORDER BY seq"),
                                              st)
                                : QSqlQuery();
    if (!st.ok())
        return result;
    for (Round& round : result.value) {
        for (QSqlQuery* each : {&prizes, &calls, &winners}) {
            each->bindValue(0, qint64(round.id));
            if (!(st = db_.exec(*each)).ok())
                return result;
        }
        while (prizes.next())
            round.prizes << prizes.value(0).toString();
        while (calls.next())
            round.calls.push_back({Integer(calls.value(0).toInt()), fromMs(calls.value(1))});
        while (winners.next())
            round.winners.push_back({.event = winners.value(0).toLongLong(),
                                     .serial = winners.value(1).toLongLong(),
                                     .prize = winners.value(2).toString(),
                                     .call = winners.value(3).toInt(),
                                     .number = Integer(winners.value(4).toInt()),
                                     .lines = LineSet(winners.value(5).toUInt()),
                                     .confirmed = fromMs(winners.value(6))});
        for (QSqlQuery* each : {&prizes, &calls, &winners})
            if (each->lastError().isValid()) {
                st = db_.failure(each->lastError());
                return result;
            }
    }
    return result;
}

} // namespace bingo
