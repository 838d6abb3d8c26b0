#pragma once

#include "platform/desktop_dialogs.h"
#include "platform/window_system.h"

#include <QString>

namespace bingo {

// The common dialog of the main window: the font dialog and the help request, set up through
// its properties and then shown.
class CommonDialog {
public:
    CommonDialog(const WindowSystem& windows, DesktopDialogs& dialogs) : windows_(windows), dialogs_(dialogs) {}

    int Flags = 0;
    QString FontName;
    bool FontBold = false;
    QString HelpFile;
    int HelpCommand = 0;

    // Shows the font dialog and waits for it. On a choice FontName and FontBold report it and
    // the result is true; a cancelled dialog changes nothing and gives false.
    bool ShowFont();
    void ShowHelp();

private:
    const WindowSystem& windows_;
    DesktopDialogs& dialogs_;
};

} // namespace bingo
