/*
 * Points the process's error descriptor at a temporary file and keeps a duplicate of the old one,
 * which lines() or the destructor puts back.
 */
#include "caught_errors.h"

#include <cstdio>
#include <unistd.h>

namespace bingo::test {

CaughtErrors::CaughtErrors()
{
    file_.open();
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    dup2(file_.handle(), STDERR_FILENO);
}

CaughtErrors::~CaughtErrors()
{
    restore();
}

QStringList CaughtErrors::lines()
{
    restore();
    file_.seek(0);
    return QString::fromUtf8(file_.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void CaughtErrors::restore()
{
    if (saved_ < 0)
        return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    // With -1 here a second call returns early, so lines() followed by the destructor restores
    // only once.
    saved_ = -1;
}

} // namespace bingo::test
