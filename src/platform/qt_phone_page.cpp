/*
 * Runs the phone server in a thread of its own, driven from the program's thread by calls queued
 * to inbox_, which run there in the order they were made. State comes back the same way through
 * here_. The two threads share no lock: each keeps to its own fields, and what crosses over is
 * captured in the queued call.
 */
#include "platform/qt_phone_page.h"

#include "platform/datadir.h"

#include <QCoreApplication>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

namespace bingo {

namespace {

// Long enough for a close frame to leave for every phone on a hall's network.
constexpr int kStopGraceMs = 250;
// The server's thread runs at this niceness, below the program's own.
constexpr int kNice = 10;

} // namespace

QtPhonePage::QtPhonePage(const PhoneServerSetup& where) : place(where)
{
    thread_.setObjectName(QStringLiteral("phones"));
    inbox_.moveToThread(&thread_);
}

QtPhonePage::~QtPhonePage()
{
    // A thread that never started has no event loop to run the cleanup.
    if (!started_)
        return;
    // The servers go in their own thread, and the thread ends once they have gone.
    QMetaObject::invokeMethod(
        &inbox_,
        [this] {
            server_.reset();
            stopping_.reset();
            thread_.quit();
        },
        Qt::QueuedConnection);
    // The queued calls use this object's members, so the thread must end before they go.
    thread_.wait();
}

void QtPhonePage::turnOn(const QByteArray& token, const QString& address)
{
    if (!started_) {
        started_ = true;
        thread_.start();
        // Where the machine is short of time, the roulette has it first: a crowd of phones, or
        // an attack, waits instead.
        QMetaObject::invokeMethod(&inbox_, [] { setpriority(PRIO_PROCESS, id_t(gettid()), kNice); }, Qt::QueuedConnection);
    }
    on_ = true;
    // Turning on, off and on again gives turns 1, 2 and 3; a late report of turn 1 no longer
    // matches and is dropped.
    const int turn = ++turn_;
    PhoneServerSetup setup = place;
    setup.token = token;
    setup.address = address;
    QMetaObject::invokeMethod(
        &inbox_, [this, setup, game = game_, turn] { serve(setup, game, turn); }, Qt::QueuedConnection);
}

void QtPhonePage::turnOff()
{
    if (!on_)
        return;
    on_ = false;
    ++turn_;
    QMetaObject::invokeMethod(&inbox_, [this] { stopServing(); }, Qt::QueuedConnection);
}

void QtPhonePage::publish(std::shared_ptr<const PhoneGame> game)
{
    // Kept even while the page is off, so that the next turnOn starts with the latest game.
    game_ = std::move(game);
    if (!on_)
        return;
    QMetaObject::invokeMethod(
        &inbox_,
        [this, game = game_] {
            if (server_)
                server_->publish(game);
        },
        Qt::QueuedConnection);
}

void QtPhonePage::serve(const PhoneServerSetup& setup, std::shared_ptr<const PhoneGame> game, int turn)
{
    stopServing();
    if (!load(turn))
        return;
    server_.reset(make_(setup, [this, turn](const PhoneServerState& state) { report(state, turn); }));
    if (game)
        server_->publish(std::move(game));
}

void QtPhonePage::stopServing()
{
    if (!server_)
        return;
    server_->stop();
    // A server still in its grace period is destroyed here at once.
    stopping_ = std::move(server_);
    // If a second server stops 100 ms after the first, the first timer finds another pointer at
    // 250 ms and leaves it to its own timer at 350 ms.
    QTimer::singleShot(kStopGraceMs, &inbox_, [this, going = stopping_.get()] {
        if (stopping_.get() == going)
            stopping_.reset();
    });
}

bool QtPhonePage::load(int turn)
{
    if (!loadTried_) {
        // One attempt serves for the object's life; after a failure, each later turn on reports
        // the same problem.
        loadTried_ = true;
        const QString path = findModule(QString::fromLatin1(kPhoneModule));
        if (path.isEmpty()) {
            loadProblem_ = QCoreApplication::translate("qt_phone_page", "ページのモジュール %1 が見つかりません。").arg(QString::fromLatin1(kPhoneModule));
        } else {
            module_.setFileName(path);
            make_ = reinterpret_cast<MakePhoneServer>(module_.resolve(kMakePhoneServer));
            if (!make_)
                loadProblem_ = QCoreApplication::translate("qt_phone_page", "ページのモジュールを読み込めません（%1）。").arg(module_.errorString());
        }
    }
    if (make_)
        return true;
    PhoneServerState failed;
    failed.problem = loadProblem_;
    report(failed, turn);
    return false;
}

void QtPhonePage::report(const PhoneServerState& state, int turn)
{
    QMetaObject::invokeMethod(
        &here_,
        [this, state, turn] {
            // Checked on arrival, in the thread that owns turn_ and on_, since the page may have
            // been turned off while the report was queued.
            if (turn == turn_ && on_ && onState)
                onState(state);
        },
        Qt::QueuedConnection);
}

} // namespace bingo
