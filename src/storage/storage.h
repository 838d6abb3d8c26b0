#pragma once

#include "storage/database.h"
#include "storage/journal.h"
#include "storage/ledger.h"
#include "storage/rounds.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace bingo {

// The program's one database and the records kept in it, opened when first needed: a run of
// the program opens it right after its main window is shown, to look for a game to resume.
class Storage {
public:
    // folder: where the file lives (the program's AppDataLocation; a test's temporary folder).
    Storage(QString folder, QDateTime programStarted);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Opens the file at the first call. Whether it could be used, and why not, is in its status.
    Database& database();
    Ledger& ledger();
    // The rounds of the events, with their patterns, prizes, calls and winners.
    Rounds& rounds();
    // The journal of the current game, with the lock that makes this program its keeper.
    Journal& journal();

    // What the operator has not been told yet about the files (a damaged one put aside for a
    // new one, one that had gone and was made again, something in the lock file's place moved
    // aside), once: empty afterwards, and while nothing has been opened.
    QString untoldNotice();

private:
    QString folder_;
    QDateTime started_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<Ledger> ledger_;
    std::unique_ptr<Rounds> rounds_;
    std::unique_ptr<Journal> journal_;
};

} // namespace bingo
