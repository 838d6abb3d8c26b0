#include "app/application.h"

#include "platform/desktop.h"
#include "platform/look.h"

#include <QApplication>

namespace bingo {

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

} // namespace bingo
