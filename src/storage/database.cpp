#include "storage/database.h"

#include "storage/logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

#include <sys/stat.h>

namespace bingo {

namespace {

// SQLite's primary result codes, as the driver reports them (an extended code carries the
// primary one in its low byte).
constexpr int sqlitePerm = 3;
constexpr int sqliteBusy = 5;
constexpr int sqliteLocked = 6;
constexpr int sqliteReadOnly = 8;
constexpr int sqliteIoErr = 10;
constexpr int sqliteCorrupt = 11;
constexpr int sqliteFull = 13;
constexpr int sqliteCantOpen = 14;
constexpr int sqliteNotADb = 26;

QString nextConnectionName()
{
    static std::atomic<int> count{0};
    return QStringLiteral("marlop-bingo-storage-%1").arg(++count);
}

QString seconds(int ms)
{
    return QString::number(ms / 1000.0);
}

// The first value of a statement that reads one (a pragma); no value when it fails.
bool readOne(QSqlQuery& q, const QString& sql, QVariant& value)
{
    if (!q.exec(sql) || !q.next())
        return false;
    value = q.value(0);
    q.finish();
    return true;
}

// A file that is there, not empty, and does not start as every SQLite database starts. Told
// before SQLite opens it: SQLite would take a -wal beside it for its own and might delete it.
bool foreignFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16);
    return !head.isEmpty() && head != QByteArray("SQLite format 3", 16);
}

} // namespace

Database::Database(const QString& folder) : Database(folder, Options{}) {}

Database::Database(const QString& folder, Options options)
    : folder_(folder),
      path_(QDir(folder).filePath(fileName())),
      connectionName_(nextConnectionName()),
      options_(std::move(options))
{
    status_ = openOrReplace();
    if (status_.ok())
        qCDebug(lcStorage) << "opened" << path_ << "at schema version" << version_;
    else
        qCDebug(lcStorage).noquote() << "not opened:" << status_.reason;
    if (!status_.ok())
        close();
}

Database::~Database()
{
    close();
}

StorageStatus Database::openOrReplace()
{
    StorageStatus opened = open();
    bool toldWhy = false;
    if (opened.fault == StorageFault::Corrupt) {
        close();
        QString aside;
        opened = putAside(aside);
        if (opened.ok()) {
            qCDebug(lcStorage) << "a damaged file put aside as" << aside;
            opened = open();
            tell(opened.ok() ? QCoreApplication::translate("database", "記録用のファイルが壊れていたため、%1 として残し、新しい記録を始めました。"
                                              "それまでに印刷したカードは、通し番号で確認できません。")
                                   .arg(QDir::toNativeSeparators(aside))
                             : QCoreApplication::translate("database", "記録用のファイルが壊れていたため、%1 として残しました。")
                                   .arg(QDir::toNativeSeparators(aside)));
            toldWhy = true;
        }
    }
    if (!opened.ok())
        return opened;
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0)
        return {StorageFault::Unwritable,
                QCoreApplication::translate("database", "記録用のファイル（%1）が見つかりません。").arg(QDir::toNativeSeparators(path_))};
    file_ = std::pair<quint64, quint64>{quint64(st.st_dev), quint64(st.st_ino)};
    if (std::exchange(gone_, false)) {
        qCDebug(lcStorage) << "made again after it had gone:" << path_;
        ++generation_;
        if (!toldWhy)
            tell(QCoreApplication::translate("database", "記録用のファイル（%1）がなくなっていたため、新しい記録を始めました。"
                                "それまでに印刷したカードは、通し番号で確認できません。")
                     .arg(QDir::toNativeSeparators(path_)));
    }
    return {};
}

StorageStatus Database::recover()
{
    if (status_.ok()) {
        if (stillThere())
            return {};
        // The file the connection holds is no longer at its path (its folder was deleted, or
        // moved away): whatever opens next is another file.
        gone_ = true;
    } else if (status_.lasting()) {
        return status_;
    }
    close();
    status_ = openOrReplace();
    if (!status_.ok())
        close();
    return status_;
}

bool Database::stillThere() const
{
    struct stat st {};
    return file_ && ::stat(QFile::encodeName(path_).constData(), &st) == 0 &&
           *file_ == std::pair<quint64, quint64>{quint64(st.st_dev), quint64(st.st_ino)};
}

void Database::tell(const QString& notice)
{
    if (!notice_.isEmpty())
        notice_ += QLatin1Char('\n');
    notice_ += notice;
}

QString Database::takeNotice()
{
    return std::exchange(notice_, QString());
}

int Database::setBusyTimeout(int ms)
{
    const int before = busyTimeoutMs_;
    if (ms == before)
        return before;
    QSqlQuery q(connection());
    // A pragma takes no bound value; the wait is the program's own number.
    if (q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms)))
        busyTimeoutMs_ = ms;
    return before;
}

