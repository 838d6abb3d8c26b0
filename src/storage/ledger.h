#pragma once

#include "core/sheet.h"
#include "storage/database.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace bingo {

// One run of the program that printed, named by the time that run started.
struct PrintSession {
    std::int64_t id = 0;
    QDateTime started;
    std::int64_t sheetCount = 0;

    friend bool operator==(const PrintSession&, const PrintSession&) = default;
};

// What one print run handed over, collected while it runs and recorded once at its end.
struct PrintRunRecord {
    QDateTime started;
    QDateTime finished;
    // The printer's name, or the PDF file's path when the pages went to a file: one of the two.
    QString printer;
    QString pdfFile;
    Integer freeMode = 1;
    // Exactly the sheets that reached the printer or the file, in the order printed.
    std::vector<PrintedSheet> sheets;
};

// A sheet found by its serial, with the session that printed it.
struct SerialMatch {
    PrintSession session;
    PrintedSheet sheet;
};

// The record of every printed sheet, so that a sheet can be found again by its serial in a
// later run of the program. One Ledger serves one run of the program and its print session;
// the database outlives it. Every operation reports the database's reason when it fails and never throws; the printing
// goes on without it.
class Ledger {
public:
    Ledger(Database& database, QDateTime programStarted);

    // Records a finished run in one transaction: all of its sheets or, on failure, nothing.
    // The run's session is made with the first run recorded. A run without sheets records
    // nothing. Serials must be new within the session.
    StorageStatus record(const PrintRunRecord& run);

    // Every session, the newest first, with the count of its sheets.
    StorageResult<std::vector<PrintSession>> sessions() const;
    // The sheets printed with this serial, one per session that has it, the newest first.
    StorageResult<std::vector<SerialMatch>> findSerial(std::int64_t serial) const;
    // All sheets of a session, by serial.
    StorageResult<std::vector<PrintedSheet>> sessionSheets(std::int64_t session) const;

private:
    Database& db_;
    QDateTime started_;
    // This run's session, once a run has been recorded in it.
    std::optional<std::int64_t> session_;
};

} // namespace bingo
