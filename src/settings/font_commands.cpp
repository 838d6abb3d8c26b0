#include "settings/font_commands.h"

#include "displays/frmdeme.h"
#include "platform/common_dialog.h"
#include "printing/frmprint.h"

namespace bingo {

namespace {

constexpr int kScreenFonts = 1;
constexpr int kPrinterFonts = 2;

template <class Targets>
void chooseFont(CommonDialog& dialog, int flags, Targets targets)
{
    dialog.Flags = flags;
    if (!dialog.ShowFont())
        return;
    for (Label* l : targets()) {
        l->setFontName(dialog.FontName);
        l->setFontBold(dialog.FontBold);
    }
}

} // namespace

std::vector<Label*> screenFontTargets(std::vector<Label*> mainWindow, frmdeme& board)
{
    std::vector<Label*> targets = std::move(mainWindow);
    FrmdemeControls& cells = board.ctl();
    targets.insert(targets.end(), cells.Label1.begin(), cells.Label1.end());
    targets.insert(targets.end(), cells.Lbldeme.begin(), cells.Lbldeme.end());
    return targets;
}

std::vector<Label*> printFontTargets(frmprint& sheet)
{
    FrmprintControls& c = sheet.ctl();
    std::vector<Label*> targets{c.Label4};
    targets.insert(targets.end(), c.Lblmoji.begin(), c.Lblmoji.end());
    // Cell 0 is hidden and never printed: it keeps its font.
    targets.insert(targets.end(), c.Lblcard.begin() + 1, c.Lblcard.end());
    return targets;
}

void chooseScreenFont(CommonDialog& dialog, const std::vector<Label*>& mainWindow, frmdeme& board)
{
    chooseFont(dialog, kScreenFonts, [&] { return screenFontTargets(mainWindow, board); });
}

void choosePrintFont(CommonDialog& dialog, frmprint& sheet)
{
    chooseFont(dialog, kPrinterFonts, [&] { return printFontTargets(sheet); });
}

} // namespace bingo
