#include "platform/common_dialog.h"

namespace bingo {

bool CommonDialog::ShowFont()
{
    const std::optional<QFont> chosen = svc_.chooseFont(Flags);
    if (!chosen || svc_.ended())
        return false;
    FontName = chosen->family();
    FontBold = chosen->bold();
    return true;
}

void CommonDialog::ShowHelp()
{
    svc_.showHelp(HelpFile, HelpCommand);
}

} // namespace bingo
