#pragma once

#include "storage/database.h"

#include <QString>

namespace bingo {

// A lock file that makes one running program the keeper of something in its folder. It is
// held with the system's lock on the open file (flock), which ends with the process however
// the process ends: a lock file that no process holds is stale whatever it holds, and is taken
// over. What stands in its place that is not a plain file of its own (a folder, a symbolic
// link, a second name of a file elsewhere, a pipe) is never opened: it is moved aside under a
// new name in the same folder, so that the lock never writes or deletes anything outside it.
// The file says who holds it (pid, program, host on three lines, as the earlier versions of
// the program wrote their lock files, so that they too see the holder running).
class LockFile {
public:
    explicit LockFile(QString path);
    // Lets go, and removes the file while it is still the one held.
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock, making the folder where it is missing. InUse when a running process
    // holds it.
    StorageStatus take();
    // Whether the lock is held, by a file that still has its name (a folder deleted while the
    // program runs takes the file with it).
    bool held() const;
    // What was moved aside, and where, in words for the operator, once; empty when nothing was.
    QString takeNotice();

private:
    // Moves what stands in the file's place to a new name beside it.
    StorageStatus moveAside(unsigned mode, unsigned long links);
    void release();

    QString path_;
    int fd_ = -1;
    QString notice_;
};

} // namespace bingo
