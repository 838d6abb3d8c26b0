#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace bingo {

// The calls that put a file's bytes on disk and give it its name. Tests replace them to make
// a write, the flush to disk or the naming fail where they say.
class DiskCalls {
public:
    virtual ~DiskCalls() = default;
    virtual ssize_t write(int fd, const char* data, std::size_t size);
    virtual int sync(int fd);
    // Gives the file at from the name to, never over a file that has it already; 0 or -1 with
    // errno, as rename(2).
    virtual int rename(const char* from, const char* to);
};

DiskCalls& systemDiskCalls();

// A new file in a folder that no one takes for finished before it is: it is written under a
// hidden temporary name, every write is checked, and only once all of it is on disk does it
// get its own name. A full disk, a failed write or a killed program leave no file that looks
// whole. While it is written the temporary file is locked, so that another program's
// clean-up of abandoned files leaves it alone.
class PendingFile : public QIODevice {
public:
    explicit PendingFile(DiskCalls& calls = systemDiskCalls());
    ~PendingFile() override;

    // Creates the temporary file in folder and opens it for writing. False when it cannot;
    // why is then in failure().
    bool create(const QString& folder);

    // Whether every write so far reached the file.
    bool intact() const { return error_ == 0; }

    // Writes out what is still buffered, flushes it to disk, checks that the file holds every
    // byte written and ends with ending, and gives it the first free name of stem.suffix,
    // stem-2.suffix, … in its folder: that path, or an empty string when any step failed, and
    // then the temporary file is gone. Just before the file gets a name, aboutToName is told
    // the name; again with the next one when that name was taken meanwhile.
    QString commit(const QString& stem, const QString& suffix, const QByteArray& ending,
                   const std::function<void(const QString& path)>& aboutToName = {});

    // Where the file is while it is written.
    const QString& temporaryPath() const { return temporary_; }

    // Removes the temporary file; nothing of it stays.
    void discard();

    // Why the file could not be created, written or committed, in words for the operator.
    QString failure() const;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeOut();
    void fail(int error, const QString& step);
    bool placeUnder(const QString& path, bool& taken);

    DiskCalls& calls_;
    int fd_ = -1;
    QString folder_;
    QString temporary_;
    QByteArray buffer_;
    qint64 written_ = 0;
    int error_ = 0;
    QString step_;
};

// Removes the temporary files that programs killed while writing left in folder, and leaves
// alone those that a running program is still writing. The number removed.
int removeAbandonedFiles(const QString& folder);

// Whether path is a temporary file that a program killed while writing left behind: there,
// and written by no running program.
bool isAbandonedFile(const QString& path);

// Words for the operator about a failed file operation's error number.
QString diskErrorText(int error);

} // namespace bingo
