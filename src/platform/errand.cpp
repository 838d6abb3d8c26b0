#include "platform/errand.h"

#include "platform/progress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace bingo {

namespace {

const QEvent::Type kReturned = QEvent::Type(QEvent::registerEventType());

// Once the program is ending, a peer gets this long to finish what it is doing: one that
// answers has done so by then, and the end does not wait on one that does not.
constexpr int kWhileEndingMs = 1000;

class QtClockTimer : public TimerBackend {
public:
    QtClockTimer()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onFire)
                onFire();
        });
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

Patience qtPatience()
{
    return {.makeTimer = [] { return std::make_unique<QtClockTimer>(); }};
}

// What the worker and the GUI thread share. The worker reaches the errand only under the
// lock and only while the GUI side listens, so that it never posts to an errand that has gone.
struct Errand::Shared {
    std::mutex mutex;
    std::condition_variable returnedNow;
    bool returned = false;
    bool listening = true;
    ErrandState state;
};

Errand::Errand(const Patience& patience, std::function<void(ErrandState&)> work, std::function<void(bool)> done,
               QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()), silence_(patience.makeTimer()), done_(std::move(done))
{
    silence_->onFire = [this] {
        const unsigned heard = shared_->state.heard_.load(std::memory_order_relaxed);
        if (heard != heardBefore_) {
            heardBefore_ = heard;
            return;
        }
        giveUp();
    };
    silence_->start(patience.silenceMs);
    try {
        // Detached: a peer that never answers may hold the work for as long as it likes, and
        // nothing waits for it; what it shares lives as long as either side needs it.
        std::thread([shared = shared_, work = std::move(work), self = this] {
            work(shared->state);
            const std::lock_guard lock(shared->mutex);
            shared->returned = true;
            shared->returnedNow.notify_all();
            if (shared->listening)
                QCoreApplication::postEvent(self, new QEvent(kReturned));
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the work never starts, and the silence ends the errand.
    }
}

Errand::~Errand()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->listening = false;
    shared_->state.abandoned_.store(true, std::memory_order_release);
}

void Errand::giveUp()
{
    end(false);
}

bool Errand::event(QEvent* e)
{
    if (e->type() != kReturned)
        return QObject::event(e);
    end(true);
    return true;
}

void Errand::end(bool returned)
{
    if (ended_)
        return;
    ended_ = true;
    silence_->stop();
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->listening = false;
        if (!returned)
            shared_->state.abandoned_.store(true, std::memory_order_release);
    }
    done_(returned);
}

bool Errand::awaitReturn(int ms)
{
    std::unique_lock lock(shared_->mutex);
    const bool returned =
        shared_->returnedNow.wait_for(lock, std::chrono::milliseconds(ms), [this] { return shared_->returned; });
    lock.unlock();
    end(returned);
    return returned;
}

WaitEnd waitFor(const Patience& patience, const QString& waitingFor, std::function<void(ErrandState&)> work)
{
    QEventLoop loop;
    std::optional<WaitEnd> end;
    bool stopped = false;
    Errand errand(patience, std::move(work), [&](bool returned) {
        end = returned ? WaitEnd::Answered : stopped ? WaitEnd::Stopped : WaitEnd::Silent;
        loop.quit();
    });
    std::unique_ptr<ProgressWindow> shown;
    const std::unique_ptr<TimerBackend> showLater = patience.makeTimer();
    showLater->onFire = [&] {
        showLater->stop();
        if (end)
            return;
        shown = std::make_unique<ProgressWindow>(QStringLiteral("marlop BINGO!"), QCoreApplication::translate("errand", "中止"), 0, waitingFor);
        shown->whenStopped([&] {
            stopped = true;
            errand.giveUp();
        });
    };
    showLater->start(patience.showAfterMs);
    if (!end)
        loop.exec();
    // An event loop that returns before the end was left because the program is ending, and
    // no event loop runs any more.
    if (!end)
        errand.awaitReturn(kWhileEndingMs);
    return *end;
}

} // namespace bingo
