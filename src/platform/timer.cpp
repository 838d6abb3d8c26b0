#include "platform/timer.h"

#include "platform/services.h"

namespace bingo {

Timer::Timer(Services& services, const TimerSpec& design, std::function<void()> onTick)
    : services_(services), backend_(services.makeTimerBackend()), onTick_(std::move(onTick)), interval_(design.interval)
{
    backend_->onFire = [this] {
        if (enabled_ && !stopped_)
            onTick_();
    };
    services_.add(this);
    setEnabled(design.enabled);
}

Timer::~Timer()
{
    services_.remove(this);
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
