#include "windows/main/auto_draw.h"

#include "platform/settings_store.h"
#include "platform/window_system.h"

#include <QSettings>

#include <algorithm>

namespace bingo {

namespace {

const QString kSecondsKey = QStringLiteral("jidou/seconds");

const TimerSpec kTimer{.interval = 1000, .enabled = false};

int keptSeconds(SettingsStore& settings)
{
    bool ok = false;
    const int kept = settings.openSettings()->value(kSecondsKey, AutoDraw::kUsual).toInt(&ok);
    // A value edited by hand out of range is brought back into it rather than thrown away.
    return ok ? std::clamp(kept, AutoDraw::kFewest, AutoDraw::kMost) : AutoDraw::kUsual;
}

} // namespace

AutoDraw::AutoDraw(WindowSystem& windows, SettingsStore& settings, std::function<void()> draw, std::function<bool()> held,
                   std::function<void(std::optional<int>)> show)
    : settings_(settings),
      draw_(std::move(draw)),
      held_(std::move(held)),
      show_(std::move(show)),
      timer_(windows, kTimer, [this] { Timer_Timer(); }),
      seconds_(keptSeconds(settings))
{
}

void AutoDraw::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (on) {
        restart();
        return;
    }
    timer_.setEnabled(false);
    show_(std::nullopt);
}

void AutoDraw::setSeconds(int seconds)
{
    seconds_ = std::clamp(seconds, kFewest, kMost);
    settings_.keep(kSecondsKey, seconds_);
    if (on_)
        restart();
}

void AutoDraw::restart()
{
    if (!on_)
        return;
    left_ = seconds_;
    // Enabled again, the timer counts its first second from now.
    timer_.setEnabled(false);
    timer_.setEnabled(true);
    showLeft();
}

void AutoDraw::Timer_Timer()
{
    if (!on_)
        return;
    if (held_()) {
        left_ = seconds_;
        showLeft();
        return;
    }
    left_ = std::max(0, left_ - 1);
    showLeft();
    if (left_ == 0) {
        // Held through the roulette that this starts; the call made restarts the count.
        left_ = seconds_;
        draw_();
    }
}

void AutoDraw::showLeft()
{
    show_(left_);
}

} // namespace bingo
