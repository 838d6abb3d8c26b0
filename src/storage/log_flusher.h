#pragma once

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class QThread;

namespace bingo {

// The disk work of a database's log (its -wal file), on a thread of its own: it writes the
// log through to the disk after commits that did not wait for the disk, so that each of them
// is on the disk one flush later, and it checkpoints the log into the database file now and
// then, so that the committing thread never waits for the disk for either. A flush or a
// checkpoint that fails leaves the commits where the next one finds them.
class LogFlusher {
public:
    explicit LogFlusher(QString databasePath);
    // Flushes what was asked for, then stops.
    ~LogFlusher();
    LogFlusher(const LogFlusher&) = delete;
    LogFlusher& operator=(const LogFlusher&) = delete;

    // A commit was made; onDisk tells whether it waited for the disk itself.
    void committed(bool onDisk);
    // Waits, at most timeoutMs, until every commit made before the call is on the disk.
    bool waitUntilFlushed(int timeoutMs);

private:
    void run();

    QString path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Commits that did not wait for the disk: asked to be flushed, and flushed.
    std::uint64_t asked_ = 0;
    std::uint64_t done_ = 0;
    // Commits since the last checkpoint.
    int commits_ = 0;
    bool stopping_ = false;
    std::unique_ptr<QThread> thread_;
};

} // namespace bingo
