#pragma once

#include "platform/tick_schedule.h"
#include "platform/timer.h"

#include <functional>
#include <memory>
#include <optional>

namespace bingo {

// The clock the precise timer reads and sleeps on: the steady clock in the program.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual tick_schedule::Clock::time_point now() = 0;
    virtual void sleepUntil(tick_schedule::Clock::time_point moment) = 0;
};

// A single-shot wake-up of the event loop after whole milliseconds: a precise QTimer in the
// program.
class WakeUp {
public:
    virtual ~WakeUp() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    std::function<void()> onWake;
};

// The program's timer backend, which keeps to its schedule (see tick_schedule.h): it wakes a
// little early and sleeps to the due moment, so each tick fires within a small fraction of a
// millisecond of its schedule, at the price of the event loop holding still for at most that
// margin.
class PreciseTimerBackend : public TimerBackend {
public:
    PreciseTimerBackend(TickClock& clock, std::unique_ptr<WakeUp> wakeUp);

    void start(int ms) override;
    void stop() override;

private:
    using Clock = tick_schedule::Clock;

    void arm();
    void fire();

    TickClock& clock_;
    std::unique_ptr<WakeUp> wakeUp_;
    std::chrono::milliseconds interval_{1};
    Clock::time_point due_{};
    // The due moment of the tick being fired, while its handler runs.
    std::optional<Clock::time_point> firing_;
    unsigned long long generation_ = 0;
    bool active_ = false;
};

// The backend on the steady clock and a precise QTimer.
std::unique_ptr<TimerBackend> makePreciseTimerBackend();

} // namespace bingo
