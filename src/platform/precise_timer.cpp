#include "platform/precise_timer.h"

#include <QTimer>

#include <algorithm>
#include <thread>

namespace bingo {

namespace {

class SteadyClock : public TickClock {
public:
    tick_schedule::Clock::time_point now() override { return tick_schedule::Clock::now(); }
    void sleepUntil(tick_schedule::Clock::time_point moment) override { std::this_thread::sleep_until(moment); }
};

// The coarse timer type fires up to 44 ms early here.
class QtWakeUp : public WakeUp {
public:
    QtWakeUp()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onWake)
                onWake();
        });
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

PreciseTimerBackend::PreciseTimerBackend(TickClock& clock, std::unique_ptr<WakeUp> wakeUp)
    : clock_(clock), wakeUp_(std::move(wakeUp))
{
    wakeUp_->onWake = [this] { fire(); };
}

void PreciseTimerBackend::start(int ms)
{
    interval_ = std::chrono::milliseconds(std::max(1, ms));
    due_ = tick_schedule::nextDue(clock_.now(), firing_, interval_);
    active_ = true;
    ++generation_;
    arm();
}

void PreciseTimerBackend::stop()
{
    active_ = false;
    ++generation_;
    wakeUp_->stop();
}

void PreciseTimerBackend::arm()
{
    wakeUp_->start(tick_schedule::wakeAfter(clock_.now(), due_));
}

void PreciseTimerBackend::fire()
{
    if (!active_)
        return;
    clock_.sleepUntil(due_);
    const auto generation = ++generation_;
    firing_ = due_;
    if (onFire)
        onFire();
    const Clock::time_point fired = *firing_;
    firing_.reset();
    // Unless the tick restarted or stopped the timer, the next tick keeps the interval.
    if (active_ && generation == generation_) {
        due_ = tick_schedule::nextDue(clock_.now(), fired, interval_);
        arm();
    }
}

std::unique_ptr<TimerBackend> makePreciseTimerBackend()
{
    static SteadyClock clock;
    return std::make_unique<PreciseTimerBackend>(clock, std::make_unique<QtWakeUp>());
}

} // namespace bingo
