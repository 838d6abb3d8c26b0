#pragma once

// The program's own timer, watched: every tick timed as it fires, for the benchmarks that set
// the roulette's cadence against its schedule.

#include "app/qt_services.h"
#include "report.h"

#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bench {

// Forwards to the program's timer and notes when each of its ticks begins and ends.
class WatchedBackend : public bingo::TimerBackend {
public:
    WatchedBackend(std::unique_ptr<bingo::TimerBackend> inner, std::function<void(long long, long long)> onTick)
        : inner_(std::move(inner)), onTick_(std::move(onTick))
    {
        inner_->onFire = [this] {
            const long long begun = monotonicNs();
            if (onFire)
                onFire();
            onTick_(begun, monotonicNs());
        };
    }
    void start(int ms) override { inner_->start(ms); }
    void stop() override { inner_->stop(); }

private:
    std::unique_ptr<bingo::TimerBackend> inner_;
    std::function<void(long long, long long)> onTick_;
};

// The real program's services with the timer watched, and settings of the run alone: the
// sounds on, and the voice as asked.
class WatchedServices : public bingo::QtServices {
public:
    explicit WatchedServices(bool voice = false)
    {
        const std::unique_ptr<QSettings> settings = openSettings();
        settings->setValue(QStringLiteral("sound/on"), true);
        settings->setValue(QStringLiteral("voice/on"), voice);
    }
    // The main window's roulette timer is the first timer the program makes; the others (the
    // journal's retries among them) are not the roulette's.
    std::unique_ptr<bingo::TimerBackend> makeTimerBackend() override
    {
        if (std::exchange(watching_, false))
            return std::make_unique<WatchedBackend>(QtServices::makeTimerBackend(),
                                                    [this](long long b, long long e) { onTick(b, e); });
        return QtServices::makeTimerBackend();
    }
    // No one is there to close a message box: the messages are noted instead.
    void notify(bingo::Notice, const QString& text) override
    {
        std::fprintf(stderr, "bench: told %s\n", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    }
    std::unique_ptr<QSettings> openSettings() override
    {
        return std::make_unique<QSettings>(folder_.filePath(QStringLiteral("marlop-bingo.conf")), QSettings::IniFormat);
    }
    std::function<void(long long, long long)> onTick;

private:
    QTemporaryDir folder_;
    bool watching_ = true;
};

// The waits before each tick of one roulette, the first being the interval the timer holds.
inline std::vector<int> schedule(int firstWait)
{
    std::vector<int> waits{firstWait};
    for (int k = 900; k >= 50 + 95; k -= 95)
        waits.push_back(k);
    return waits;
}

} // namespace bench
