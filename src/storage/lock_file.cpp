#include "storage/lock_file.h"

#include "storage/logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bingo {

namespace {

bool plainFileOfItsOwn(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What stands in a lock file's place, in words for the operator.
QString whatItIs(unsigned mode, unsigned long links)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("lock_file", "フォルダー");
    if (S_ISLNK(mode))
        return QCoreApplication::translate("lock_file", "シンボリックリンク");
    if (S_ISREG(mode) && links > 1)
        return QCoreApplication::translate("lock_file", "ほかの場所のファイルへのハードリンク");
    return QCoreApplication::translate("lock_file", "特殊なファイル");
}

// Who holds the lock, as the earlier versions wrote it: the pid, the program's file name and
// the host, a line each.
QByteArray holder()
{
    const QString program = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
    return QByteArray::number(qint64(::getpid())) + '\n' + QFile::encodeName(program) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

LockFile::LockFile(QString path) : path_(std::move(path)) {}

LockFile::~LockFile()
{
    release();
}

StorageStatus LockFile::take()
{
    if (held())
        return {};
    release();
    const QString folder = QFileInfo(path_).absolutePath();
    const QString where = QDir::toNativeSeparators(folder);
    if (!QDir().mkpath(folder))
        return {StorageFault::Unwritable, QCoreApplication::translate("lock_file", "記録用のフォルダー（%1）を作れません。").arg(where)};
    const StorageStatus unwritable{StorageFault::Unwritable,
                                   QCoreApplication::translate("lock_file", "記録用のフォルダー（%1）に書き込めません。").arg(where)};
    const QByteArray name = QFile::encodeName(path_);
    // Each round either takes the lock or finds the place changed under it (something moved
    // aside, a holder that went away and removed its file); a few rounds settle it.
    for (int round = 0; round < 8; ++round) {
        struct stat there {};
        if (::lstat(name.constData(), &there) == 0 && !plainFileOfItsOwn(there)) {
            if (const StorageStatus moved = moveAside(there.st_mode, there.st_nlink); !moved.ok())
                return moved;
            continue;
        }
        // Never through a link, never waiting on a pipe that took the file's place meanwhile.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                continue;
            return unwritable;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !plainFileOfItsOwn(opened)) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return {StorageFault::InUse, QCoreApplication::translate("lock_file", "別の marlop BINGO! が動いていて、ゲームの記録を使っています。")};
            return unwritable;
        }
        // A holder that ended between this open and this lock removed the file it held: the
        // name is then free, or another program's file.
        if (::lstat(name.constData(), &there) != 0 || !sameFile(there, opened)) {
            ::close(fd);
            continue;
        }
        if (opened.st_size > 0)
            qCDebug(lcStorage) << "a lock file that no running program held taken over:" << path_;
        const QByteArray who = holder();
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, who.constData(), std::size_t(who.size()), 0) != who.size()) {
            ::unlink(name.constData());
            ::close(fd);
            return unwritable;
        }
        fd_ = fd;
        return {};
    }
    return unwritable;
}

StorageStatus LockFile::moveAside(unsigned mode, unsigned long links)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path_ + QStringLiteral(".broken-") + stamp;
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = path_ + QStringLiteral(".broken-%1-%2").arg(stamp).arg(n);
    // A rename moves the name alone: a link's target and a folder's contents stay as they are.
    if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(aside).constData()) != 0) {
        // Gone meanwhile: nothing stands in the way any more.
        if (errno == ENOENT)
            return {};
        return {StorageFault::Unwritable,
                QCoreApplication::translate("lock_file", "ゲームの記録のロックファイル（%1）の代わりに%2があり、別の名前にできませんでした。")
                    .arg(QDir::toNativeSeparators(path_), whatItIs(mode, links))};
    }
    qCDebug(lcStorage) << "what stood in the lock file's place moved aside as" << aside;
    if (!notice_.isEmpty())
        notice_ += QLatin1Char('\n');
    notice_ += QCoreApplication::translate("lock_file", "ゲームの記録のロックファイル（%1）の代わりに%2があったため、%3 として残しました。")
                   .arg(QDir::toNativeSeparators(path_), whatItIs(mode, links), QDir::toNativeSeparators(aside));
    return {};
}

bool LockFile::held() const
{
    if (fd_ < 0)
        return false;
    struct stat opened {};
    struct stat there {};
    return ::fstat(fd_, &opened) == 0 && ::lstat(QFile::encodeName(path_).constData(), &there) == 0 &&
           sameFile(opened, there);
}

QString LockFile::takeNotice()
{
    return std::exchange(notice_, QString());
}

void LockFile::release()
{
    if (fd_ < 0)
        return;
    // Removed while still locked, so that a program that opened it meanwhile finds the name
    // gone once it has the lock, and makes a file of its own.
    if (held())
        ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

} // namespace bingo
