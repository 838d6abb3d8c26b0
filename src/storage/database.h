#pragma once

#include "core/status.h"

#include <QString>
#include <QStringList>

#include <functional>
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
    Other,
};

// The outcome of an operation on the database: done, or the fault with its reason in words
// for the operator, whose kind tells what the database itself must do about it.
struct StorageStatus : Status {
    StorageFault fault = StorageFault::None;

    StorageStatus() = default;
    StorageStatus(StorageFault kind, QString why) : Status{std::move(why)}, fault(kind) {}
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

// The program's one database: the file marlop-bingo.sqlite in a folder the caller names (the
// program's AppDataLocation; a test's temporary folder). Opening brings the file up to the
// newest schema version. A database that cannot be used is unavailable, with the reason: its
// users then report that reason for each operation, and the program goes on without it.
// Nothing here throws.
class Database {
public:
    struct Options {
        // How long a write waits for another program holding the file before it gives up.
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
    // that was put aside for a new one; empty when there is nothing to tell.
    const QString& notice() const { return notice_; }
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
    // write makes the transaction wait (up to the busy timeout) before anything is done.
    // Transactions do not nest.
    StorageStatus writeTransaction(const std::function<StorageStatus()>& work);

    // The fault an error of the driver stands for, with its reason.
    StorageStatus failure(const QSqlError& error) const;

private:
    StorageStatus open();
    StorageStatus configure();
    StorageStatus migrate();
    // Moves the damaged file and its companions to a new name, given in aside.
    StorageStatus putAside(QString& aside);
    void close();

    QString folder_;
    QString path_;
    QString connectionName_;
    Options options_;
    StorageStatus status_;
    QString notice_;
    int version_ = 0;
};

} // namespace bingo
