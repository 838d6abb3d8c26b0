#include "settings/help_command.h"

#include "platform/common_dialog.h"

#include <QCoreApplication>

namespace bingo {

namespace {
constexpr int kHelpContents = 3;
}

void showHelpContents(CommonDialog& dialog)
{
    // Each language has a help file of its own beside the Japanese one.
    dialog.HelpFile = QCoreApplication::translate("help_command", "bingo.hlp");
    dialog.HelpCommand = kHelpContents;
    dialog.ShowHelp();
}

} // namespace bingo
