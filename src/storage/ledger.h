#pragma once

#include "core/sheet.h"
#include "storage/database.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace bingo {

// An event (大会): from its start to the start of the next. Its sheets are numbered from 1
// on through every run of the program that prints for it; the newest event is the current
// one.
struct Event {
    std::int64_t id = 0;
    QDateTime started;
    std::int64_t sheetCount = 0;
    bool current = false;

    friend bool operator==(const Event&, const Event&) = default;
};

// What one print run handed over, collected while it runs and recorded just before its pages
// go where they cannot be called back.
struct PrintRunRecord {
    QDateTime started;
    QDateTime finished;
    // The printer's name, or the PDF file's path when the pages went to a file: one of the two.
    QString printer;
    QString pdfFile;
    Integer freeMode = 1;
    // Exactly the sheets that reached the printer or the file, in the order printed.
    std::vector<PrintedSheet> sheets;
    // Where the PDF file is until it has its name: while there is one, the run is pending,
    // recorded before its file was named, until it is confirmed or forgotten.
    QString pendingFile;
};

// A sheet found by its serial, with the event it was printed for.
struct SerialMatch {
    Event event;
    PrintedSheet sheet;
};

// The record of every printed sheet, so that a sheet can be found again by its serial in a
// later run of the program, and of the events whose serials they carry. One Ledger serves
// one run of the program; the database outlives it. Every operation reports the database's
// reason when it fails and never throws; the printing goes on without it.
class Ledger {
public:
    Ledger(Database& database, QDateTime programStarted);

    // The current event, with the count of its sheets.
    StorageResult<Event> currentEvent() const;
    // Starts a new event, the current one from now on, whose serials start again at 1.
    StorageResult<Event> startEvent(const QDateTime& started);
    // The serial of the last sheet printed for the current event: the highest in the ledger,
    // or one of a run this ledger could not record, whichever is higher; 0 before any.
    StorageResult<std::int64_t> lastSerial() const;

    // Records a run for the current event in one transaction: all of its sheets or, on
    // failure, nothing. A run without sheets records nothing (and has the id 0). Serials must
    // be new within the event. The run's id.
    StorageResult<std::int64_t> record(const PrintRunRecord& run);
    // The sheets of a run that could not be recorded went out all the same, up to this
    // serial: their serials are not given again.
    void wentOutUnrecorded(std::int64_t lastSerial);
    // A pending run's file is to get another name: the one it wanted was taken.
    StorageStatus rename(std::int64_t run, const QString& pdfFile);
    // The pending run's pages reached their file: it is pending no longer.
    StorageStatus confirm(std::int64_t run);
    // The run's pages never reached the printer or the file: it goes, with its sheets.
    StorageStatus forget(std::int64_t run);
    // What became of a pending run's temporary file.
    enum class Temporary {
        Gone,      // it has its name, or has gone some other way
        Abandoned, // there, and no running program writes it: it never got its name
        InUse,     // a running program still writes it
    };
    // Settles the runs that a program killed while it named their files left pending: a run
    // whose file never got its name goes, one whose temporary file has gone is confirmed,
    // since its file may well have been printed, and one still being written stays as it is.
    StorageStatus settle(const std::function<Temporary(const QString& pendingFile)>& look);

    // The current event, and every older one that has sheets, the newest first.
    StorageResult<std::vector<Event>> events() const;
    // The current event, and every older one where a round was played, the newest first.
    StorageResult<std::vector<Event>> playedEvents() const;
    // The sheets printed with this serial, one per event that has it, the newest first.
    StorageResult<std::vector<SerialMatch>> findSerial(std::int64_t serial) const;
    // The sheet of the current event with this serial, if there is one.
    StorageResult<std::optional<PrintedSheet>> currentSheet(std::int64_t serial) const;
    // All sheets of an event, by serial.
    StorageResult<std::vector<PrintedSheet>> eventSheets(std::int64_t event) const;

private:
    // Follows the database into a file made again since (its folder deleted while the
    // program ran), where the current event is currentEvent.
    void followFile(std::int64_t currentEvent) const;
    // The run was recorded in a file that has gone since: none of its rows are in this one.
    bool gone(std::int64_t run) const;
    // The current event and the older ones that match the condition on e.
    StorageResult<std::vector<Event>> eventsWhere(const QString& older) const;

    Database& db_;
    QDateTime started_;
    // This run's row among the runs of the program that printed, once it has printed, in the
    // database's file of that generation.
    mutable std::optional<std::int64_t> session_;
    mutable int generation_ = 0;
    // The event last found current, for a run whose recording fails before it can tell.
    mutable std::optional<std::int64_t> current_;
    // The highest serial of a run that could not be recorded, and its event: the sheets are
    // on paper, so their serials are not given again. And the highest this run recorded.
    struct Unrecorded {
        std::int64_t event = 0;
        std::int64_t serial = 0;
    };
    mutable std::optional<Unrecorded> unrecorded_;
    mutable std::optional<Unrecorded> recorded_;
    // The run recorded last, in the file of that generation, and what this run had recorded
    // before it, for a run that is forgotten.
    struct LastRun {
        std::int64_t id = 0;
        int generation = 0;
        std::optional<Unrecorded> recordedBefore;
    };
    std::optional<LastRun> run_;
};

} // namespace bingo
