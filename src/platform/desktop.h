#pragma once

#include <QIcon>
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace bingo {

// The program's icon, a bingo ball, in every size the desktop asks for.
QIcon programIcon();

// Turns the requests to end that reach the program as signals (SIGTERM when the desktop
// session logs out or someone kills it, SIGINT from Ctrl+C) into a call on the event loop's
// thread. The signal handler only writes a byte into a pipe, since nothing else is safe
// inside it; the call runs when the event loop reads that byte, also in a modal wait.
// One may exist at a time; it puts the earlier handlers back when it goes.
class EndSignals : public QObject {
public:
    explicit EndSignals(std::function<void()> onEnd);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void readSignals();

    std::function<void()> onEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace bingo
