#pragma once

#include "core/random.h"
#include "platform/clocks.h"
#include "platform/desktop_dialogs.h"
#include "platform/font_check.h"
#include "platform/messages.h"
#include "platform/phone_page.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "platform/timer.h"
#include "platform/window_system.h"

#include <QString>

#include <functional>

namespace bingo {

// Everything the program needs of the world outside it, each role as the windows are given
// it: the window system and the program's end, the clocks, the font and help dialogs, the
// font check, messages to the operator, the settings kept between runs, the random source,
// the printer, the sounds and the players' page; and, for the program alone, the folder of its records and the
// wait for the first paint. The program gets the real ones; tests get recording, scripted
// ones.
class Services : public WindowSystem,
                 public ProgramEnd,
                 public Clocks,
                 public DesktopDialogs,
                 public FontCheck,
                 public Messages,
                 public SettingsStore {
public:
    virtual RandomSource& random() = 0;
    virtual Printer& printer() = 0;
    virtual SoundOutput& sound() = 0;
    // The players' page, served on the local network while the operator has it on.
    virtual PhonePage& phonePage() = 0;

    // The folder of the program's own records (its database): the desktop's place for an
    // application's data, ~/.local/share/marlop-bingo; a temporary folder in tests.
    virtual QString dataFolder() = 0;

    // Where the files the operator saves go (the record of an evening): the user's documents
    // folder; a temporary folder in tests, so that a test never writes into a home.
    virtual QString documentsFolder() = 0;

    // Runs work once the window's first paint is on screen, and holds back the operator's
    // clicks and keys until it has run, so that start-up shows the window without waiting
    // for work that must still come before the first command. Here: at once.
    virtual void afterFirstPaint(Form& form, std::function<void()> work);

    void endProgram() final;
    using WindowSystem::forms;

protected:
    virtual void leaveEventLoop() = 0;
};

} // namespace bingo
