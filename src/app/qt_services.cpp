#include "app/qt_services.h"

#include "platform/datadir.h"
#include "platform/form.h"
#include "platform/look.h"
#include "platform/precise_timer.h"
#include "platform/qt_printer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QPointer>
#include <QTimer>

namespace bingo {

namespace {

// Holds back the operator's clicks and keys from the moment a window is shown until the work
// that must come first has run: right after the window's first paint, or after a second where
// the window is never painted (a desktop that starts it minimised).
class FirstPaintGate : public QObject {
public:
    // The application owns the gate until it has opened.
    FirstPaintGate(QWidget* window, std::function<void()> work)
        : QObject(QCoreApplication::instance()), window_(window), work_(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(kLongestWaitMs, this, [this] { open(); });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            // Queued, so that the paint itself is finished and on screen first.
            if (receiver == window_ && !painted_) {
                painted_ = true;
                QMetaObject::invokeMethod(this, [this] { open(); }, Qt::QueuedConnection);
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }

private:
    static constexpr int kLongestWaitMs = 1000;

    void open()
    {
        if (opened_)
            return;
        opened_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // The work may wait in a modal window; the gate goes once it is done.
        work_();
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> work_;
    bool painted_ = false;
    bool opened_ = false;
};

// Without a window manager no window is active once a dialog of the platform has closed, and
// Enter and Esc would reach none: the window that was active before it gets the keyboard back.
class KeyboardComesBack {
public:
    KeyboardComesBack() : before_(QApplication::activeWindow()) {}
    ~KeyboardComesBack()
    {
        if (before_ && before_->isVisible())
            before_->activateWindow();
    }
    KeyboardComesBack(const KeyboardComesBack&) = delete;
    KeyboardComesBack& operator=(const KeyboardComesBack&) = delete;

private:
    QPointer<QWidget> before_;
};

// The players' page is at this port of the laptop's LAN address, so that its address stays the
// same from one evening to the next; another is taken while this one is in use.
constexpr std::uint16_t kPhonePort = 7575;

} // namespace

QtServices::QtServices() : phonePage_({.port = kPhonePort})
{
    clock_.start();
}

std::unique_ptr<TimerBackend> QtServices::makeTimerBackend()
{
    return makePreciseTimerBackend();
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
    const KeyboardComesBack afterwards;
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QApplication::font(), QApplication::activeWindow(),
                                            QCoreApplication::translate("qt_services", "フォントの選択"));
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
               QCoreApplication::translate("qt_services", "ヘルプを表示できません。ヘルプを表示するプログラム「%1」を起動できませんでした。").arg(viewer));
}

Status QtServices::checkFonts()
{
    return Status::failed(japaneseFontProblem());
}

QString QtServices::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString QtServices::documentsFolder()
{
    return bingo::documentsFolder();
}

std::unique_ptr<QSettings> QtServices::openSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("marlop-bingo"),
                                       QStringLiteral("marlop-bingo"));
}

void QtServices::afterFirstPaint(Form& form, std::function<void()> work)
{
    QWidget* window = form.window();
    if (!window || ended()) {
        Services::afterFirstPaint(form, std::move(work));
        return;
    }
    new FirstPaintGate(window, std::move(work));
}

void QtServices::notify(Notice kind, const QString& text)
{
    const KeyboardComesBack afterwards;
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
