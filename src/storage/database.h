#pragma once

#include "core/status.h"
#include "storage/log_flusher.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace bingo {

// What went wrong with the database, told apart because the operator can act on each
// differently.
enum class StorageFault {
    None,
    // The folder cannot be made, or the file cannot be created or written.
    Unwritable,
    // The disk is full.
    Full,
    // Another program held the file past the busy timeout.
    Busy,
    // The file is no database, or a damaged one.
    Corrupt,
    // Made by a newer version of the program, with tables this one does not know.
    TooNew,
    // The SQLite driver of Qt is not installed.
    NoDriver,
    // Another running program keeps what was asked for, for as long as it runs.
    InUse,
    // The rows written before are gone with the file that held them (its folder was deleted
    // while the program ran): what they held must be written again, in full.
    Lost,
    Other,
};

// The outcome of an operation on the database: done, or the fault with its reason in words
// for the operator, whose kind tells what the database itself must do about it.
struct StorageStatus : Status {
    StorageFault fault = StorageFault::None;

    StorageStatus() = default;
    StorageStatus(StorageFault kind, QString why) : Status{std::move(why)}, fault(kind) {}

    // A fault that trying again cannot mend while the program runs.
    bool lasting() const
    {
        return fault == StorageFault::Corrupt || fault == StorageFault::TooNew || fault == StorageFault::NoDriver ||
               fault == StorageFault::InUse;
    }
};

// The outcome of a query: the value read, valid when status is ok.
template <typename T>
struct StorageResult {
    T value{};
    StorageStatus status;

    bool ok() const { return status.ok(); }
};

// One step of the schema: the statements that bring the file from the version before to the
// next. The steps are applied in order, each in a transaction of its own; step n (from 1)
// leaves the file at version n.
struct SchemaStep {
    QStringList statements;
};

// How a write transaction of the database waits and commits.
struct DatabaseWrite {
    // How long it waits for another program that holds the file; the busy timeout when not
    // given.
    std::optional<int> waitMs;
    // The commit returns once it is on the disk; otherwise at once, and the database's own
    // thread writes it through to the disk right after, so that the caller never waits for the
    // disk.
    bool onDisk = true;
};

// The program's one database: the file marlop-bingo.sqlite in a folder the caller names (the
// program's AppDataLocation; a test's temporary folder). Opening brings the file up to the
// newest schema version. A database that cannot be used is unavailable, with the reason: its
// users then report that reason for each operation, and the program goes on without it. Each
// write first makes the database usable again where it can: it opens the file once more after
// a fault that may pass, and makes a new one where the file has gone. A commit is on the disk
// when it returns, so that a power cut loses none, unless its write asks not to wait for the
// disk: then it is on the disk a flush later. Nothing here throws.
class Database {
public:
    struct Options {
        // How long a statement waits for another program holding the file before it gives up,
        // unless its caller asks for another wait. Opening never waits.
        int busyTimeoutMs = 2000;
        // The schema, oldest step first.
        std::vector<SchemaStep> schema = schemaSteps();
    };

    // The steps of the program's own schema.
    static std::vector<SchemaStep> schemaSteps();
    static QString fileName() { return QStringLiteral("marlop-bingo.sqlite"); }

    explicit Database(const QString& folder);
    Database(const QString& folder, Options options);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool available() const { return status_.ok(); }
    // Why the database is unavailable.
    const StorageStatus& status() const { return status_; }
    // Something the operator must be told though the database works, such as a damaged file
    // that was put aside for a new one, or a file that had gone and was made again; empty when
    // there is nothing to tell. takeNotice gives it once.
    const QString& notice() const { return notice_; }
    QString takeNotice();
    // Makes the database usable where it can be: opened again after a fault that may pass
    // (another program held it, the disk was full, the folder could not be written), made
    // again where its file has gone. Whether it is usable now, and why not.
    StorageStatus recover();
    // Counts the files the database has been in: one more each time it opens another file
    // after the one before had gone (made again after its folder was deleted). Rows written in
    // an earlier file are not in this one.
    int generation() const { return generation_; }
    QString filePath() const { return path_; }
    // The file's schema version once opened: the number of steps applied.
    int schemaVersion() const { return version_; }

    // For the tables' owners in this layer: the open connection, and statements on it. A
    // statement's outside values are always bound, never written into its text.
    QSqlDatabase connection() const;
    // A prepared statement; on failure the reason is in status.
    QSqlQuery prepare(const QString& sql, StorageStatus& status) const;
    // Runs a prepared statement; the reason when it fails.
    StorageStatus exec(QSqlQuery& query) const;
    // Runs work in one write transaction, which is committed when work succeeds and rolled
    // back when it fails. The write lock is taken at the start, so that another program's
    // write makes the transaction wait before anything is done. The database is recovered
    // first. Transactions do not nest.
    StorageStatus writeTransaction(const std::function<StorageStatus()>& work, const DatabaseWrite& how = {});
    // Waits, at most timeoutMs, until every commit made so far is on the disk.
    bool waitUntilOnDisk(int timeoutMs);
    // Runs reads, waiting waitMs at most for a program that holds the file; recovered first.
    StorageStatus read(const std::function<StorageStatus()>& work, int waitMs);

    // The fault an error of the driver stands for, with its reason.
    StorageStatus failure(const QSqlError& error) const;

private:
    // Opens the file, putting a damaged one aside for a new one.
    StorageStatus openOrReplace();
    StorageStatus open();
    StorageStatus configure();
    StorageStatus migrate();
    // Moves the damaged file and its companions to a new name, given in aside.
    StorageStatus putAside(QString& aside);
    void close();
    void tell(const QString& notice);
    // Whether the file at the path is still the one open.
    bool stillThere() const;
    // The wait for another program from now on; the one before is given back.
    int setBusyTimeout(int ms);
    // The write transaction of writeTransaction, on the database as it is.
    StorageStatus transaction(const std::function<StorageStatus()>& work);
    // Runs work on the recovered database with that wait for another program.
    StorageStatus waiting(int waitMs, const std::function<StorageStatus()>& work);

    QString folder_;
    QString path_;
    QString connectionName_;
    Options options_;
    StorageStatus status_;
    QString notice_;
    int version_ = 0;
    int generation_ = 0;
    int busyTimeoutMs_ = 0;
    // Takes the commits that did not wait for the disk through to it.
    std::unique_ptr<LogFlusher> flusher_;
    // The connection does not write the log through at commit (synchronous NORMAL) until the
    // next write that waits for the disk.
    bool relaxed_ = false;
    // The device and inode of the file open, while one is: the path leads to another file once
    // it has gone, since the connection keeps the old one from being reused.
    std::optional<std::pair<quint64, quint64>> file_;
    // The file open before has gone: the next one opened is a new generation.
    bool gone_ = false;
};

} // namespace bingo
