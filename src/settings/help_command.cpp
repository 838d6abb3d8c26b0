#include "settings/help_command.h"

#include "app/program.h"

namespace bingo {

namespace {
constexpr int kHelpContents = 3;
}

void showHelpContents(Program& p)
{
    CommonDialog& dialog = p.Frmbingo.CommonDialog1;
    dialog.HelpFile = QStringLiteral("bingo.hlp");
    dialog.HelpCommand = kHelpContents;
    dialog.ShowHelp();
}

} // namespace bingo
