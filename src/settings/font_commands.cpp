/*
 * Applies a font face and boldness to groups of labels and keeps them between runs. Choosing and
 * restoring share the same two target lists and setFont(), so a restored font reaches the labels
 * that the dialog's choice did. Choosing changes just the labels; storing the face takes a
 * separate call to keepFont().
 */
#include "settings/font_commands.h"

#include "displays/frmdeme.h"
#include "platform/common_dialog.h"
#include "platform/messages.h"
#include "platform/settings_store.h"
#include "printing/frmprint.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QSettings>

namespace bingo {

namespace {

constexpr int kScreenFonts = 1;
constexpr int kPrinterFonts = 2;

void setFont(const std::vector<Label*>& targets, const QString& face, bool bold)
{
    for (Label* l : targets) {
        l->setFontName(face);
        l->setFontBold(bold);
    }
}

// Takes a function instead of a finished list, so that the labels are gathered after the dialog is
// confirmed. A cancelled screen font dialog therefore does not load the board.
template <class Targets>
bool chooseFont(CommonDialog& dialog, int flags, Targets targets)
{
    dialog.Flags = flags;
    if (!dialog.ShowFont())
        return false;
    setFont(targets(), dialog.FontName, dialog.FontBold);
    return true;
}

// Saving, restoring and forgetting all go through these keys; a changed key would leave a font
// stored earlier unfound.
QString faceKey(FontUse use)
{
    return use == FontUse::Screen ? QStringLiteral("fonts/screen/face") : QStringLiteral("fonts/print/face");
}

QString boldKey(FontUse use)
{
    return use == FontUse::Screen ? QStringLiteral("fonts/screen/bold") : QStringLiteral("fonts/print/bold");
}

} // namespace

std::vector<Label*> screenFontTargets(std::vector<Label*> mainWindow, frmdeme& board)
{
    // The parameter is the function's own copy, so moving from it leaves the caller's list intact.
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

bool chooseScreenFont(CommonDialog& dialog, const std::vector<Label*>& mainWindow, frmdeme& board)
{
    return chooseFont(dialog, kScreenFonts, [&] { return screenFontTargets(mainWindow, board); });
}

bool choosePrintFont(CommonDialog& dialog, frmprint& sheet)
{
    return chooseFont(dialog, kPrinterFonts, [&] { return printFontTargets(sheet); });
}

void keepFont(SettingsStore& store, FontUse use, const QString& face, bool bold)
{
    const std::unique_ptr<QSettings> settings = store.openSettings();
    settings->setValue(faceKey(use), face);
    settings->setValue(boldKey(use), bold);
    settings->sync();
}

void restoreFonts(SettingsStore& store, Messages& messages, const std::vector<Label*>& mainWindow, frmdeme& board,
                  frmprint& sheet)
{
    const std::unique_ptr<QSettings> settings = store.openSettings();
    for (FontUse use : {FontUse::Screen, FontUse::Print}) {
        const QString face = settings->value(faceKey(use)).toString();
        // A key that was never stored reads as an empty string, so the labels keep the faces they
        // have.
        if (face.isEmpty())
            continue;
        // Tested first because Qt would quietly draw a missing family in a substitute face.
        if (!QFontDatabase::hasFamily(face)) {
            // Both keys go, so no boldness is left without its face, and they are synced before
            // the message is shown.
            settings->remove(faceKey(use));
            settings->remove(boldKey(use));
            settings->sync();
            messages.notify(Notice::Information,
                            use == FontUse::Screen
                                ? QCoreApplication::translate("font_commands", "画面フォントに選んだ「%1」が見つからないため、もとのフォントで表示します。").arg(face)
                                : QCoreApplication::translate("font_commands", "印刷フォントに選んだ「%1」が見つからないため、もとのフォントで印刷します。").arg(face));
            // A missing screen face does not keep the print face from being restored.
            continue;
        }
        // A face stored without a boldness counts as not bold.
        const bool bold = settings->value(boldKey(use), false).toBool();
        setFont(use == FontUse::Screen ? screenFontTargets(mainWindow, board) : printFontTargets(sheet), face, bold);
    }
}

} // namespace bingo
