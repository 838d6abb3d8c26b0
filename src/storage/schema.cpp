#include "storage/database.h"

namespace bingo {

// Each entry brings the file one version further; a new version is one more entry at the
// end. A step that has reached users' files is never changed.
std::vector<SchemaStep> Database::schemaSteps()
{
    return {
        // 1: the print ledger.
        {{
             // One run of the program that printed, named by the time it started.
             QStringLiteral("CREATE TABLE print_session ("
                            " id INTEGER PRIMARY KEY,"
                            " started_ms INTEGER NOT NULL)"),
             // Times in milliseconds since 1970 (UTC). The pages went to a printer or a PDF file.
             QStringLiteral("CREATE TABLE print_run ("
                            " id INTEGER PRIMARY KEY,"
                            " session_id INTEGER NOT NULL REFERENCES print_session(id),"
                            " started_ms INTEGER NOT NULL,"
                            " finished_ms INTEGER NOT NULL,"
                            " printer TEXT,"
                            " pdf_file TEXT,"
                            " free_mode INTEGER NOT NULL CHECK (free_mode BETWEEN 0 AND 3),"
                            " sheet_count INTEGER NOT NULL,"
                            " CHECK ((printer IS NULL) <> (pdf_file IS NULL)))"),
             QStringLiteral("CREATE INDEX print_run_by_session ON print_run(session_id)"),
             // A serial starts at 1 in every run of the program, so it names a sheet only
             // within its session. numbers holds 25 bytes, the number of cell k in byte k − 1;
             // bit k − 1 of free_mask is set when cell k shows "F".
             QStringLiteral("CREATE TABLE printed_sheet ("
                            " session_id INTEGER NOT NULL REFERENCES print_session(id),"
                            " serial INTEGER NOT NULL,"
                            " run_id INTEGER NOT NULL REFERENCES print_run(id),"
                            " numbers BLOB NOT NULL CHECK (length(numbers) = 25),"
                            " free_mask INTEGER NOT NULL,"
                            " PRIMARY KEY (session_id, serial)) WITHOUT ROWID"),
             // The claim check looks a serial up in every session.
             QStringLiteral("CREATE INDEX printed_sheet_by_serial ON printed_sheet(serial)"),
         }},
    };
}

} // namespace bingo
