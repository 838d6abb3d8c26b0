#include "platform/qt_services.h"

#include "platform/datadir.h"
#include "platform/form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontDialog>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace bingo {

namespace {

// A precise Qt timer that keeps to its schedule: a wait started from within its own tick
// is counted from the moment that tick was due, not from when it fired, so the latencies
// of successive ticks do not add up.
//
// A precise QTimer still wakes up to a millisecond or two late, since the event loop waits
// in whole milliseconds rounded up and the thread then has to be scheduled. So the timer
// wakes a little early and sleeps the rest of the way to the due moment: each tick then
// fires within a small fraction of a millisecond of its schedule, at the price of the event
// loop holding still for at most that margin before a tick.
class QtTimerBackend : public TimerBackend {
public:
    QtTimerBackend()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
    }

    void start(int ms) override
    {
        interval_ = std::chrono::milliseconds(std::max(1, ms));
        const auto now = Clock::now();
        // After a stall (a long print run, a busy machine) the schedule starts afresh rather
        // than firing the missed ticks in a burst.
        const bool onSchedule = firing_ && now - firedDue_ < kMostBehind;
        due_ = (onSchedule ? firedDue_ : now) + interval_;
        active_ = true;
        ++generation_;
        arm();
    }

    void stop() override
    {
        active_ = false;
        ++generation_;
        timer_.stop();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kWakeEarly{2};
    static constexpr std::chrono::milliseconds kMostBehind{50};

    void arm()
    {
        const auto wait = std::chrono::floor<std::chrono::milliseconds>(due_ - kWakeEarly - Clock::now());
        timer_.start(std::max<int>(0, int(wait.count())));
    }

    void fire()
    {
        if (!active_)
            return;
        std::this_thread::sleep_until(due_);
        const auto generation = ++generation_;
        firedDue_ = due_;
        due_ += interval_;
        firing_ = true;
        if (onFire)
            onFire();
        firing_ = false;
        // Unless the tick restarted or stopped the timer, the next tick keeps the interval.
        if (active_ && generation == generation_)
            arm();
    }

    QTimer timer_;
    std::chrono::milliseconds interval_{1};
    Clock::time_point due_{};
    Clock::time_point firedDue_{};
    quint64 generation_ = 0;
    bool active_ = false;
    bool firing_ = false;
};

} // namespace

std::unique_ptr<TimerBackend> QtServices::makeTimerBackend()
{
    return std::make_unique<QtTimerBackend>();
}

void QtServices::runModal(Form& form)
{
    if (!form.visible() || ended())
        return;
    QEventLoop loop;
    QObject::connect(&form, &Form::closed, &loop, &QEventLoop::quit);
    loop.exec();
}

std::optional<QFont> QtServices::chooseFont(int)
{
    // The printer prints what the screen shows, through the same installed fonts, so both
    // requests list the same faces.
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QApplication::font(), QApplication::activeWindow(),
                                            QStringLiteral("フォントの選択"));
    if (!ok)
        return std::nullopt;
    return font;
}

void QtServices::showHelp(const QString& file, int)
{
    // Every request opens the file at its contents, the only topic the program asks for.
    static const QString viewer = QStringLiteral("marlop-bingo-help");
    if (!help_)
        help_ = std::make_unique<HelpProcess>(findHelperProgram(viewer), [this] { return elapsedMs(); });
    if (!help_->show({file, findDataEntry(file)}))
        notify(Notice::Problem,
               QStringLiteral("ヘルプを表示できません。ヘルプを表示するプログラム「%1」を起動できませんでした。").arg(viewer));
}

void QtServices::notify(Notice kind, const QString& text)
{
    QMessageBox box(kind == Notice::Problem ? QMessageBox::Warning : QMessageBox::Information,
                    QStringLiteral("marlop BINGO!"), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("notice"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtServices::leaveEventLoop()
{
    if (help_)
        help_->end();
    QCoreApplication::exit(0);
}

} // namespace bingo
