#pragma once

#include "manual_clock.h"
#include "platform/errand.h"

#include <QTimer>

#include <memory>

namespace bingo::test {

// The program's patience with a peer, by the test's manual clock, which moves on by itself
// while the program waits: at every turn of the event loop during a wait it moves on by step,
// so that a wait for a peer that never answers ends as it would after that much time, and the
// program's own timers (the roulette) tick meanwhile. Outside a wait the clock stands still.
// The clock runs far faster than real time: only a peer that never answers may be waited for
// so.
class DrivenPatience {
public:
    explicit DrivenPatience(ManualClock& clock, int stepMs = 20);
    ~DrivenPatience();
    DrivenPatience(const DrivenPatience&) = delete;
    DrivenPatience& operator=(const DrivenPatience&) = delete;

    Patience patience();
    // The waits begun so far.
    int waits() const { return state_->waits; }

    // Whether the clock moves on during a wait. A wait for a peer that does answer is not
    // driven, so that it lasts until the answer, however long that takes.
    void setDriving(bool on) { state_->driving = on; }

private:
    class Backend;
    // Shared with the timers, which may outlive the test's patience in windows not yet gone.
    struct State {
        ManualClock& clock;
        int stepMs;
        int live = 0;
        int waits = 0;
        bool driving = true;
        QTimer* driver = nullptr;
    };
    std::shared_ptr<State> state_;
    QTimer driver_;
};

} // namespace bingo::test
