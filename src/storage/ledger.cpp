/*
 * Keeps events, print runs and their sheets in the program's SQL database, and works out which
 * serial was used last. Reads first have the database recovered; writes go through
 * writeTransaction with a lambda that hands back the first failing status. Beside the tables it
 * holds a picture in memory: the current event, the serials this run has used, and the database
 * generation they belong to. currentEvent and record bring that picture up to date through
 * followFile when the generation has changed. A run is recorded first, then renamed, confirmed or
 * forgotten by its id, and settle decides the fate of runs still pending from before.
 */
#include "storage/ledger.h"

#include "storage/numbers_blob.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace bingo {

namespace {

// An empty text is stored as NULL because settle finds pending runs by "pending_file IS NOT NULL":
// an empty string there would make a finished run look pending.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A sheet from the columns serial, numbers, free_mask starting at column first.
PrintedSheet readSheet(const QSqlQuery& q, int first)
{
    // Mask bits outside the card's cells are dropped on reading, just as record drops them on
    // writing.
    return {q.value(first).toLongLong(), decodeNumbers(q.value(first + 1).toByteArray()),
            CellMask(q.value(first + 2).toUInt()) & allCells};
}

// The current event is the one with the highest id, whatever its start time says. With no events,
// max gives NULL, and comparing an id with NULL matches no row.
const QString kCurrent = QStringLiteral("(SELECT max(id) FROM event)");

// The columns of readEventRow for the event e: its id, start, count of sheets and whether it
// is the current one.
const QString kEventColumns =
    QStringLiteral("e.id, e.started_ms, (SELECT ifnull(SUM(r.sheet_count), 0) FROM print_run r WHERE r.event_id = e.id), "
                   "e.id = ") +
    kCurrent;
// Must follow the number of columns in kEventColumns: findSerial reads the sheet's columns from
// this index on.
constexpr int kEventColumnCount = 4;

Event readEventRow(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong()), q.value(2).toLongLong(),
            q.value(3).toBool()};
}

} // namespace

Ledger::Ledger(Database& database, QDateTime programStarted) : db_(database), started_(std::move(programStarted)) {}

// Const for callers, yet it refreshes the mutable picture of the file. With no event in the table
// the status stays ok and the value keeps its id of 0.
StorageResult<Event> Ledger::currentEvent() const
{
    StorageResult<Event> result;
    if (!(result.status = db_.recover()).ok())
        return result;
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT %1 FROM event e WHERE e.id = %2").arg(kEventColumns, kCurrent),
                              result.status);
    if (!result.ok() || !(result.status = db_.exec(q)).ok())
        return result;
    if (q.next()) {
        result.value = readEventRow(q);
        // Before current_ is set: followFile compares the kept serials with the old current event,
        // and would carry none of them over if the new id were already there.
        followFile(result.value.id);
        current_ = result.value.id;
    } else if (q.lastError().isValid()) {
        result.status = db_.failure(q.lastError());
    }
    return result;
}

// The new row has the highest id, which is what makes it current; no older row is touched.
StorageResult<Event> Ledger::startEvent(const QDateTime& started)
{
    StorageResult<Event> result;
    result.status = db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO event (started_ms) VALUES (?)"), st);
        if (!st.ok())
            return st;
        q.addBindValue(started.toMSecsSinceEpoch());
        if (st = db_.exec(q); !st.ok())
            return st;
        result.value = {q.lastInsertId().toLongLong(), started, 0, true};
        return {};
    });
    if (result.ok()) {
        current_ = result.value.id;
        // These serials belong to the event before. Cleared only on success, since after a failure
        // the old event goes on and they still count.
        unrecorded_.reset();
    }
    return result;
}

// Asks for the current event first, so that serials carried over from a file that has gone are
// already under the new event's id. For example, with 120 the highest in the table and 150
// unrecorded for the same event, the result is 150.
StorageResult<std::int64_t> Ledger::lastSerial() const
{
    StorageResult<std::int64_t> result;
    const StorageResult<Event> event = currentEvent();
    if (!event.ok()) {
        result.status = event.status;
        return result;
    }
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT ifnull(max(serial), 0) FROM printed_sheet WHERE event_id = ?"),
                              result.status);
    if (!result.ok())
        return result;
    q.addBindValue(qint64(event.value.id));
    if (!(result.status = db_.exec(q)).ok())
        return result;
    // An aggregate without grouping gives one row even for an empty table, so no row here means
    // that the query failed.
    if (!q.next()) {
        result.status = db_.failure(q.lastError());
        return result;
    }
    result.value = q.value(0).toLongLong();
    if (unrecorded_ && unrecorded_->event == event.value.id)
        result.value = std::max(result.value, unrecorded_->serial);
    return result;
}

