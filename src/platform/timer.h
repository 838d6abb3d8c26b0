#pragma once

#include <functional>
#include <memory>

namespace bingo {

class WindowSystem;

// What drives a timer: a real clock in the program, a manual one in tests.
// start(ms) (re)starts the wait; once it runs out the timer fires, then again every ms.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    std::function<void()> onFire;
};

// A timer as a design gives it: its interval in milliseconds and whether it runs.
struct TimerSpec {
    int interval = 0;
    bool enabled = false;
};

// The window timer: enabled, an interval in milliseconds, and a tick handler. Enabling a
// disabled timer or setting the interval starts a new wait; enabling an enabled timer does
// not; the interval persists while the timer is disabled.
class Timer {
public:
    Timer(WindowSystem& windows, const TimerSpec& design, std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int interval() const { return interval_; }
    void setInterval(int ms);
    // Back to the given design state without a tick.
    void reset(const TimerSpec& design);

private:
    friend class WindowSystem;
    void stopForGood();

    WindowSystem& windows_;
    std::unique_ptr<TimerBackend> backend_;
    std::function<void()> onTick_;
    int interval_;
    bool enabled_ = false;
    bool stopped_ = false;
};

} // namespace bingo