StorageStatus Database::open()
{
    if (!QDir().mkpath(folder_))
        return {StorageFault::Unwritable,
                QCoreApplication::translate("database", "記録用のフォルダー（%1）を作れません。").arg(QDir::toNativeSeparators(folder_))};
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return {StorageFault::NoDriver,
                QCoreApplication::translate("database", "SQLite のドライバーがないため記録できません（Debian のパッケージ libqt6sql6-sqlite "
                               "が必要です）。")};
    if (foreignFile(path_))
        return {StorageFault::Corrupt,
                QCoreApplication::translate("database", "記録用のファイル（%1）が壊れています。").arg(QDir::toNativeSeparators(path_))};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(path_);
        // Opening never waits: it comes again at the next write where another program held the
        // file, instead of holding the program up.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        busyTimeoutMs_ = 0;
        if (!db.open())
            return failure(db.lastError());
    }
    version_ = 0;
    const StorageStatus configured = configure();
    if (!configured.ok())
        return configured;
    const StorageStatus migrated = migrate();
    if (migrated.ok()) {
        setBusyTimeout(options_.busyTimeoutMs);
        flusher_ = std::make_unique<LogFlusher>(path_);
        relaxed_ = false;
    }
    return migrated;
}

StorageStatus Database::configure()
{
    QSqlQuery q(connection());
    QVariant value;
    // The first statement reads the file's header: a file that is no database fails here.
    if (!readOne(q, QStringLiteral("PRAGMA journal_mode = WAL"), value))
        return failure(q.lastError());
    if (value.toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return {StorageFault::Unwritable,
                QCoreApplication::translate("database", "記録用のファイル（%1）に書き込めません。フォルダーが読み取り専用か、書き込む権限がありません。")
                    .arg(QDir::toNativeSeparators(path_))};
    // In WAL mode FULL writes the log through to the disk at each commit, so that a commit is
    // kept across a power cut once it returns; NORMAL would leave the last ones to the next
    // checkpoint (a write that must not wait for the disk commits so, and the flusher writes
    // the log through right after). The setting is the connection's own, and read back: a
    // build of SQLite may set it otherwise on entering WAL mode.
    if (!q.exec(QStringLiteral("PRAGMA synchronous = FULL")) || !readOne(q, QStringLiteral("PRAGMA synchronous"), value))
        return failure(q.lastError());
    if (value.toInt() != 2)
        return {StorageFault::Other, QCoreApplication::translate("database", "記録用のファイル（%1）を、書き込むたびにディスクへ書き出すように設定できません。")
                                         .arg(QDir::toNativeSeparators(path_))};
    // The log is checkpointed on the flusher's thread, never by a commit here, which would
    // wait for the disk.
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys = ON")) || !q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")))
        return failure(q.lastError());
    if (!readOne(q, QStringLiteral("PRAGMA quick_check"), value))
        return failure(q.lastError());
    if (value.toString() != QLatin1String("ok"))
        return {StorageFault::Corrupt,
                QCoreApplication::translate("database", "記録用のファイル（%1）が壊れています。").arg(QDir::toNativeSeparators(path_))};
    return {};
}

StorageStatus Database::migrate()
{
    const int newest = int(options_.schema.size());
    // A file that is up to date is only read: another program writing it meanwhile does not
    // keep this one from opening it.
    {
        QSqlQuery q(connection());
        QVariant value;
        if (!readOne(q, QStringLiteral("PRAGMA user_version"), value))
            return failure(q.lastError());
        version_ = value.toInt();
    }
    // The version is read again inside each step's transaction: another program opening the
    // same file at the same moment then waits for this one's step instead of applying it again.
    for (bool current = version_ >= newest; !current;) {
        int version = 0;
        const StorageStatus stepped = transaction([&]() -> StorageStatus {
            QSqlQuery q(connection());
            QVariant value;
            if (!readOne(q, QStringLiteral("PRAGMA user_version"), value))
                return failure(q.lastError());
            version = value.toInt();
            if (version >= newest) {
                current = true;
                return {};
            }
            for (const QString& statement : options_.schema[std::size_t(version)].statements)
                if (!q.exec(statement))
                    return failure(q.lastError());
            // A pragma takes no bound value; the version is the step's own number.
            if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1)))
                return failure(q.lastError());
            ++version;
            qCDebug(lcStorage) << "schema step to version" << version;
            return {};
        });
        if (!stepped.ok())
            return stepped;
        version_ = version;
    }
    if (version_ > newest)
        return {StorageFault::TooNew, QCoreApplication::translate("database", "記録用のファイル（%1）は新しい版の marlop BINGO! "
                                                     "で作られたため、この版では使えません。")
                                          .arg(QDir::toNativeSeparators(path_))};
    return {};
}