// Does its work once per change of generation. For example, with event 3 current, 40 recorded and
// 55 unrecorded for it, and event 1 current in the new file, the result is 55 unrecorded for event
// 1. Serials kept for an event other than the old current one are dropped.
void Ledger::followFile(std::int64_t currentEvent) const
{
    if (generation_ == db_.generation())
        return;
    generation_ = db_.generation();
    // The file this run recorded in has gone, and the current event with it: this run's
    // session is made again in the new file, and the serials this run printed for the event
    // that was current are on paper, so they are not given again in the one current now.
    session_.reset();
    std::int64_t printed = 0;
    for (const std::optional<Unrecorded>& of : {recorded_, unrecorded_})
        if (of && of->event == current_)
            printed = std::max(printed, of->serial);
    recorded_.reset();
    unrecorded_.reset();
    if (printed > 0)
        unrecorded_ = Unrecorded{currentEvent, printed};
    current_ = currentEvent;
}

// The session and the event are held in locals while the transaction runs. session_ takes the new
// id only after success, because a failed transaction leaves no such session row for later runs to
// refer to.
StorageResult<std::int64_t> Ledger::record(const PrintRunRecord& run)
{
    StorageResult<std::int64_t> result;
    if (run.sheets.empty())
        return result;
    std::optional<std::int64_t> session;
    std::optional<std::int64_t> event;
    result.status = db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery current = db_.prepare(QStringLiteral("SELECT %1").arg(kCurrent), st);
        if (!st.ok() || !(st = db_.exec(current)).ok())
            return st;
        if (!current.next())
            return db_.failure(current.lastError());
        event = current.value(0).toLongLong();
        // Ends the select before the inserts begin on the same database.
        current.finish();
        // May clear session_, so it has to come before session_ is read: an id from the earlier
        // file means nothing in this one.
        followFile(*event);
        session = session_;
        if (!session) {
            QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO print_session (started_ms) VALUES (?)"), st);
            if (!st.ok())
                return st;
            q.addBindValue(started_.toMSecsSinceEpoch());
            if (st = db_.exec(q); !st.ok())
                return st;
            session = q.lastInsertId().toLongLong();
        }
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO print_run (session_id, event_id, started_ms, "
                                                 "finished_ms, printer, pdf_file, free_mode, sheet_count, pending_file) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(*session));
        q.addBindValue(qint64(*event));
        q.addBindValue(run.started.toMSecsSinceEpoch());
        q.addBindValue(run.finished.toMSecsSinceEpoch());
        q.addBindValue(textOrNull(run.printer));
        q.addBindValue(textOrNull(run.pdfFile));
        q.addBindValue(int(run.freeMode));
        q.addBindValue(qint64(run.sheets.size()));
        q.addBindValue(textOrNull(run.pendingFile));
        if (st = db_.exec(q); !st.ok())
            return st;
        const qint64 runId = q.lastInsertId().toLongLong();
        result.value = runId;

        QSqlQuery sheet = db_.prepare(QStringLiteral("INSERT INTO printed_sheet (event_id, serial, run_id, numbers, "
                                                     "free_mask) VALUES (?, ?, ?, ?, ?)"),
                                      st);
        if (!st.ok())
            return st;
        // The event and the run are the same for all sheets and stay bound from one exec to the
        // next; the loop sets only positions 1, 3 and 4.
        sheet.bindValue(0, qint64(*event));
        sheet.bindValue(2, runId);
        for (const PrintedSheet& s : run.sheets) {
            sheet.bindValue(1, qint64(s.serial));
            sheet.bindValue(3, encodeNumbers(s.numbers));
            sheet.bindValue(4, uint(s.free & allCells));
            if (st = db_.exec(sheet); !st.ok())
                return st;
        }
        return {};
    });
    if (result.ok()) {
        session_ = session;
        current_ = event;
        // Its sheets count as printed until the run is forgotten: they may be on paper before
        // the run is confirmed.
        std::int64_t highest = 0;
        // Takes the maximum rather than the last sheet, since sheets are in printing order, which
        // need not rise.
        for (const PrintedSheet& s : run.sheets)
            highest = std::max(highest, s.serial);
        // Saves recorded_ before the next step raises it. If 40 was the highest and this run
        // printed 41 to 60, the run remembers 40 while recorded_ becomes 60, and forget can go
        // back to 40.
        run_ = LastRun{result.value, generation_, recorded_};
        if (!recorded_ || recorded_->event != *event || recorded_->serial < highest)
            recorded_ = Unrecorded{*event, highest};
        return result;
    }
    // The run's id may already have been set when a sheet failed, and it must not reach the
    // caller.
    result.value = 0;
    // Known as soon as the event was read, even if a later insert failed, so that
    // wentOutUnrecorded files the serials under the right event.
    if (event)
        current_ = event;
    return result;
}

