#include "storage/ledger.h"

#include "storage/numbers_blob.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bingo {

namespace {

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A sheet from the columns serial, numbers, free_mask starting at column first.
PrintedSheet readSheet(const QSqlQuery& q, int first)
{
    return {q.value(first).toLongLong(), decodeNumbers(q.value(first + 1).toByteArray()),
            CellMask(q.value(first + 2).toUInt()) & allCells};
}

} // namespace

Ledger::Ledger(Database& database, QDateTime programStarted) : db_(database), started_(std::move(programStarted)) {}

StorageStatus Ledger::record(const PrintRunRecord& run)
{
    if (run.sheets.empty())
        return {};
    std::optional<std::int64_t> session = session_;
    const StorageStatus status = db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        if (!session) {
            QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO print_session (started_ms) VALUES (?)"), st);
            if (!st.ok())
                return st;
            q.addBindValue(started_.toMSecsSinceEpoch());
            if (st = db_.exec(q); !st.ok())
                return st;
            session = q.lastInsertId().toLongLong();
        }
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO print_run (session_id, started_ms, finished_ms, printer, "
                                                 "pdf_file, free_mode, sheet_count) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(*session));
        q.addBindValue(run.started.toMSecsSinceEpoch());
        q.addBindValue(run.finished.toMSecsSinceEpoch());
        q.addBindValue(textOrNull(run.printer));
        q.addBindValue(textOrNull(run.pdfFile));
        q.addBindValue(int(run.freeMode));
        q.addBindValue(qint64(run.sheets.size()));
        if (st = db_.exec(q); !st.ok())
            return st;
        const qint64 runId = q.lastInsertId().toLongLong();

        QSqlQuery sheet = db_.prepare(QStringLiteral("INSERT INTO printed_sheet (session_id, serial, run_id, numbers, "
                                                     "free_mask) VALUES (?, ?, ?, ?, ?)"),
                                      st);
        if (!st.ok())
            return st;
        sheet.bindValue(0, qint64(*session));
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
    if (status.ok())
        session_ = session;
    return status;
}

StorageResult<std::vector<PrintSession>> Ledger::sessions() const
{
    StorageResult<std::vector<PrintSession>> result;
    if (!db_.available()) {
        result.status = db_.status();
        return result;
    }
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT s.id, s.started_ms, SUM(r.sheet_count) FROM print_session s "
                                             "JOIN print_run r ON r.session_id = s.id GROUP BY s.id "
                                             "ORDER BY s.started_ms DESC, s.id DESC"),
                              result.status);
    if (!result.ok() || !(result.status = db_.exec(q)).ok())
        return result;
    while (q.next())
        result.value.push_back({q.value(0).toLongLong(), QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong()),
                                q.value(2).toLongLong()});
    if (q.lastError().isValid())
        result.status = db_.failure(q.lastError());
    return result;
}

StorageResult<std::vector<SerialMatch>> Ledger::findSerial(std::int64_t serial) const
{
    StorageResult<std::vector<SerialMatch>> result;
    if (!db_.available()) {
        result.status = db_.status();
        return result;
    }
    QSqlQuery q = db_.prepare(
        QStringLiteral("SELECT p.session_id, s.started_ms, "
                       "(SELECT SUM(r.sheet_count) FROM print_run r WHERE r.session_id = p.session_id), "
                       "p.serial, p.numbers, p.free_mask FROM printed_sheet p "
                       "JOIN print_session s ON s.id = p.session_id WHERE p.serial = ? "
                       "ORDER BY s.started_ms DESC, s.id DESC"),
        result.status);
    if (!result.ok())
        return result;
    q.addBindValue(qint64(serial));
    if (!(result.status = db_.exec(q)).ok())
        return result;
    while (q.next()) {
        result.value.push_back({{q.value(0).toLongLong(), QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong()),
                                 q.value(2).toLongLong()},
                                readSheet(q, 3)});
    }
    if (q.lastError().isValid())
        result.status = db_.failure(q.lastError());
    return result;
}

StorageResult<std::vector<PrintedSheet>> Ledger::sessionSheets(std::int64_t session) const
{
    StorageResult<std::vector<PrintedSheet>> result;
    if (!db_.available()) {
        result.status = db_.status();
        return result;
    }
    QSqlQuery q = db_.prepare(
        QStringLiteral("SELECT serial, numbers, free_mask FROM printed_sheet WHERE session_id = ? ORDER BY serial"),
        result.status);
    if (!result.ok())
        return result;
    q.addBindValue(qint64(session));
    if (!(result.status = db_.exec(q)).ok())
        return result;
    while (q.next())
        result.value.push_back(readSheet(q, 0));
    if (q.lastError().isValid())
        result.status = db_.failure(q.lastError());
    return result;
}

} // namespace bingo
