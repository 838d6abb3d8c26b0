#pragma once

#include <QByteArray>
#include <QString>

namespace bingo::test {

// A small file system of its own on path (made if missing), for as long as the object lives:
// a real disk that fills up or turns read-only. Only root can mount one; a test without it
// skips.
class TmpfsMount {
public:
    // options as mount(8) takes them ("size=64k"); flags such as MS_RDONLY.
    TmpfsMount(const QString& path, const char* options, unsigned long flags = 0);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    // What kept it from being mounted.
    QString failure() const { return failure_; }
    // The same file system with other options and flags: MS_RDONLY, or 0 to write again.
    bool remount(const char* options, unsigned long flags);

private:
    QByteArray path_;
    bool mounted_ = false;
    QString failure_;
};

} // namespace bingo::test
