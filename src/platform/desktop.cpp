#include "platform/desktop.h"

#include "platform/look.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <map>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <semaphore.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bingo {

namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeRead = -1;
// Read by the signal handler.
volatile std::sig_atomic_t pipeWrite = -1;
struct sigaction earlier[std::size(kSignals)];
// What the handler tells the watchdog: how many signals came, the last of them, and a post
// for each (lock-free atomics and sem_post are safe inside a handler).
std::atomic<int> received{0};
std::atomic<int> lastSignal{0};
sem_t arrived;

void onSignal(int signo)
{
    const int savedErrno = errno;
    lastSignal.store(signo);
    received.fetch_add(1);
    const char byte = char(signo);
    // The pipe does not block: when it is full, a request is already waiting to be read.
    [[maybe_unused]] const ssize_t written = ::write(pipeWrite, &byte, 1);
    ::sem_post(&arrived);
    errno = savedErrno;
}

void blockEndSignals(int how)
{
    sigset_t set;
    sigemptyset(&set);
    for (int signo : kSignals)
        sigaddset(&set, signo);
    ::pthread_sigmask(how, &set, nullptr);
}

[[noreturn]] void endBySignal(int signo)
{
    static const char note[] = "marlop-bingo: the program did not answer the request to end in time; it ends now\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, note, sizeof note - 1);
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(signo, &plain, nullptr);
    blockEndSignals(SIG_UNBLOCK);
    ::raise(signo);
    // Every one of the signals ends a process that does not handle it; this is for certain.
    ::_exit(128 + signo);
}

} // namespace

const char* const kNoDesktopSession =
    "marlop BINGO! はデスクトップの画面に表示するプログラムです。デスクトップにログインして起動してください"
    "（画面を開けません）。 marlop BINGO! needs a desktop session: log in to the desktop and start it there "
    "(no display can be opened).";

namespace {

// What Qt says while the window system is being opened, held back until it is known whether
// it opened.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler earlierMessageHandler = nullptr;
std::vector<HeldMessage>* heldMessages = nullptr;

void holdWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt gives up on a window system it cannot open with a fatal message and an abort.
    if (type == QtFatalMsg) {
        const std::string line = std::string(kNoDesktopSession) + "\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        ::_exit(1);
    }
    heldMessages->push_back({type, context.category ? QByteArray(context.category) : QByteArray(), text});
}

} // namespace

void openDesktopSession(const std::function<void()>& makeApplication)
{
    std::vector<HeldMessage> held;
    heldMessages = &held;
    earlierMessageHandler = qInstallMessageHandler(holdWhileOpening);
    makeApplication();
    qInstallMessageHandler(earlierMessageHandler);
    heldMessages = nullptr;
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        earlierMessageHandler(m.type, context, m.text);
    }
}

namespace {

// The icon's drawings, each decoded only when a size near it is first asked for: Qt's own
// icon reads every file as it is added, which cost start-up more than all its windows.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int wanted = std::max(size.width(), size.height());
        const auto fit = std::find_if(std::begin(kSizes), std::end(kSizes), [&](int s) { return s >= wanted; });
        const int drawn = fit == std::end(kSizes) ? kSizes[std::size(kSizes) - 1] : *fit;
        QPixmap& p = decoded_[drawn];
        if (p.isNull())
            p.load(QStringLiteral(":/icons/marlop-bingo-%1.png").arg(drawn));
        return p.size() == size ? p : p.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : kSizes)
            sizes << QSize(s, s);
        return sizes;
    }

private:
    static constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
    std::map<int, QPixmap> decoded_;
};

} // namespace

void setUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("marlop-bingo"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window without an icon of its own shows the program's; the desktop file name
    // lets a Wayland session match the windows to the menu entry and its icon.
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("marlop-bingo"));
    applyLook(app);
}

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

EndSignals::EndSignals(std::function<void()> onEnd, int graceMs) : onEnd_(std::move(onEnd)), graceMs_(graceMs)
{
    if (pipeRead != -1)
        throw std::logic_error("EndSignals: only one may exist at a time");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("EndSignals: no pipe for the end signals");
    pipeRead = fds[0];
    pipeWrite = fds[1];
    ::sem_init(&arrived, 0, 0);
    received = 0;

    notifier_ = std::make_unique<QSocketNotifier>(pipeRead, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &EndSignals::readSignals);

    // The watchdog never takes the signals itself, so that its wait is never cut short.
    blockEndSignals(SIG_BLOCK);
    watchdog_ = std::thread([this] { watch(); });
    blockEndSignals(SIG_UNBLOCK);

    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &sa, &earlier[i]);
}

EndSignals::~EndSignals()
{
    // The handlers go first, so that none writes into a closed descriptor.
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &earlier[i], nullptr);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    answered_.notify_all();
    ::sem_post(&arrived);
    watchdog_.join();
    ::sem_destroy(&arrived);
    notifier_.reset();
    ::close(pipeRead);
    ::close(pipeWrite);
    pipeRead = -1;
    pipeWrite = -1;
}

void EndSignals::readSignals()
{
    // Several signals before the loop came round are one request to end.
    const int seen = received.load();
    char buffer[64];
    ssize_t got;
    do
        got = ::read(pipeRead, buffer, sizeof buffer);
    while (got > 0);
    if (onEnd_)
        onEnd_();
    {
        const std::lock_guard lock(mutex_);
        handled_ = std::max(handled_, seen);
    }
    answered_.notify_all();
}

void EndSignals::watch()
{
    for (;;) {
        while (::sem_wait(&arrived) != 0 && errno == EINTR) {
        }
        std::unique_lock lock(mutex_);
        const int seen = received.load();
        const bool acted = answered_.wait_for(lock, std::chrono::milliseconds(graceMs_),
                                              [&] { return stopping_ || handled_ >= seen; });
        if (stopping_)
            return;
        if (!acted)
            endBySignal(lastSignal.load());
    }
}

QuitRequests::QuitRequests(std::function<void()> onQuit) : onQuit_(std::move(onQuit))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool QuitRequests::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
        return false;
    onQuit_();
    return true;
}

} // namespace bingo
