#pragma once

#include "manual_clock.h"
#include "platform/errand.h"

#include <QTimer>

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

    Patience patience();
    // The waits begun so far.
    int waits() const { return waits_; }

    // Whether the clock moves on during a wait. A wait for a peer that does answer is not
    // driven, so that it lasts until the answer, however long that takes.
    bool driving = true;

private:
    class Backend;
    ManualClock& clock_;
    int stepMs_;
    int live_ = 0;
    int waits_ = 0;
    QTimer driver_;
};

} // namespace bingo::test
