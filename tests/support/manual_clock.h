#pragma once

#include "platform/timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bingo::test {

// Test time: advance() fires every tick that falls due, in order of time (ties in the order
// the timers were made), so a whole roulette runs without waiting.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::int64_t now() const { return now_; }
    void advance(std::int64_t ms);
    std::unique_ptr<TimerBackend> makeBackend();
    // Timers waiting to fire.
    int running() const;
    // Time until the next tick, or -1 when none waits.
    std::int64_t untilNext() const;

private:
    class Backend;
    std::int64_t now_ = 0;
    std::uint64_t made_ = 0;
    // Shared with the timers, which may outlive the clock in windows deleted later.
    std::shared_ptr<std::vector<Backend*>> backends_ = std::make_shared<std::vector<Backend*>>();
};

} // namespace bingo::test