// Keeps the highest serial per event: 30 followed by 25 stays 30, while a serial for another event
// replaces it. With no event known yet there is nothing to file it under, and the call does
// nothing.
void Ledger::wentOutUnrecorded(std::int64_t lastSerial)
{
    if (!current_)
        return;
    if (!unrecorded_ || unrecorded_->event != *current_ || unrecorded_->serial < lastSerial)
        unrecorded_ = Unrecorded{*current_, lastSerial};
}

// Can tell only for the run recorded last; for any other id the answer is false.
bool Ledger::gone(std::int64_t run) const
{
    return run_ && run_->id == run && run_->generation != db_.generation();
}

// A run whose file has gone counts as done, without an update: in the new file the same id could
// belong to a different run.
StorageStatus Ledger::rename(std::int64_t run, const QString& pdfFile)
{
    return db_.writeTransaction([&]() -> StorageStatus {
        if (gone(run))
            return {};
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("UPDATE print_run SET pdf_file = ? WHERE id = ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(pdfFile);
        q.addBindValue(qint64(run));
        return db_.exec(q);
    });
}

namespace {

// Clearing pending_file is what ends the pending state. Opens no transaction itself, so that
// settle can handle several runs in one.
StorageStatus confirmRun(Database& db, std::int64_t run)
{
    StorageStatus st;
    QSqlQuery q = db.prepare(QStringLiteral("UPDATE print_run SET pending_file = NULL WHERE id = ?"), st);
    if (!st.ok())
        return st;
    q.addBindValue(qint64(run));
    return db.exec(q);
}

// Deletes the sheets before the run they refer to. The caller must hold a transaction, or a
// failure between the two statements would leave a run without its sheets.
StorageStatus forgetRun(Database& db, std::int64_t run)
{
    for (const QString& sql : {QStringLiteral("DELETE FROM printed_sheet WHERE run_id = ?"),
                               QStringLiteral("DELETE FROM print_run WHERE id = ?")}) {
        StorageStatus st;
        QSqlQuery q = db.prepare(sql, st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(run));
        if (st = db.exec(q); !st.ok())
            return st;
    }
    return {};
}

} // namespace

StorageStatus Ledger::confirm(std::int64_t run)
{
    return db_.writeTransaction([&] { return gone(run) ? StorageStatus{} : confirmRun(db_, run); });
}

// Compares with generation_, the file the ledger last followed, and not with the database's own.
// Once followFile has moved the serials to unrecorded_, putting the old recorded_ back would
// revive an event id of the earlier file. If another run was recorded since, recorded_ stays as it
// is.
StorageStatus Ledger::forget(std::int64_t run)
{
    // Its sheets never went out, so their serials are given again; unless the file it was in
    // has gone meanwhile, and what this run printed was carried into the new one.
    if (run_ && run_->id == run && run_->generation == generation_)
        recorded_ = run_->recordedBefore;
    const StorageStatus st = db_.writeTransaction([&] { return gone(run) ? StorageStatus{} : forgetRun(db_, run); });
    if (run_ && run_->id == run)
        run_.reset();
    return st;
}

// Looks at the files before the transaction begins, so the write lock is not held meanwhile. Of
// three pending runs found Abandoned, Gone and InUse, the first is deleted with its sheets, the
// second confirmed and the third left pending.
StorageStatus Ledger::settle(const std::function<Temporary(const QString& pendingFile)>& look)
{
    StorageStatus st = db_.recover();
    if (!st.ok())
        return st;
    // Read first: a start with nothing to settle takes no write lock.
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT id, pending_file FROM print_run WHERE pending_file IS NOT NULL"), st);
    if (!st.ok() || !(st = db_.exec(q)).ok())
        return st;
    std::vector<std::pair<std::int64_t, Temporary>> pending;
    while (q.next())
        if (const Temporary t = look(q.value(1).toString()); t != Temporary::InUse)
            pending.emplace_back(q.value(0).toLongLong(), t);
    q.finish();
    if (pending.empty())
        return {};
    // One transaction for all of them: the first failure ends the loop and is reported.
    return db_.writeTransaction([&]() -> StorageStatus {
        for (const auto& [run, temporary] : pending)
            if (const StorageStatus done = temporary == Temporary::Abandoned ? forgetRun(db_, run) : confirmRun(db_, run);
                !done.ok())
                return done;
        return {};
    });
}

StorageResult<std::vector<Event>> Ledger::events() const
{
    return eventsWhere(QStringLiteral("EXISTS (SELECT 1 FROM print_run r WHERE r.event_id = e.id)"));
}

StorageResult<std::vector<Event>> Ledger::playedEvents() const
{
    return eventsWhere(QStringLiteral("EXISTS (SELECT 1 FROM round r WHERE r.event_id = e.id)"));
}

// The condition is pasted into the SQL text and must call the event e. The current event is let in
// by its id, so it is listed even when it does not match, and comes first because its id is the
// highest.
StorageResult<std::vector<Event>> Ledger::eventsWhere(const QString& older) const
{
    StorageResult<std::vector<Event>> result;
    if (!(result.status = db_.recover()).ok())
        return result;
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT %1 FROM event e WHERE e.id = %2 OR %3 ORDER BY e.id DESC")
                                  .arg(kEventColumns, kCurrent, older),
                              result.status);
    if (!result.ok() || !(result.status = db_.exec(q)).ok())
        return result;
    while (q.next())
        result.value.push_back(readEventRow(q));
    // next() returns false both at the end and on an error; only lastError tells a complete list
    // from one cut short.
    if (q.lastError().isValid())
        result.status = db_.failure(q.lastError());
    return result;
}

