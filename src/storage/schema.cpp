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
        // 2: the journal of the current game.
        {{
             // One game, from the start of the program or a new game to the next new game. It
             // stays open until the operator ends it; a new game clears it, and it is kept
             // while that may be undone. The counters and the card windows are the run's as
             // the game left them (a window 0 not loaded, 1 hidden, 2 on screen).
             QStringLiteral("CREATE TABLE journal_game ("
                            " id INTEGER PRIMARY KEY,"
                            " started_ms INTEGER NOT NULL,"
                            " state TEXT NOT NULL CHECK (state IN ('open', 'cleared', 'closed')),"
                            " maime INTEGER NOT NULL,"
                            " insatumaime INTEGER NOT NULL,"
                            " big_card_window INTEGER NOT NULL CHECK (big_card_window BETWEEN 0 AND 2),"
                            " small_card_window INTEGER NOT NULL CHECK (small_card_window BETWEEN 0 AND 2),"
                            " big_counter TEXT NOT NULL)"),
             // The calls in order, seq from 1; a time in milliseconds since 1970 (UTC).
             QStringLiteral("CREATE TABLE journal_draw ("
                            " game_id INTEGER NOT NULL REFERENCES journal_game(id) ON DELETE CASCADE,"
                            " seq INTEGER NOT NULL CHECK (seq BETWEEN 1 AND 75),"
                            " number INTEGER NOT NULL CHECK (number BETWEEN 1 AND 75),"
                            " drawn_ms INTEGER NOT NULL,"
                            " PRIMARY KEY (game_id, seq)) WITHOUT ROWID"),
             // Card 0 is the big card, 1–4 the small cards. numbers as in printed_sheet; the
             // cells as shown, captions a JSON array of 25 texts and colours 25 values of four
             // bytes (least significant first), both NULL while the window shows its design.
             QStringLiteral("CREATE TABLE journal_card ("
                            " game_id INTEGER NOT NULL REFERENCES journal_game(id) ON DELETE CASCADE,"
                            " card INTEGER NOT NULL CHECK (card BETWEEN 0 AND 4),"
                            " numbers BLOB NOT NULL CHECK (length(numbers) = 25),"
                            " name TEXT NOT NULL,"
                            " name_box TEXT NOT NULL,"
                            " captions TEXT,"
                            " colours BLOB CHECK (colours IS NULL OR length(colours) = 100),"
                            " PRIMARY KEY (game_id, card)) WITHOUT ROWID"),
         }},
        // 3: events, their sheets numbered on through the runs of the program, and the rounds
        // played at them with their patterns, prizes, calls and winners.
        {{
             // An event (大会) runs from its start to the start of the next; the newest is the
             // current one. Times in milliseconds since 1970 (UTC).
             QStringLiteral("CREATE TABLE event ("
                            " id INTEGER PRIMARY KEY,"
                            " started_ms INTEGER NOT NULL)"),
             // Before events, each run of the program numbered its sheets from 1: each such
             // run becomes an event of its own, under its own number and time.
             QStringLiteral("INSERT INTO event (id, started_ms) SELECT id, started_ms FROM print_session"),
             // The program that brings the file to this version starts the current event.
             QStringLiteral("INSERT INTO event (started_ms) VALUES "
                            "(CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER))"),
             QStringLiteral("ALTER TABLE print_run ADD COLUMN event_id INTEGER REFERENCES event(id)"),
             QStringLiteral("UPDATE print_run SET event_id = session_id"),
             QStringLiteral("CREATE INDEX print_run_by_event ON print_run(event_id)"),
             // A serial names a sheet within its event.
             QStringLiteral("CREATE TABLE event_sheet ("
                            " event_id INTEGER NOT NULL REFERENCES event(id),"
                            " serial INTEGER NOT NULL,"
                            " run_id INTEGER NOT NULL REFERENCES print_run(id),"
                            " numbers BLOB NOT NULL CHECK (length(numbers) = 25),"
                            " free_mask INTEGER NOT NULL,"
                            " PRIMARY KEY (event_id, serial)) WITHOUT ROWID"),
             QStringLiteral("INSERT INTO event_sheet (event_id, serial, run_id, numbers, free_mask) "
                            "SELECT session_id, serial, run_id, numbers, free_mask FROM printed_sheet"),
             QStringLiteral("DROP TABLE printed_sheet"),
             QStringLiteral("ALTER TABLE event_sheet RENAME TO printed_sheet"),
             // The claim check looks a serial up in every event.
             QStringLiteral("CREATE INDEX printed_sheet_by_serial ON printed_sheet(serial)"),
             // A round (第 n ゲーム) is one game of an event, numbered from 1 within it. Its
             // pattern by name; the cells of a pattern of the operator's own as in free_mask.
             QStringLiteral("CREATE TABLE round ("
                            " id INTEGER PRIMARY KEY,"
                            " event_id INTEGER NOT NULL REFERENCES event(id),"
                            " number INTEGER NOT NULL CHECK (number >= 1),"
                            " started_ms INTEGER NOT NULL,"
                            " pattern TEXT NOT NULL CHECK (pattern IN ('lines1', 'lines2', 'lines3', 'corners',"
                            " 'cross', 'frame', 'full', 'custom')),"
                            " pattern_cells INTEGER NOT NULL DEFAULT 0,"
                            " UNIQUE (event_id, number))"),
             // The prizes in the order they are given, place from 1.
             QStringLiteral("CREATE TABLE round_prize ("
                            " round_id INTEGER NOT NULL REFERENCES round(id) ON DELETE CASCADE,"
                            " place INTEGER NOT NULL CHECK (place >= 1),"
                            " name TEXT NOT NULL,"
                            " PRIMARY KEY (round_id, place)) WITHOUT ROWID"),
             // The calls in order, seq from 1.
             QStringLiteral("CREATE TABLE round_call ("
                            " round_id INTEGER NOT NULL REFERENCES round(id) ON DELETE CASCADE,"
                            " seq INTEGER NOT NULL CHECK (seq BETWEEN 1 AND 75),"
                            " number INTEGER NOT NULL CHECK (number BETWEEN 1 AND 75),"
                            " called_ms INTEGER NOT NULL,"
                            " PRIMARY KEY (round_id, seq)) WITHOUT ROWID"),
             // The winners in the order confirmed, seq from 1: the sheet, the prize it was
             // given (none past the end of the list), and the call and number at which it
             // completed, with its complete lines then (bit n for line n).
             QStringLiteral("CREATE TABLE round_winner ("
                            " round_id INTEGER NOT NULL REFERENCES round(id) ON DELETE CASCADE,"
                            " seq INTEGER NOT NULL CHECK (seq >= 1),"
                            " sheet_event_id INTEGER NOT NULL,"
                            " serial INTEGER NOT NULL,"
                            " prize TEXT,"
                            " call INTEGER NOT NULL CHECK (call BETWEEN 0 AND 75),"
                            " number INTEGER NOT NULL CHECK (number BETWEEN 0 AND 75),"
                            " lines INTEGER NOT NULL,"
                            " confirmed_ms INTEGER NOT NULL,"
                            " PRIMARY KEY (round_id, seq),"
                            " UNIQUE (round_id, sheet_event_id, serial),"
                            " FOREIGN KEY (sheet_event_id, serial) REFERENCES printed_sheet(event_id, serial)) WITHOUT ROWID"),
         }},
    };
}

} // namespace bingo
