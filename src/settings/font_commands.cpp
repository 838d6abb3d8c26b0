#include "settings/font_commands.h"

#include "app/program.h"

namespace bingo {

namespace {

constexpr int kScreenFonts = 1;
constexpr int kPrinterFonts = 2;

template <class Targets>
void chooseFont(Program& p, int flags, Targets targets)
{
    CommonDialog& dialog = p.Frmbingo.CommonDialog1;
    dialog.Flags = flags;
    if (!dialog.ShowFont())
        return;
    for (Label* l : targets(p)) {
        l->setFontName(dialog.FontName);
        l->setFontBold(dialog.FontBold);
    }
}

} // namespace

std::vector<Label*> screenFontTargets(Program& p)
{
    FrmbingoControls& c = p.Frmbingo.ctl();
    std::vector<Label*> targets{c.Label1, c.lblkigou, c.lblkaisuu, c.lbl1mae, c.lbl2mae, c.lbl3mae};
    FrmdemeControls& board = p.frmdeme.ctl();
    targets.insert(targets.end(), board.Label1.begin(), board.Label1.end());
    targets.insert(targets.end(), board.Lbldeme.begin(), board.Lbldeme.end());
    return targets;
}

std::vector<Label*> printFontTargets(Program& p)
{
    FrmprintControls& sheet = p.frmprint.ctl();
    std::vector<Label*> targets{sheet.Label4};
    targets.insert(targets.end(), sheet.Lblmoji.begin(), sheet.Lblmoji.end());
    // Cell 0 is hidden and never printed: it keeps its font.
    targets.insert(targets.end(), sheet.Lblcard.begin() + 1, sheet.Lblcard.end());
    return targets;
}

void chooseScreenFont(Program& p)
{
    chooseFont(p, kScreenFonts, screenFontTargets);
}

void choosePrintFont(Program& p)
{
    chooseFont(p, kPrinterFonts, printFontTargets);
}

} // namespace bingo
