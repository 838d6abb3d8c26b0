#include "platform/qt_services.h"

#include "platform/datadir.h"
#include "platform/form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QApplication>
#include <QEventLoop>
#include <QFontDialog>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace bingo {

namespace {

// A precise Qt timer that keeps to its schedule: a wait started from within its own tick
// is counted from the moment that tick was due, not from when it fired, so the latencies
// of successive ticks do not add up.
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
        intervalNs_ = std::max<qint64>(1, ms) * 1'000'000;
        dueNs_ = (firing_ ? firedDueNs_ : clock().nsecsElapsed()) + intervalNs_;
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
    static QElapsedTimer& clock()
    {
        static QElapsedTimer c = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return c;
    }

    void arm()
    {
        const qint64 waitNs = std::max<qint64>(0, dueNs_ - clock().nsecsElapsed());
        timer_.start(int(std::llround(double(waitNs) / 1e6)));
    }

    void fire()
    {
        if (!active_)
            return;
        const auto generation = ++generation_;
        firedDueNs_ = dueNs_;
        dueNs_ += intervalNs_;
        firing_ = true;
        if (onFire)
            onFire();
        firing_ = false;
        // Unless the tick restarted or stopped the timer, the next tick keeps the interval.
        if (active_ && generation == generation_)
            arm();
    }

    QTimer timer_;
    qint64 intervalNs_ = 1'000'000;
    qint64 dueNs_ = 0;
    qint64 firedDueNs_ = 0;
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
    if (!help_)
        help_ = std::make_unique<HelpViewer>([](const QString& name) { return findDataFile(name); });
    help_->showContents(file);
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
        help_->close();
    QCoreApplication::exit(0);
}

} // namespace bingo
