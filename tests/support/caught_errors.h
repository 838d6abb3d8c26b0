#pragma once

#include <QStringList>
#include <QTemporaryFile>

namespace bingo::test {

// Standard error of this process, caught into a file while it lives: what the program tells on
// its one line, and what a test's module writes there.
class CaughtErrors {
public:
    CaughtErrors();
    ~CaughtErrors();
    CaughtErrors(const CaughtErrors&) = delete;
    CaughtErrors& operator=(const CaughtErrors&) = delete;

    // Its lines until now; standard error is given back first.
    QStringList lines();

private:
    void restore();
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace bingo::test
