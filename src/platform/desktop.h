#pragma once

#include <QIcon>
#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QApplication;
class QSocketNotifier;

namespace bingo {

// What the program says when it has no desktop to show its windows on, on one line in
// Japanese and in English.
extern const char* const kNoDesktopSession;

// Runs makeApplication, which makes the application object and with it opens the window
// system. Where that cannot be opened (a login over ssh or on a text console has no display,
// or the one named cannot be reached), the program ends there with exit status 1 and says
// kNoDesktopSession on standard error, instead of Qt's abort with its English advice and a
// core dump. What Qt notes while it opens the window system is passed on once it has.
void openDesktopSession(const std::function<void()>& makeApplication);

// The program's icon, a bingo ball, in every size the desktop asks for.
QIcon programIcon();

// The application object as the program and its help viewer set it up: its name, its icon
// on every window, the desktop entry it belongs to, and the look. prepareEnvironment() runs
// before it exists.
void setUpApplication(QApplication& app);

// Turns the requests to end that reach the program as signals (SIGTERM when the desktop
// session logs out or someone kills it, SIGINT from Ctrl+C, SIGHUP when its terminal goes)
// into a call on the event loop's thread. The signal handler only writes a byte into a pipe,
// since nothing else is safe inside it; the call runs when the event loop reads that byte,
// also in a modal wait. An event loop that does not come round to it in time is stuck: then
// a watchdog thread ends the process by the signal itself, as if it had no handler.
// One may exist at a time; it puts the earlier handlers back when it goes.
class EndSignals : public QObject {
public:
    static constexpr int kGraceMs = 5000;

    explicit EndSignals(std::function<void()> onEnd, int graceMs = kGraceMs);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void readSignals();
    void watch();

    std::function<void()> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    const int graceMs_;
    std::mutex mutex_;
    std::condition_variable answered_;
    int handled_ = 0; // signals the event loop has acted on
    bool stopping_ = false;
    std::thread watchdog_;
};

// The desktop's request to quit (a session that ends sends it to the application) ends the
// program the way the operator's closing the main window does, whatever windows are open.
// Left to Qt, the request asks every window to close, and the windows that answer their close
// box with a way out of their own (hiding, or staying while they print) keep the program going.
class QuitRequests : public QObject {
public:
    explicit QuitRequests(std::function<void()> onQuit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onQuit_;
};

} // namespace bingo
