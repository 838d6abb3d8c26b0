#pragma once

#include "core/random.h"
#include "core/status.h"
#include "platform/printer.h"
#include "platform/sound.h"
#include "platform/timer.h"

#include <QDateTime>
#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace bingo {

class Form;

enum class FormEvent { Loaded, Shown, Hidden, Unloaded };

// What a message to the operator is about: news, or something that went wrong.
enum class Notice { Information, Problem };

// What the windows need of the world outside them: the random source, time, modal waits,
// the printer, the sounds, the settings kept between runs, messages to the operator and the
// end of the program. The program gets the
// real ones; tests get recording, scripted ones.
class Services {
public:
    Services() = default;
    virtual ~Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    virtual RandomSource& random() = 0;
    virtual std::unique_ptr<TimerBackend> makeTimerBackend() = 0;

    // Waits while the form is open as a modal window: returns once it is hidden or unloaded,
    // or the program has ended.
    virtual void runModal(Form& form) = 0;

    // The font dialog, listing the screen's fonts (flags 1) or the printer's (flags 2): the
    // font chosen, or nothing when the operator cancels.
    virtual std::optional<QFont> chooseFont(int flags) = 0;
    // Opens one of the program's own help files by its bare name, at the topic asked for.
    virtual void showHelp(const QString& file, int command) = 0;

    virtual Printer& printer() = 0;
    virtual SoundOutput& sound() = 0;

    // Whether the windows and the printed cards can show their Japanese text: failed when no
    // installed font draws it.
    virtual Status checkFonts() = 0;

    // The folder of the program's own records (its database): the desktop's place for an
    // application's data, ~/.local/share/marlop-bingo; a temporary folder in tests.
    virtual QString dataFolder() = 0;

    // What the program keeps between its runs (the choice of printer and paper, the sound): the
    // desktop's place for an application's settings, ~/.config/marlop-bingo/marlop-bingo.conf;
    // a file of the test's own in tests. Each use opens them afresh, since a settings object
    // keeps the first error it met and would report it for every later write.
    virtual std::unique_ptr<QSettings> openSettings() = 0;

    // Milliseconds on a steady clock, to tell how long an operation has been running.
    virtual std::int64_t elapsedMs() = 0;
    // The time of day, for the records that say when something happened. In UTC, which
    // costs no time-zone lookup when taken in a handler that must be quick.
    virtual QDateTime now() { return QDateTime::currentDateTimeUtc(); }

    // Runs work once the window's first paint is on screen, and holds back the operator's
    // clicks and keys until it has run, so that start-up shows the window without waiting
    // for work that must still come before the first command. Here: at once.
    virtual void afterFirstPaint(Form& form, std::function<void()> work);

    // Shows a message to the operator and waits until it has been read.
    virtual void notify(Notice kind, const QString& text) = 0;

    // Seen by tests; the program itself needs no record of them.
    virtual void formEvent(const Form&, FormEvent) {}

    // Stops every timer, closes every window without running its handlers and leaves the
    // event loop. Nothing the program does afterwards has any effect.
    void endProgram();
    bool ended() const { return ended_; }

    void add(Form* f) { forms_.push_back(f); }
    // Every window of the program, in the order they were made.
    const std::vector<Form*>& forms() const { return forms_; }
    void remove(Form* f);
    void add(Timer* t) { timers_.push_back(t); }
    void remove(Timer* t);

protected:
    virtual void leaveEventLoop() = 0;

private:
    bool ended_ = false;
    std::vector<Form*> forms_;
    std::vector<Timer*> timers_;
};

} // namespace bingo
