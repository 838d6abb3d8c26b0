#include "storage/database.h"

#include "storage/logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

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
    status_ = open();
    if (status_.fault == StorageFault::Corrupt) {
        close();
        QString aside;
        status_ = putAside(aside);
        if (status_.ok()) {
            qCDebug(lcStorage) << "a damaged file put aside as" << aside;
            status_ = open();
            notice_ = status_.ok() ? QStringLiteral("記録用のファイルが壊れていたため、%1 として残し、新しい記録を始めました。"
                                                    "それまでに印刷したカードは、通し番号で確認できません。")
                                         .arg(QDir::toNativeSeparators(aside))
                                   : QStringLiteral("記録用のファイルが壊れていたため、%1 として残しました。")
                                         .arg(QDir::toNativeSeparators(aside));
        }
    }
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

StorageStatus Database::open()
{
    if (!QDir().mkpath(folder_))
        return {StorageFault::Unwritable,
                QStringLiteral("記録用のフォルダー（%1）を作れません。").arg(QDir::toNativeSeparators(folder_))};
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return {StorageFault::NoDriver,
                QStringLiteral("SQLite のドライバーがないため記録できません（Debian のパッケージ libqt6sql6-sqlite "
                               "が必要です）。")};
    if (foreignFile(path_))
        return {StorageFault::Corrupt,
                QStringLiteral("記録用のファイル（%1）が壊れています。").arg(QDir::toNativeSeparators(path_))};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(path_);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
        if (!db.open())
            return failure(db.lastError());
    }
    version_ = 0;
    const StorageStatus configured = configure();
    if (!configured.ok())
        return configured;
    return migrate();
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
                QStringLiteral("記録用のファイル（%1）に書き込めません。フォルダーが読み取り専用か、書き込む権限がありません。")
                    .arg(QDir::toNativeSeparators(path_))};
    // In WAL mode a commit then survives a crash of the program; a power cut may lose the
    // last commits, never the file.
    if (!q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) || !q.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
        return failure(q.lastError());
    if (!readOne(q, QStringLiteral("PRAGMA quick_check"), value))
        return failure(q.lastError());
    if (value.toString() != QLatin1String("ok"))
        return {StorageFault::Corrupt,
                QStringLiteral("記録用のファイル（%1）が壊れています。").arg(QDir::toNativeSeparators(path_))};
    return {};
}

StorageStatus Database::migrate()
{
    const int newest = int(options_.schema.size());
    // The version is read inside each step's transaction: another program opening the same
    // file at the same moment then waits for this one's step instead of applying it again.
    for (bool current = false; !current;) {
        int version = 0;
        const StorageStatus stepped = writeTransaction([&]() -> StorageStatus {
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
        return {StorageFault::TooNew, QStringLiteral("記録用のファイル（%1）は新しい版の marlop BINGO! "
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
                    QStringLiteral("記録用のファイル（%1）が壊れていますが、別の名前にできませんでした。")
                        .arg(QDir::toNativeSeparators(path_))};
    }
    return {};
}

void Database::close()
{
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

StorageStatus Database::writeTransaction(const std::function<StorageStatus()>& work)
{
    if (!available())
        return status_;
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

StorageStatus Database::failure(const QSqlError& error) const
{
    qCDebug(lcStorage) << "SQLite error" << error.nativeErrorCode() << error.text();
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    const QString file = QDir::toNativeSeparators(path_);
    switch (numeric ? code & 0xff : -1) {
    case sqliteFull:
        return {StorageFault::Full, QStringLiteral("ディスクがいっぱいで、記録用のファイル（%1）に書き込めません。").arg(file)};
    case sqliteBusy:
    case sqliteLocked:
        return {StorageFault::Busy, QStringLiteral("記録用のファイル（%1）を別の marlop BINGO! が使っていて、%2 "
                                                   "秒待っても書き込めませんでした。")
                                        .arg(file, seconds(options_.busyTimeoutMs))};
    case sqlitePerm:
    case sqliteReadOnly:
    case sqliteCantOpen:
        return {StorageFault::Unwritable,
                QStringLiteral("記録用のファイル（%1）に書き込めません。フォルダーが読み取り専用か、書き込む権限がありません。")
                    .arg(file)};
    case sqliteCorrupt:
    case sqliteNotADb:
        return {StorageFault::Corrupt, QStringLiteral("記録用のファイル（%1）が壊れています。").arg(file)};
    case sqliteIoErr:
        return {StorageFault::Other,
                QStringLiteral("記録用のファイル（%1）の読み書きに失敗しました（%2）。").arg(file, error.text())};
    }
    return {StorageFault::Other,
            QStringLiteral("記録用のファイル（%1）を読み書きできませんでした（%2）。").arg(file, error.text())};
}

} // namespace bingo
