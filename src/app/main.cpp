#include "app/program.h"
#include "platform/desktop.h"
#include "platform/look.h"
#include "platform/qt_services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marlop-bingo"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Every window without an icon of its own shows the program's; the desktop file name
    // lets a Wayland session match the windows to the menu entry and its icon.
    QApplication::setWindowIcon(bingo::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("marlop-bingo"));
    bingo::applyLook(app);

    bingo::QtServices services;
    bingo::Program program(services);
    // A logout or a kill ends the program the way the operator's closing the main window does.
    bingo::EndSignals endSignals([&program] { program.Frmbingo.closeRequest(); });
    program.start();
    return services.ended() ? 0 : app.exec();
}
