#pragma once

#include "app/services.h"
#include "platform/qt_phone_page.h"
#include "recording_printer.h"
#include "recording_sound.h"
#include "scripted_random.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace bingo::test {

// Services whose outside world is scripted and recorded: a manual clock, a scripted random
// source, modal windows answered by the test, a recording printer, recorded sound requests, the
// real players' page on the loopback address, settings in a file of the test's own, recorded
// messages, and a program end that is only recorded.
class TestServices : public Services {
public:
    explicit TestServices(std::uint64_t seed = 1) : rnd(seed) {}

    RandomSource& random() override { return rnd; }
    std::unique_ptr<TimerBackend> makeTimerBackend() override { return clock.makeBackend(); }
    Printer& printer() override { return *printerInUse; }
    Status checkFonts() override { return Status::failed(missingFonts); }
    SoundOutput& sound() override { return sounds; }
    PhonePage& phonePage() override { return phones; }
    std::int64_t elapsedMs() override { return clock.now(); }
    // A temporary folder of this program's own, unless a test names another.
    QString dataFolder() override;
    // A temporary folder of this program's own, unless a test names another.
    QString documentsFolder() override;
    // A settings file of this program's own, unless a test names another: the user's own
    // settings are never read or written.
    std::unique_ptr<QSettings> openSettings() override;
    void notify(Notice kind, const QString& text) override { notices.emplace_back(kind, text); }
    // The time of day: a fixed morning, moved on by the manual clock.
    QDateTime now() override { return morning.addMSecs(clock.now()); }
    // At once, unless a test holds the work in onFirstPaint.
    void afterFirstPaint(Form& form, std::function<void()> work) override;

    // Each modal window that opens takes the next answer; it must close the window (or end
    // the program). One left open is recorded in stuckModals, and the caller goes on.
    void runModal(Form& form) override;
    void formEvent(const Form& form, FormEvent event) override;
    // Each font dialog takes the next answer; none left, or none at all, is a cancel.
    std::optional<QFont> chooseFont(int flags) override;
    void showHelp(const QString& file, int command) override;

    ScriptedRandom rnd;
    QString dataFolderInUse; // empty: a temporary folder, made when first asked for
    QString documentsFolderInUse; // empty: a temporary folder, made when first asked for
    QString settingsFileInUse; // empty: a file in a temporary folder, named when first asked for
    ManualClock clock;
    RecordingPrinter recorder{clock};
    // The recorder, unless a test prints through another printer.
    Printer* printerInUse = &recorder;
    QString missingFonts; // what the font check says; empty: the fonts are there
    RecordingSound sounds{clock};
    // The real page, on the loopback address at a port the system chooses.
    QtPhonePage phones{{.loopback = true}};
    // 9:00 local time, kept in UTC as the program's clock gives it.
    QDateTime morning = QDateTime(QDate(2026, 12, 20), QTime(9, 0)).toUTC();
    // Given the work that waits for a window's first paint, instead of running it.
    std::function<void(std::function<void()>)> onFirstPaint;
    std::vector<std::pair<Notice, QString>> notices;
    std::deque<std::function<void(Form&)>> modalAnswers;
    // Called for a modal window when no scripted answer is left.
    std::function<void(Form&)> onModal;
    std::deque<std::optional<QFont>> fontAnswers;
    std::function<std::optional<QFont>(int flags)> onFontDialog;
    QList<int> fontDialogs; // the flags of each font dialog shown
    QStringList helpShown;  // "bingo.hlp 3" for each help request

    QStringList log;          // "load frmcard", "show Frmbingo", "hide …", "unload …", "end"
    QStringList modalsOpened; // in order
    QStringList stuckModals;
    QStringList loadsAfterEnd;
    int ends = 0;

protected:
    void leaveEventLoop() override;

private:
    std::unique_ptr<QTemporaryDir> tempData_;
    std::unique_ptr<QTemporaryDir> tempDocuments_;
    std::unique_ptr<QTemporaryDir> tempSettings_;
};

} // namespace bingo::test
