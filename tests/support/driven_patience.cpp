#include "driven_patience.h"

namespace bingo::test {

// A timer of the manual clock that keeps the clock moving for as long as it exists.
class DrivenPatience::Backend : public TimerBackend {
public:
    explicit Backend(DrivenPatience& owner) : owner_(owner), inner_(owner.clock_.makeBackend())
    {
        inner_->onFire = [this] {
            if (onFire)
                onFire();
        };
        if (owner_.live_++ == 0)
            owner_.driver_.start();
    }
    ~Backend() override
    {
        if (--owner_.live_ == 0)
            owner_.driver_.stop();
    }
    void start(int ms) override { inner_->start(ms); }
    void stop() override { inner_->stop(); }

private:
    DrivenPatience& owner_;
    std::unique_ptr<TimerBackend> inner_;
};

DrivenPatience::DrivenPatience(ManualClock& clock, int stepMs) : clock_(clock), stepMs_(stepMs)
{
    driver_.setInterval(0);
    QObject::connect(&driver_, &QTimer::timeout, [this] {
        if (driving)
            clock_.advance(stepMs_);
    });
}

Patience DrivenPatience::patience()
{
    return {.makeTimer = [this] {
        // The errand makes its timer first, as the wait begins.
        if (live_ == 0)
            ++waits_;
        return std::make_unique<Backend>(*this);
    }};
}

} // namespace bingo::test
