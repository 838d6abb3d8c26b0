#include "platform/tick_schedule.h"

#include <algorithm>

namespace bingo::tick_schedule {

Clock::time_point nextDue(Clock::time_point now, std::optional<Clock::time_point> tickDue,
                          std::chrono::milliseconds interval)
{
    const bool onSchedule = tickDue && now - *tickDue < kMostBehind;
    return (onSchedule ? *tickDue : now) + interval;
}

int wakeAfter(Clock::time_point now, Clock::time_point due)
{
    const auto wait = std::chrono::floor<std::chrono::milliseconds>(due - kWakeEarly - now);
    return std::max<int>(0, int(wait.count()));
}

} // namespace bingo::tick_schedule
