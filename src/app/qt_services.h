#pragma once

#include "platform/help_process.h"
#include "platform/qt_phone_page.h"
#include "platform/qt_printer.h"
#include "platform/qt_sound.h"
#include "app/services.h"

#include <QElapsedTimer>
#include <QSettings>

#include <memory>

namespace bingo {

// The services of the real program: a clock-seeded random source, precise Qt timers, real
// modal event loops, the help viewer in a process of its own, the system's printer, the sounds
// through the audio output, the players' page on the LAN, the settings in the desktop's usual
// place, message boxes, and an end that ends the viewer and leaves the application's event loop.
class QtServices : public Services {
public:
    QtServices();

    RandomSource& random() override { return random_; }
    std::unique_ptr<TimerBackend> makeTimerBackend() override;
    void runModal(Form& form) override;
    std::optional<QFont> chooseFont(int flags) override;
    void showHelp(const QString& file, int command) override;
    Printer& printer() override { return printer_; }
    Status checkFonts() override;
    QString dataFolder() override;
    QString documentsFolder() override;
    SoundOutput& sound() override { return sound_; }
    PhonePage& phonePage() override { return phonePage_; }
    std::unique_ptr<QSettings> openSettings() override;
    std::int64_t elapsedMs() override { return clock_.elapsed(); }
    void notify(Notice kind, const QString& text) override;
    void afterFirstPaint(Form& form, std::function<void()> work) override;

protected:
    void leaveEventLoop() override;

private:
    Mt64Random random_;
    std::unique_ptr<HelpProcess> help_;
    // The spooler is waited for by the real clock, whatever timers a subclass makes.
    QtPrinter printer_{systemDiskCalls(), Patience{.makeTimer = [this] { return QtServices::makeTimerBackend(); }}};
    QtSound sound_;
    QtPhonePage phonePage_;
    QElapsedTimer clock_;
};

} // namespace bingo
