#pragma once

#include "platform/timer.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace bingo {

// What work sent off the GUI thread sees of the side that waits for it.
class ErrandState {
public:
    // The waiting side has given up: the work stops at its next step and undoes what it had
    // begun. Its result is never read.
    bool abandoned() const { return abandoned_.load(std::memory_order_acquire); }
    // The peer has answered something: the silence that counts towards the limit starts again.
    void heard() { heard_.fetch_add(1, std::memory_order_relaxed); }

private:
    friend class Errand;
    std::atomic<bool> abandoned_{false};
    std::atomic<unsigned> heard_{0};
};

// How long the program waits for a peer that may never answer, and by which clock: work that
// has not heard from its peer for silenceMs is given up. A wait that the operator waits for
// shows itself once it has taken showAfterMs.
struct Patience {
    std::function<std::unique_ptr<TimerBackend>()> makeTimer;
    int silenceMs = 5000;
    int showAfterMs = 500;
};

// Patience by Qt's timers, for a program that has no clock of its own to give.
Patience qtPatience();

// Blocking work (a question to a peer that may never answer) on a thread of its own, so that
// the GUI thread never waits on the peer. The end reaches done on the GUI thread: true once
// the work has returned, false once it has been silent for the limit or given up. An errand
// destroyed before its end is given up without a word.
class Errand : public QObject {
public:
    Errand(const Patience& patience, std::function<void(ErrandState&)> work, std::function<void(bool returned)> done,
           QObject* parent = nullptr);
    ~Errand() override;
    Errand(const Errand&) = delete;
    Errand& operator=(const Errand&) = delete;

    // Gives up now, unless the errand has ended.
    void giveUp();

    // Waits for the work to return without the event loop, for at most ms of real time, and
    // ends the errand: once the event loop no longer runs (the program is ending), the only
    // wait there is.
    bool awaitReturn(int ms);

protected:
    bool event(QEvent* e) override;

private:
    struct Shared;
    void end(bool returned);

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<TimerBackend> silence_;
    std::function<void(bool)> done_;
    unsigned heardBefore_ = 0;
    bool ended_ = false;
};

// Asks work off the GUI thread and hands its result to answer on the GUI thread, or nothing
// once it has been silent for the limit. Nothing is answered once receiver has gone.
template <class T>
void ask(QObject& receiver, const Patience& patience, std::function<T(ErrandState&)> work,
         std::function<void(std::optional<T>)> answer)
{
    auto result = std::make_shared<std::optional<T>>();
    auto errand = std::make_shared<Errand*>(nullptr);
    *errand = new Errand(
        patience, [result, work = std::move(work)](ErrandState& state) { *result = work(state); },
        [result, answer = std::move(answer), errand](bool returned) {
            (*errand)->deleteLater();
            answer(returned ? std::move(*result) : std::nullopt);
        },
        &receiver);
}

// How a wait on the GUI thread ended.
enum class WaitEnd { Answered, Silent, Stopped };

// Runs work off the GUI thread and waits for it with the event loop running: timers tick and
// windows repaint meanwhile. Once the wait has taken showAfterMs, a window says what it waits
// for, with a button that stops the wait. A program that is ending gives the work a second.
WaitEnd waitFor(const Patience& patience, const QString& waitingFor, std::function<void(ErrandState&)> work);

template <class T>
struct Awaited {
    WaitEnd end = WaitEnd::Silent;
    std::optional<T> value; // when answered
};

// The same for work with a result.
template <class T>
Awaited<T> await(const Patience& patience, const QString& waitingFor, std::function<T(ErrandState&)> work)
{
    auto result = std::make_shared<std::optional<T>>();
    const WaitEnd end =
        waitFor(patience, waitingFor, [result, work = std::move(work)](ErrandState& state) { *result = work(state); });
    return {end, end == WaitEnd::Answered ? std::move(*result) : std::nullopt};
}

} // namespace bingo
