/*
 * Hands the properties to the desktop's dialogs and copies a chosen font back into them.
 */
#include "platform/common_dialog.h"

namespace bingo {

bool CommonDialog::ShowFont()
{
    const std::optional<QFont> chosen = dialogs_.chooseFont(Flags);
    // Asked only after the dialog returns: once the windows have ended, even a made choice counts
    // as cancelled.
    if (!chosen || windows_.ended())
        return false;
    FontName = chosen->family();
    FontBold = chosen->bold();
    return true;
}

void CommonDialog::ShowHelp()
{
    dialogs_.showHelp(HelpFile, HelpCommand);
}

} // namespace bingo
