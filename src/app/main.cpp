#include "app/application.h"
#include "platform/desktop.h"
#include "platform/look.h"
#include "platform/qt_sound.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    std::optional<QApplication> app;
    bingo::openDesktopSession([&] { app.emplace(argc, argv); });
    bingo::setUpApplication(*app);
    const int status = bingo::runProgram(*app);
    // Qt Multimedia's exit handlers would wait for a sound thread that the audio server holds
    // up, as long as the server's time-out. Everything of the program's own is closed by now.
    if (bingo::soundThreadHeldUp()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