// Serials start again with each event, so one number can match several sheets: serial 12 printed
// in events 3 and 5 gives two matches, event 5 first.
StorageResult<std::vector<SerialMatch>> Ledger::findSerial(std::int64_t serial) const
{
    StorageResult<std::vector<SerialMatch>> result;
    if (!(result.status = db_.recover()).ok())
        return result;
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT %1, p.serial, p.numbers, p.free_mask FROM printed_sheet p "
                                             "JOIN event e ON e.id = p.event_id WHERE p.serial = ? "
                                             "ORDER BY e.id DESC")
                                  .arg(kEventColumns),
                              result.status);
    if (!result.ok())
        return result;
    q.addBindValue(qint64(serial));
    if (!(result.status = db_.exec(q)).ok())
        return result;
    while (q.next())
        result.value.push_back({readEventRow(q), readSheet(q, kEventColumnCount)});
    if (q.lastError().isValid())
        result.status = db_.failure(q.lastError());
    return result;
}

// A serial that was not printed for the current event gives an empty optional with an ok status;
// only a database error makes the status fail.
StorageResult<std::optional<PrintedSheet>> Ledger::currentSheet(std::int64_t serial) const
{
    StorageResult<std::optional<PrintedSheet>> result;
    if (!(result.status = db_.recover()).ok())
        return result;
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT serial, numbers, free_mask FROM printed_sheet "
                                             "WHERE event_id = %1 AND serial = ?")
                                  .arg(kCurrent),
                              result.status);
    if (!result.ok())
        return result;
    q.addBindValue(qint64(serial));
    if (!(result.status = db_.exec(q)).ok())
        return result;
    if (q.next())
        result.value = readSheet(q, 0);
    else if (q.lastError().isValid())
        result.status = db_.failure(q.lastError());
    return result;
}

// An event without sheets, or an id that does not exist, gives an empty list and an ok status.
StorageResult<std::vector<PrintedSheet>> Ledger::eventSheets(std::int64_t event) const
{
    StorageResult<std::vector<PrintedSheet>> result;
    if (!(result.status = db_.recover()).ok())
        return result;
    QSqlQuery q = db_.prepare(
        QStringLiteral("SELECT serial, numbers, free_mask FROM printed_sheet WHERE event_id = ? ORDER BY serial"),
        result.status);
    if (!result.ok())
        return result;
    q.addBindValue(qint64(event));
    if (!(result.status = db_.exec(q)).ok())
        return result;
    while (q.next())
        result.value.push_back(readSheet(q, 0));
    if (q.lastError().isValid())
        result.status = db_.failure(q.lastError());
    return result;
}

} // namespace bingo
