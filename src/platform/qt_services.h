#pragma once

#include "platform/services.h"

namespace bingo {

// The services of the real program: a clock-seeded random source, precise Qt timers, real
// modal event loops, and an end that leaves the application's event loop.
class QtServices : public Services {
public:
    RandomSource& random() override { return random_; }
    std::unique_ptr<TimerBackend> makeTimerBackend() override;
    void runModal(Form& form) override;

protected:
    void leaveEventLoop() override;

private:
    Mt64Random random_;
};

} // namespace bingo
