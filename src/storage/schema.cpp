#include "storage/database.h"

namespace bingo {

namespace {

// The inks of a card's 25 cells (see journal_card of step 4) from the colours its window
// showed, kept by step 2 as 25 values of four bytes, least significant first: the hit and
// the mark colour, the plain ink, and anything else as designed. A card whose window showed
// its design has none: the big card's cells are as designed, the small cards' window loads
// them plain around the designed centre.
QString inksFromColours()
{
    QStringList cells;
    for (int k = 1; k <= 25; ++k) {
        const QString colour = QStringLiteral("hex(substr(c.colours, %1, 4))").arg(4 * k - 3);
        const QString unloaded =
            k == 13 ? QStringLiteral("'d'") : QStringLiteral("CASE c.card WHEN 0 THEN 'd' ELSE 'p' END");
        cells << QStringLiteral("CASE WHEN c.colours IS NULL THEN %1 WHEN %2 = 'FA050500' THEN 'b' "
                                "WHEN %2 = 'F0050500' THEN 'a' WHEN %2 = '05050500' THEN 'p' ELSE 'd' END")
                     .arg(unloaded, colour);
    }
    return cells.join(QStringLiteral(" || "));
}

} // namespace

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
        // 4: the journal keeps the game's state, which the windows paint from, instead of what
        // they showed.
        {{
             // The windows of a game by their design names (frmcard, frmkaad, …): a window's
             // state as in step 2, and what it shows beyond the game as a JSON object of its own
             // (the small cards' name boxes as "names").
             QStringLiteral("CREATE TABLE journal_window ("
                            " game_id INTEGER NOT NULL REFERENCES journal_game(id) ON DELETE CASCADE,"
                            " name TEXT NOT NULL,"
                            " state INTEGER NOT NULL CHECK (state BETWEEN 0 AND 2),"
                            " detail TEXT NOT NULL,"
                            " PRIMARY KEY (game_id, name)) WITHOUT ROWID"),
             QStringLiteral("INSERT INTO journal_window (game_id, name, state, detail)"
                            " SELECT id, 'frmcard', big_card_window, '{}' FROM journal_game"),
             QStringLiteral("INSERT INTO journal_window (game_id, name, state, detail)"
                            " SELECT g.id, 'frmkaad', g.small_card_window, json_object('names', json_array("
                            "  (SELECT name_box FROM journal_card c WHERE c.game_id = g.id AND c.card = 1),"
                            "  (SELECT name_box FROM journal_card c WHERE c.game_id = g.id AND c.card = 2),"
                            "  (SELECT name_box FROM journal_card c WHERE c.game_id = g.id AND c.card = 3),"
                            "  (SELECT name_box FROM journal_card c WHERE c.game_id = g.id AND c.card = 4)))"
                            " FROM journal_game g"),
             // A card's face: whether its cells show its numbers, the ink of each cell as one
             // letter (cell k at k − 1: d as designed, p plain, b called before the card was
             // made, a marked by a call after), and the count of big cards the big card shows
             // (0: its design's letter).
             QStringLiteral("CREATE TABLE journal_card_face ("
                            " game_id INTEGER NOT NULL REFERENCES journal_game(id) ON DELETE CASCADE,"
                            " card INTEGER NOT NULL CHECK (card BETWEEN 0 AND 4),"
                            " numbers BLOB NOT NULL CHECK (length(numbers) = 25),"
                            " name TEXT NOT NULL,"
                            " numbered INTEGER NOT NULL CHECK (numbered IN (0, 1)),"
                            " inks TEXT NOT NULL CHECK (length(inks) = 25 AND inks NOT GLOB '*[^dpba]*'),"
                            " shown_count INTEGER NOT NULL,"
                            " PRIMARY KEY (game_id, card)) WITHOUT ROWID"),
             // The cells showed the numbers when the first, never the centre, was not empty.
             QStringLiteral("INSERT INTO journal_card_face (game_id, card, numbers, name, numbered, inks, shown_count)"
                            " SELECT c.game_id, c.card, c.numbers, c.name,"
                            "  c.captions IS NOT NULL AND c.captions NOT LIKE '[\"\",%',"
                            "  %1,"
                            "  CASE WHEN c.card = 0 AND g.big_counter GLOB '[0-9]*'"
                            "   THEN CAST(g.big_counter AS INTEGER) ELSE 0 END"
                            " FROM journal_card c JOIN journal_game g ON g.id = c.game_id")
                 .arg(inksFromColours()),
             QStringLiteral("DROP TABLE journal_card"),
             QStringLiteral("ALTER TABLE journal_card_face RENAME TO journal_card"),
             QStringLiteral("ALTER TABLE journal_game DROP COLUMN big_card_window"),
             QStringLiteral("ALTER TABLE journal_game DROP COLUMN small_card_window"),
             QStringLiteral("ALTER TABLE journal_game DROP COLUMN big_counter"),
         }},
        // 5: print runs recorded before their PDF file was named.
        {{
             // The temporary file of a run whose PDF file was still to be named when the run
             // was recorded; NULL once the run is confirmed, and for every run before.
             QStringLiteral("ALTER TABLE print_run ADD COLUMN pending_file TEXT"),
         }},
        // 6: the journal keeps the round the game is, with its pattern, prizes and winners.
        {{
             // The round's event and number (event 0 where no events were kept), and its
             // pattern as in round. A game of an earlier version is the current event's next
             // round, played for one line.
             QStringLiteral("ALTER TABLE journal_game ADD COLUMN round_event INTEGER NOT NULL DEFAULT 0"),
             QStringLiteral("ALTER TABLE journal_game ADD COLUMN round_number INTEGER NOT NULL DEFAULT 1"
                            " CHECK (round_number >= 1)"),
             QStringLiteral("ALTER TABLE journal_game ADD COLUMN pattern TEXT NOT NULL DEFAULT 'lines1'"
                            " CHECK (pattern IN ('lines1', 'lines2', 'lines3', 'corners', 'cross', 'frame', 'full',"
                            " 'custom'))"),
             QStringLiteral("ALTER TABLE journal_game ADD COLUMN pattern_cells INTEGER NOT NULL DEFAULT 0"),
             QStringLiteral("UPDATE journal_game SET round_event = ifnull((SELECT max(id) FROM event), 0),"
                            " round_number = 1 + (SELECT ifnull(max(r.number), 0) FROM round r"
                            "  WHERE r.event_id = (SELECT max(id) FROM event))"),
             // The prizes in order, place from 1.
             QStringLiteral("CREATE TABLE journal_prize ("
                            " game_id INTEGER NOT NULL REFERENCES journal_game(id) ON DELETE CASCADE,"
                            " place INTEGER NOT NULL CHECK (place >= 1),"
                            " name TEXT NOT NULL,"
                            " PRIMARY KEY (game_id, place)) WITHOUT ROWID"),
             // The winners in the order confirmed, as in round_winner.
             QStringLiteral("CREATE TABLE journal_winner ("
                            " game_id INTEGER NOT NULL REFERENCES journal_game(id) ON DELETE CASCADE,"
                            " seq INTEGER NOT NULL CHECK (seq >= 1),"
                            " sheet_event_id INTEGER NOT NULL,"
                            " serial INTEGER NOT NULL,"
                            " prize TEXT,"
                            " call INTEGER NOT NULL CHECK (call BETWEEN 0 AND 75),"
                            " number INTEGER NOT NULL CHECK (number BETWEEN 0 AND 75),"
                            " lines INTEGER NOT NULL,"
                            " confirmed_ms INTEGER NOT NULL,"
                            " PRIMARY KEY (game_id, seq)) WITHOUT ROWID"),
         }},
    };
}

} // namespace bingo
