#include "platform/timer.h"

#include "platform/services.h"

namespace bingo {

Timer::Timer(Services& services, int interval, bool enabled, std::function<void()> onTick)
    : services_(services), backend_(services.makeTimerBackend()), onTick_(std::move(onTick)), interval_(interval)
{
    backend_->onFire = [this] {
        if (enabled_ && !stopped_)
            onTick_();
    };
    services_.add(this);
    setEnabled(enabled);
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

void Timer::reset(int interval, bool enabled)
{
    setEnabled(false);
    interval_ = interval;
    setEnabled(enabled);
}

void Timer::stopForGood()
{
    stopped_ = true;
    enabled_ = false;
    backend_->stop();
}

} // namespace bingo
