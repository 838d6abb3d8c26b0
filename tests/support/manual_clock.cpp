#include "manual_clock.h"

#include <algorithm>
#include <limits>

namespace bingo::test {

class ManualClock::Backend : public TimerBackend {
public:
    Backend(ManualClock& clock, std::uint64_t order) : clock_(&clock), all_(clock.backends_), order_(order)
    {
        all_->push_back(this);
    }
    ~Backend() override { std::erase(*all_, this); }
    void start(int ms) override
    {
        if (!clock_)
            return;
        interval_ = std::max(1, ms);
        due_ = clock_->now_ + interval_;
        active_ = true;
    }
    void stop() override { active_ = false; }

    // None once the clock has gone.
    ManualClock* clock_;
    std::shared_ptr<std::vector<Backend*>> all_;
    std::uint64_t order_;
    std::int64_t due_ = 0;
    int interval_ = 1;
    bool active_ = false;
};

ManualClock::ManualClock() = default;

ManualClock::~ManualClock()
{
    // Timers outliving the clock must not reach back into it.
    for (Backend* b : *backends_) {
        b->active_ = false;
        b->clock_ = nullptr;
    }
}

std::unique_ptr<TimerBackend> ManualClock::makeBackend()
{
    return std::make_unique<Backend>(*this, made_++);
}

void ManualClock::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
    for (;;) {
        Backend* next = nullptr;
        for (Backend* b : *backends_)
            if (b->active_ && b->due_ <= target
                && (!next || b->due_ < next->due_ || (b->due_ == next->due_ && b->order_ < next->order_)))
                next = b;
        if (!next)
            break;
        now_ = next->due_;
        next->due_ += next->interval_;
        if (next->onFire)
            next->onFire();
    }
    now_ = target;
}

int ManualClock::running() const
{
    return int(std::count_if(backends_->begin(), backends_->end(), [](const Backend* b) { return b->active_; }));
}

std::int64_t ManualClock::untilNext() const
{
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const Backend* b : *backends_)
        if (b->active_)
            best = std::min(best, b->due_ - now_);
    return best == std::numeric_limits<std::int64_t>::max() ? -1 : best;
}

} // namespace bingo::test
