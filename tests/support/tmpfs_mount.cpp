#include "tmpfs_mount.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace bingo::test {

TmpfsMount::TmpfsMount(const QString& path, const char* options, unsigned long flags)
    : path_(QFile::encodeName(path))
{
    QDir().mkpath(path);
    mounted_ = ::mount("tmpfs", path_.constData(), "tmpfs", flags, options) == 0;
    if (!mounted_)
        failure_ = QString::fromLocal8Bit(std::strerror(errno));
}

TmpfsMount::~TmpfsMount()
{
    // Busy still (a file the test left open): it goes once the last user lets go.
    if (mounted_ && ::umount2(path_.constData(), 0) != 0)
        ::umount2(path_.constData(), MNT_DETACH);
}

bool TmpfsMount::remount(const char* options, unsigned long flags)
{
    return ::mount("tmpfs", path_.constData(), "tmpfs", MS_REMOUNT | flags, options) == 0;
}

} // namespace bingo::test
