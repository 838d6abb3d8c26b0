#include "platform/pending_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bingo {

namespace {

// Hidden, so that a file manager does not show a file that is not finished, and named so
// that a clean-up finds only ours.
const char kTemporaryPrefix[] = ".marlop-bingo-";
const char kTemporarySuffix[] = ".part";

// Bytes gathered before they go to the file: a page of the PDF engine arrives in many small
// pieces, and a system call for each would slow the run down.
constexpr qsizetype kBufferSize = 64 * 1024;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Whether path still names the file open as fd: a clean-up may have removed the name before
// the file was locked.
bool sameFile(int fd, const QByteArray& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

} // namespace

ssize_t DiskCalls::write(int fd, const char* data, std::size_t size)
{
    return ::write(fd, data, size);
}

int DiskCalls::sync(int fd)
{
    return ::fsync(fd);
}

int DiskCalls::rename(const char* from, const char* to)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

DiskCalls& systemDiskCalls()
{
    static DiskCalls calls;
    return calls;
}

QString diskErrorText(int error)
{
    switch (error) {
    case ENOSPC: return QCoreApplication::translate("pending_file", "保存先のディスクに空きがありません");
    case EDQUOT: return QCoreApplication::translate("pending_file", "ディスクの使用量が上限に達しています");
    case EIO: return QCoreApplication::translate("pending_file", "ディスクの読み書きに失敗しました");
    case EROFS: return QCoreApplication::translate("pending_file", "保存先は書き込みのできないディスクです");
    case EACCES:
    case EPERM: return QCoreApplication::translate("pending_file", "保存先に書き込む権限がありません");
    case EFBIG: return QCoreApplication::translate("pending_file", "ファイルが大きすぎます");
    case ENOENT: return QCoreApplication::translate("pending_file", "保存先のフォルダーがありません");
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

PendingFile::PendingFile(DiskCalls& calls) : calls_(calls) {}

PendingFile::~PendingFile()
{
    discard();
}

bool PendingFile::create(const QString& folder)
{
    folder_ = folder;
    // A name taken by chance, or removed by a clean-up between its creation and its lock,
    // is tried again under another name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(folder).filePath(
            QStringLiteral("%1%2%3")
                .arg(QLatin1String(kTemporaryPrefix))
                .arg(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFFull, 12, 16, QLatin1Char('0'))
                .arg(QLatin1String(kTemporarySuffix)));
        const QByteArray name = encoded(path);
        // Read too: the finished file's end is read back.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            fail(errno, QCoreApplication::translate("pending_file", "作成"));
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, name)) {
            fd_ = fd;
            temporary_ = path;
            return open(QIODevice::WriteOnly);
        }
        ::close(fd);
    }
    fail(EEXIST, QCoreApplication::translate("pending_file", "作成"));
    return false;
}

qint64 PendingFile::writeData(const char* data, qint64 size)
{
    if (error_ != 0 || fd_ < 0)
        return -1;
    buffer_.append(data, size);
    if (buffer_.size() >= kBufferSize && !writeOut())
        return -1;
    return size;
}

bool PendingFile::writeOut()
{
    qsizetype done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = calls_.write(fd_, buffer_.constData() + done, std::size_t(buffer_.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing and names no error has met a full disk.
            fail(n < 0 ? errno : ENOSPC, QCoreApplication::translate("pending_file", "書き込み"));
            return false;
        }
        done += n;
        written_ += n;
    }
    buffer_.clear();
    return true;
}

void PendingFile::fail(int error, const QString& step)
{
    if (error_ != 0)
        return;
    error_ = error == 0 ? EIO : error;
    step_ = step;
}

QString PendingFile::commit(const QString& stem, const QString& suffix, const QByteArray& ending,
                            const std::function<void(const QString& path)>& aboutToName)
{
    if (fd_ < 0)
        return {};
    if (error_ == 0 && writeOut() && calls_.sync(fd_) != 0)
        fail(errno, QCoreApplication::translate("pending_file", "ディスクへの書き出し"));
    if (error_ == 0) {
        struct stat st {};
        QByteArray tail(ending.size(), '\0');
        const bool whole = ::fstat(fd_, &st) == 0 && st.st_size == written_ && written_ >= ending.size()
            && ::pread(fd_, tail.data(), std::size_t(tail.size()), written_ - ending.size()) == tail.size()
            && tail == ending;
        if (!whole)
            fail(EIO, QCoreApplication::translate("pending_file", "確認"));
    }
    QString path;
    for (int n = 1; error_ == 0 && path.isEmpty() && n < 1000; ++n) {
        const QString candidate = QDir(folder_).filePath(n == 1 ? stem + suffix
                                                                : QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix));
        struct stat there {};
        if (::lstat(encoded(candidate).constData(), &there) == 0)
            continue;
        if (aboutToName)
            aboutToName(candidate);
        bool taken = false;
        if (placeUnder(candidate, taken))
            path = candidate;
        else if (!taken)
            break;
    }
    if (error_ == 0 && path.isEmpty())
        fail(EEXIST, QCoreApplication::translate("pending_file", "名前の付け替え"));
    if (error_ != 0) {
        discard();
        return {};
    }
    // The new name is on disk only once the folder is.
    const int dir = ::open(encoded(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool folderSynced = dir >= 0 && calls_.sync(dir) == 0;
    const int syncError = errno;
    if (dir >= 0)
        ::close(dir);
    if (!folderSynced) {
        fail(syncError, QCoreApplication::translate("pending_file", "ディスクへの書き出し"));
        ::unlink(encoded(path).constData());
        discard();
        return {};
    }
    temporary_.clear();
    close();
    ::close(fd_);
    fd_ = -1;
    return path;
}

bool PendingFile::placeUnder(const QString& path, bool& taken)
{
    const QByteArray from = encoded(temporary_);
    const QByteArray to = encoded(path);
    // Never over a file that is there already.
    if (calls_.rename(from.constData(), to.constData()) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system that cannot rename without replacing: a second link never replaces.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return true;
        }
    }
    taken = errno == EEXIST;
    if (!taken)
        fail(errno, QCoreApplication::translate("pending_file", "名前の付け替え"));
    return false;
}

void PendingFile::discard()
{
    if (isOpen())
        close();
    if (!temporary_.isEmpty()) {
        ::unlink(encoded(temporary_).constData());
        temporary_.clear();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    buffer_.clear();
}

QString PendingFile::failure() const
{
    if (error_ == 0)
        return {};
    return QCoreApplication::translate("pending_file", "%1に失敗しました（%2）。").arg(step_, diskErrorText(error_));
}

namespace {

// Whether the file at path is a temporary one that no running program holds. A lock that can
// be had is held by no running program, and the name must still be the file locked: another
// clean-up may have removed it and a new run taken it since. Called with the lock still held
// when the file is to go.
bool abandoned(const QByteArray& path, const std::function<void()>& whileLocked = {})
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path);
    if (free && whileLocked)
        whileLocked();
    ::close(fd);
    return free;
}

} // namespace

bool isAbandonedFile(const QString& path)
{
    return abandoned(encoded(path));
}

int removeAbandonedFiles(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("%1*%2").arg(QLatin1String(kTemporaryPrefix), QLatin1String(kTemporarySuffix))},
                      QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& name : names) {
        const QByteArray path = encoded(dir.filePath(name));
        abandoned(path, [&] {
            if (::unlink(path.constData()) == 0)
                ++removed;
        });
    }
    return removed;
}

} // namespace bingo
