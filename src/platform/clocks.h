#pragma once

#include <QDateTime>

#include <cstdint>

namespace bingo {

// The program's clocks: the real ones in the program, a manual one in tests.
class Clocks {
public:
    virtual ~Clocks() = default;
    // Milliseconds on a steady clock, to tell how long an operation has been running.
    virtual std::int64_t elapsedMs() = 0;
    // The time of day, for the records that say when something happened. In UTC, which
    // costs no time-zone lookup when taken in a handler that must be quick.
    virtual QDateTime now() { return QDateTime::currentDateTimeUtc(); }
};

} // namespace bingo
