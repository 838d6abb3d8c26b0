#include "settings/help_command.h"

#include "platform/common_dialog.h"

namespace bingo {

namespace {
constexpr int kHelpContents = 3;
}

void showHelpContents(CommonDialog& dialog)
{
    dialog.HelpFile = QStringLiteral("bingo.hlp");
    dialog.HelpCommand = kHelpContents;
    dialog.ShowHelp();
}

} // namespace bingo
