#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bingo {

class Services;

// What drives a timer: a real clock in the program, a manual one in tests.
// start(ms) (re)starts the wait; once it runs out the timer fires, then again every ms.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    std::function<void()> onFire;
};

// The window timer: enabled, an interval in milliseconds, and a tick handler. Enabling a
// disabled timer or setting the interval starts a new wait; enabling an enabled timer does
// not; the interval persists while the timer is disabled.
class Timer {
public:
    Timer(Services& services, int interval, bool enabled, std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int interval() const { return interval_; }
    void setInterval(int ms);
    // Back to the given design state without a tick.
    void reset(int interval, bool enabled);

private:
    friend class Services;
    void stopForGood();

    Services& services_;
    std::unique_ptr<TimerBackend> backend_;
    std::function<void()> onTick_;
    int interval_;
    bool enabled_ = false;
    bool stopped_ = false;
};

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
    std::vector<Backend*> backends_;
};

} // namespace bingo
