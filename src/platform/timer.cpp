#include "platform/timer.h"

#include "platform/window_system.h"

namespace bingo {

Timer::Timer(WindowSystem& windows, const TimerSpec& design, std::function<void()> onTick)
    : windows_(windows), backend_(windows.makeTimerBackend()), onTick_(std::move(onTick)), interval_(design.interval)
{
    backend_->onFire = [this] {
        if (enabled_ && !stopped_)
            onTick_();
    };
    windows_.add(this);
    setEnabled(design.enabled);
}

Timer::~Timer()
{
    windows_.remove(this);
}

void Timer::setEnabled(bool on)
{
    if (stopped_ || on == enabled_)
        return;
    enabled_ = on;
    if (on)
        backend_->start(interval_);
    else
        backend_->stop();
}

void Timer::setInterval(int ms)
{
    interval_ = ms;
    if (enabled_ && !stopped_)
        backend_->start(ms);
}

void Timer::reset(const TimerSpec& design)
{
    setEnabled(false);
    interval_ = design.interval;
    setEnabled(design.enabled);
}

void Timer::stopForGood()
{
    stopped_ = true;
    enabled_ = false;
    backend_->stop();
}

} // namespace bingo
