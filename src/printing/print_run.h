#pragma once

#include "core/module1.h"
#include "core/sheet.h"
#include "core/status.h"
#include "platform/printer.h"
#include "printing/frmprint.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace bingo {

class RandomSource;
class Storage;

// One print run, from its first sheet to its record: begun on a job, then a sheet at a time,
// then committed (the job finished, its sheets in the ledger) or rolled back (the serial, the
// print sheet and the card record as they were before the run).
class PrintRun {
public:
    // What a run works on: the print sheet it fills, the record it numbers the cards in, the
    // source of chance, and the storage whose ledger records the sheets.
    struct Parts {
        frmprint& sheet;
        CardRecord& card;
        RandomSource& random;
        Storage& storage;
    };

    // A run on job whose first sheet takes the serial after lastSerial, each sheet with the
    // free cells of freeMode (furii).
    PrintRun(Parts parts, std::unique_ptr<PrintJob> job, std::int64_t lastSerial, Integer freeMode);

    // Numbers the next sheet on the print sheet and adds it to the job. A sheet that the job
    // does not take takes no serial: the print sheet and the card go back to the sheet before
    // it, and the job's reason is returned.
    Status sheet();
    // How many sheets the job took.
    int sheets() const { return int(sheets_.size()); }
    // The serial of the last sheet the job took; the one before the run while it took none.
    std::int64_t lastSerial() const { return sheets_.empty() ? serialBefore_ : sheets_.back().serial; }

    // Finishes the job: the sheets reach the printer or their file. They are recorded in the
    // ledger just before they go, and the record is confirmed once they are there, removed
    // when they never got there. Failed: nothing was printed, and the run is for rolling back.
    Status commit();
    // What the operator must hear about the record once the run is committed; empty when
    // every sheet is recorded.
    const QStringList& ledgerProblems() const { return ledgerProblems_; }
    // Everything as before the run: no serial used, the print sheet and the card as they were.
    void rollBack();

    const PrintJob& job() const { return *job_; }

private:
    PrintedSheet fill(std::int64_t serial);
    // Records the sheets as going to, pending until confirmed when they go to a file: the
    // run's id in the ledger, 0 when they could not be recorded.
    std::int64_t record(const Destination& to);

    Parts parts_;
    std::unique_ptr<PrintJob> job_;
    Integer freeMode_;
    std::int64_t serialBefore_;
    SheetState sheetBefore_;
    CardRecord cardBefore_;
    QDateTime started_;
    // The sheets the job took, as they were printed.
    std::vector<PrintedSheet> sheets_;
    QStringList ledgerProblems_;
};

} // namespace bingo
