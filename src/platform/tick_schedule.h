#pragma once

#include <chrono>
#include <optional>

namespace bingo {

// The schedule of the program's precise timer, apart from any clock so that it can be checked.
//
// A wait started, or a tick repeated, from within a tick is counted from the moment that tick
// was due, not from when it fired, so the latencies of successive ticks do not add up. After a
// stall of more than kMostBehind (a long print run, a busy machine), and for a wait started
// outside a tick, it counts from now instead: the missed ticks are not fired in a burst.
//
// A precise QTimer still wakes up to a millisecond or two late, since the event loop waits in
// whole milliseconds rounded up and the thread then has to be scheduled. So the timer wakes
// kWakeEarly before the due moment and sleeps the rest of the way.
namespace tick_schedule {

using Clock = std::chrono::steady_clock;
inline constexpr std::chrono::milliseconds kWakeEarly{2};
inline constexpr std::chrono::milliseconds kMostBehind{50};

// When the next tick of a wait of `interval` is due; tickDue is the due moment of the tick
// that is running now, if any.
Clock::time_point nextDue(Clock::time_point now, std::optional<Clock::time_point> tickDue,
                          std::chrono::milliseconds interval);

// How many whole milliseconds the event loop may wait before waking for a tick due at `due`.
int wakeAfter(Clock::time_point now, Clock::time_point due);

} // namespace tick_schedule

} // namespace bingo