StorageStatus Database::putAside(QString& aside)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QStringList companions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    // A second damaged file within the same second keeps the first one's name free.
    aside = path_ + QStringLiteral(".broken-") + stamp;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const QString& suffix : companions)
            taken = taken || QFileInfo::exists(aside + suffix);
        if (!taken)
            break;
        aside = path_ + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    }
    for (const QString& suffix : companions) {
        if (QFileInfo::exists(path_ + suffix) && !QFile::rename(path_ + suffix, aside + suffix))
            return {StorageFault::Corrupt,
                    QCoreApplication::translate("database", "記録用のファイル（%1）が壊れていますが、別の名前にできませんでした。")
                        .arg(QDir::toNativeSeparators(path_))};
    }
    return {};
}

void Database::close()
{
    flusher_.reset();
    if (!QSqlDatabase::contains(connectionName_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(connectionName_, false);
}

QSqlQuery Database::prepare(const QString& sql, StorageStatus& status) const
{
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    status = q.prepare(sql) ? StorageStatus{} : failure(q.lastError());
    return q;
}

StorageStatus Database::exec(QSqlQuery& query) const
{
    return query.exec() ? StorageStatus{} : failure(query.lastError());
}

StorageStatus Database::writeTransaction(const std::function<StorageStatus()>& work, const DatabaseWrite& how)
{
    return waiting(how.waitMs.value_or(options_.busyTimeoutMs), [&]() -> StorageStatus {
        // A commit goes to the log without waiting for the disk when the log is not written
        // through at commit; the flusher then writes it through.
        const bool relax = !how.onDisk && flusher_;
        if (relax != relaxed_) {
            QSqlQuery q(connection());
            if (!q.exec(relax ? QStringLiteral("PRAGMA synchronous = NORMAL") : QStringLiteral("PRAGMA synchronous = FULL")))
                return failure(q.lastError());
            relaxed_ = relax;
        }
        const StorageStatus result = transaction(work);
        if (result.ok() && flusher_)
            flusher_->committed(!relax);
        return result;
    });
}

bool Database::waitUntilOnDisk(int timeoutMs)
{
    return !flusher_ || flusher_->waitUntilFlushed(timeoutMs);
}

StorageStatus Database::transaction(const std::function<StorageStatus()>& work)
{
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failure(q.lastError());
    StorageStatus result = work();
    if (result.ok()) {
        if (q.exec(QStringLiteral("COMMIT")))
            return {};
        result = failure(q.lastError());
    }
    // After some failures SQLite has rolled back already; then this finds nothing to undo.
    q.exec(QStringLiteral("ROLLBACK"));
    return result;
}

StorageStatus Database::read(const std::function<StorageStatus()>& work, int waitMs)
{
    return waiting(waitMs, work);
}

StorageStatus Database::waiting(int waitMs, const std::function<StorageStatus()>& work)
{
    if (const StorageStatus ready = recover(); !ready.ok())
        return ready;
    const int before = setBusyTimeout(waitMs);
    const StorageStatus result = work();
    setBusyTimeout(before);
    return result;
}

StorageStatus Database::failure(const QSqlError& error) const
{
    qCDebug(lcStorage) << "SQLite error" << error.nativeErrorCode() << error.text();
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    const QString file = QDir::toNativeSeparators(path_);
    switch (numeric ? code & 0xff : -1) {
    case sqliteFull:
        return {StorageFault::Full, QCoreApplication::translate("database", "ディスクがいっぱいで、記録用のファイル（%1）に書き込めません。").arg(file)};
    case sqliteBusy:
    case sqliteLocked:
        if (busyTimeoutMs_ == 0)
            return {StorageFault::Busy,
                    QCoreApplication::translate("database", "記録用のファイル（%1）を別の marlop BINGO! が使っていて、書き込めませんでした。").arg(file)};
        return {StorageFault::Busy, QCoreApplication::translate("database", "記録用のファイル（%1）を別の marlop BINGO! が使っていて、%2 "
                                                   "秒待っても書き込めませんでした。")
                                        .arg(file, seconds(busyTimeoutMs_))};
    case sqlitePerm:
    case sqliteReadOnly:
    case sqliteCantOpen:
        return {StorageFault::Unwritable,
                QCoreApplication::translate("database", "記録用のファイル（%1）に書き込めません。フォルダーが読み取り専用か、書き込む権限がありません。")
                    .arg(file)};
    case sqliteCorrupt:
    case sqliteNotADb:
        return {StorageFault::Corrupt, QCoreApplication::translate("database", "記録用のファイル（%1）が壊れています。").arg(file)};
    case sqliteIoErr:
        return {StorageFault::Other,
                QCoreApplication::translate("database", "記録用のファイル（%1）の読み書きに失敗しました（%2）。").arg(file, error.text())};
    }
    return {StorageFault::Other,
            QCoreApplication::translate("database", "記録用のファイル（%1）を読み書きできませんでした（%2）。").arg(file, error.text())};
}

} // namespace bingo
