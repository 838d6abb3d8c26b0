#include "driven_patience.h"

namespace bingo::test {

// A timer of the manual clock that keeps the clock moving for as long as it exists.
class DrivenPatience::Backend : public TimerBackend {
public:
    explicit Backend(std::shared_ptr<State> state) : state_(std::move(state)), inner_(state_->clock.makeBackend())
    {
        inner_->onFire = [this] {
            if (onFire)
                onFire();
        };
        if (state_->live++ == 0 && state_->driver)
            state_->driver->start();
    }
    ~Backend() override
    {
        if (--state_->live == 0 && state_->driver)
            state_->driver->stop();
    }
    void start(int ms) override { inner_->start(ms); }
    void stop() override { inner_->stop(); }

private:
    std::shared_ptr<State> state_;
    std::unique_ptr<TimerBackend> inner_;
};

DrivenPatience::DrivenPatience(ManualClock& clock, int stepMs)
    : state_(std::make_shared<State>(State{.clock = clock, .stepMs = stepMs}))
{
    state_->driver = &driver_;
    driver_.setInterval(0);
    QObject::connect(&driver_, &QTimer::timeout, [state = state_.get()] {
        if (state->driving)
            state->clock.advance(state->stepMs);
    });
}

DrivenPatience::~DrivenPatience()
{
    state_->driver = nullptr;
}

Patience DrivenPatience::patience()
{
    return {.makeTimer = [state = state_] {
        // The errand makes its timer first, as the wait begins.
        if (state->live == 0)
            ++state->waits;
        return std::make_unique<Backend>(state);
    }};
}

} // namespace bingo::test
