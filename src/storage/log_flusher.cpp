#include "storage/log_flusher.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <chrono>

#include <fcntl.h>
#include <unistd.h>

namespace bingo {

namespace {

// A checkpoint every so many commits (some twenty games): the log stays within a few
// megabytes, and the one write through of the log's header that follows each checkpoint, on
// the committing thread, comes seldom.
constexpr int kCommitsPerCheckpoint = 1000;

QString nextConnectionName()
{
    static std::atomic<int> count{0};
    return QStringLiteral("marlop-bingo-log-flusher-%1").arg(++count);
}

// Writes a file's data, or a folder's entries, through to the disk.
void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

LogFlusher::LogFlusher(QString databasePath) : path_(std::move(databasePath))
{
    thread_.reset(QThread::create([this] { run(); }));
    thread_->start();
}

LogFlusher::~LogFlusher()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_->wait();
}

void LogFlusher::committed(bool onDisk)
{
    {
        const std::lock_guard lock(mutex_);
        if (!onDisk)
            ++asked_;
        ++commits_;
    }
    changed_.notify_all();
}

bool LogFlusher::waitUntilFlushed(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    const std::uint64_t wanted = asked_;
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return done_ >= wanted; });
}

void LogFlusher::run()
{
    const QString name = nextConnectionName();
    {
        // The checkpoints go through a connection of this thread's own, which writes the log
        // through to the disk before it copies it into the file, and the file after.
        // It never makes the file: this thread may come to open it only after the file has
        // gone (its folder deleted), and an empty file in its place would hide that.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QUrl::fromLocalFile(path_).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_URI"));
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
        // The log's own entry in its folder, written through once: a log made since the last
        // start is found after a power cut only with it.
        bool folderSynced = false;
        for (;;) {
            std::uint64_t target = 0;
            bool checkpoint = false;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] {
                    return stopping_ || asked_ > done_ || commits_ >= kCommitsPerCheckpoint;
                });
                if (asked_ == done_ && commits_ < kCommitsPerCheckpoint)
                    break;
                target = asked_;
                checkpoint = commits_ >= kCommitsPerCheckpoint;
                if (checkpoint)
                    commits_ = 0;
            }
            if (target > done_) {
                syncPath(path_ + QStringLiteral("-wal"), O_RDONLY);
                if (!std::exchange(folderSynced, true))
                    syncPath(QFileInfo(path_).absolutePath(), O_RDONLY | O_DIRECTORY);
            }
            if (checkpoint && db.isOpen())
                QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            {
                const std::lock_guard lock(mutex_);
                done_ = target;
            }
            changed_.notify_all();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace bingo
