#pragma once

#include "platform/timer.h"

#include <functional>
#include <optional>

namespace bingo {

class SettingsStore;
class WindowSystem;

// "自動で引く": the next number drawn by itself a set number of seconds after the last call,
// counted in whole seconds so that the room can be shown how many are left. The count is held
// at its full length while something else has the game (a roulette turning, a modal window, a
// claim being checked) and starts again once it is let go, so that nobody is hurried by a
// count that went on meanwhile. Off at every start; the seconds are remembered.
class AutoDraw {
public:
    static constexpr int kFewest = 5;
    static constexpr int kMost = 60;
    static constexpr int kUsual = 15;

    // draw asks for the next number; held says whether the count waits now; show tells the
    // seconds left, or nothing once the draw is no longer automatic.
    AutoDraw(WindowSystem& windows, SettingsStore& settings, std::function<void()> draw, std::function<bool()> held,
             std::function<void(std::optional<int>)> show);

    bool on() const { return on_; }
    void setOn(bool on);
    int seconds() const { return seconds_; }
    // Kept between runs; a count under way starts again with the new length.
    void setSeconds(int seconds);
    // A call was made or a game begun: the whole wait again.
    void restart();

    void Timer_Timer();

private:
    void showLeft();

    SettingsStore& settings_;
    std::function<void()> draw_;
    std::function<bool()> held_;
    std::function<void(std::optional<int>)> show_;
    Timer timer_;
    bool on_ = false;
    int seconds_;
    int left_ = 0;
};

} // namespace bingo
