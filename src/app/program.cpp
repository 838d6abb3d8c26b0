#include "app/program.h"

#include "platform/language.h"
#include "platform/logging.h"
#include "platform/pending_file.h"
#include "platform/qt_printer.h"
#include "settings/font_commands.h"

#include <QFileInfo>
#include <QSettings>

namespace bingo {

Program::Program(Services& services)
    : svc(services),
      texts(programLanguage(readLanguageChoice(*settings.openSettings()))),
      game(random, [this] { return clocks.now(); }),
      m(game.record()),
      storage(services.dataFolder(), QDateTime::currentDateTime()),
      Frmbingo(windows, end, dialogs, messages, settings, sound, random, game, *this),
      frmcard(windows, game),
      frmprint(windows, m),
      frmbig(windows, m, Frmbingo, *this),
      frmsyo(windows, game, frmcard, frmkaad),
      frmdeme(windows, m),
      frmkaad(windows, game),
      frmowari(windows, end, m, Frmbingo),
      frminsatu(windows, clocks, messages, settings, printer, random, fonts, m, frmprint, storage, game.events()),
      eventCounts(game, storage),
      frmkaijou(windows, settings, game, Frmbingo, Frmbingo, *this, eventCounts, Frmbingo),
      frmyousi(windows, messages, settings, printer),
      frmzokkou(windows),
      frmrireki(windows, game),
      frmatari(windows, messages, game, storage),
      frmitiran(windows, messages, game, storage, frmatari),
      frmtaikai(windows, clocks, messages, storage, frminsatu, game.events()),
      frmjidou(windows),
      frmweb(windows, settings, phones, game, storage, frmkaijou),
      journal(windows, clocks, messages, game, storage, frmzokkou, frmsyo, frminsatu.insatumaime,
              {&frmcard, &frmkaad, &frmkaijou, &frmatari, &frmitiran}),
      roundRecord(windows, clocks, messages, game, storage),
      frmkai(windows, game),
      frmkiroku(windows, clocks, messages, [this] { return svc.documentsFolder(); }, storage, roundRecord)
{
    // The trace first, so that it tells each event before anything follows from it; the
    // windows that show the game next, the main window's own number before any; then the
    // sounds, the voice (a call's words after its chime), the journal and the record of
    // rounds; the list of calls reads each call's time, which the game keeps, and the windows
    // after it follow the game as well.
    game.follow(trace);
    game.follow(Frmbingo);
    game.follow(frmbig);
    game.follow(frmdeme);
    game.follow(frmcard);
    game.follow(frmkaad);
    game.follow(Frmbingo.sounds);
    game.follow(Frmbingo.voice);
    game.follow(journal);
    game.follow(roundRecord);
    game.follow(frmrireki);
    // The counts learn of new sheets before the display asks for them.
    game.follow(eventCounts);
    game.follow(frmkaijou);
    game.follow(frmatari);
    game.follow(frmitiran);
    game.follow(frmweb);
    game.follow(frmkiroku);
}

void Program::start()
{
    Frmbingo.Show();
    if (const Status check = fonts.checkFonts(); !check.ok()) {
        qCWarning(lcDesktop).noquote() << check.reason;
        messages.notify(Notice::Problem, check.reason);
    }
    svc.afterFirstPaint(Frmbingo, [this] {
        // Qt's own dialogs speak the program's language from here on. Before, only the notice
        // of missing fonts can open, and its one button reads "OK" in either.
        installTranslations(texts.language());
        settlePrintRuns();
        restoreFonts(settings, messages, mainWindowFontTargets(), frmdeme, frmprint);
        if (frmkaijou.openAtEnd())
            frmkaijou.Show();
        journal.startUp();
        frmweb.startUp();
        // The round the journal brought back, or the next one, takes its number in the event.
        if (!svc.ended())
            roundRecord.startUp();
        // The windows that came back with a game opened after the main window, which takes
        // the keys again: the operator's Enter calls the next number.
        Frmbingo.Show();
    });
}

void Program::loadWindows()
{
    frmcard.Load();
    frmprint.Load();
    frmbig.Load();
    frmsyo.Load();
}

void Program::prepareGame()
{
    frmdeme.prepare();
    frmcard.Load();
}

void Program::closeCardDialogs()
{
    frmsyo.Hide();
    frmkaad.putAway();
}

void Program::unloadForShutdown()
{
    frmdeme.Unload();
    frmcard.Unload();
    frmbig.Unload();
    frmprint.Unload();
    frmkaad.Unload();
    frmkaijou.unloadAtEnd();
}

void Program::showBoard()
{
    frmdeme.fillAndShow();
}

void Program::showBigNumber()
{
    frmbig.Show();
}

void Program::showVenue()
{
    frmkaijou.Show();
}

void Program::showPhonePage()
{
    frmweb.Show();
}

bool Program::venueShowsReach()
{
    return frmkaijou.showsReach();
}

void Program::setVenueShowsReach(bool on)
{
    frmkaijou.setShowsReach(on);
}

void Program::showCalls()
{
    frmrireki.fillAndShow();
}

void Program::askToEnd()
{
    frmowari.ShowModal();
}

void Program::showCardSettings()
{
    frmsyo.Show();
}

void Program::makeSmallCards()
{
    frmsyo.makeSmallCards();
}

void Program::makeBigCard()
{
    frmcard.generate();
}

void Program::makeBothCards()
{
    frmsyo.makeBothCards();
}

void Program::chooseScreenFont(CommonDialog& dialog, std::vector<Label*> mainWindowLabels)
{
    if (bingo::chooseScreenFont(dialog, mainWindowLabels, frmdeme))
        keepFont(settings, FontUse::Screen, dialog.FontName, dialog.FontBold);
}

void Program::choosePrintFont(CommonDialog& dialog)
{
    if (bingo::choosePrintFont(dialog, frmprint))
        keepFont(settings, FontUse::Print, dialog.FontName, dialog.FontBold);
}

std::vector<Label*> Program::mainWindowFontTargets()
{
    FrmbingoControls& c = Frmbingo.ctl();
    return {c.Label1, c.lblkigou, c.lblkaisuu, c.lbl1mae, c.lbl2mae, c.lbl3mae};
}

void Program::showPrintSettings()
{
    frminsatu.ShowModal();
}

void Program::showPaper()
{
    frmyousi.ShowModal();
}

void Program::askNewEvent()
{
    frmtaikai.ShowModal();
}

void Program::showPreview()
{
    frmprint.Show();
}

void Program::hidePreview()
{
    frmprint.Hide();
}

void Program::showClaimCheck()
{
    frmatari.Show();
}

void Program::showWinners()
{
    frmitiran.Show();
}

std::optional<int> Program::askAutoDrawSeconds(int seconds)
{
    return frmjidou.ask(seconds);
}

void Program::showCountdown(std::optional<int> seconds)
{
    frmkaijou.showCountdown(seconds);
}

bool Program::checkingClaim()
{
    return frmatari.showsSheet();
}

void Program::settlePrintRuns()
{
    // The print runs that a killed program left pending are settled while the temporary
    // files tell what became of them; only then do the abandoned files go.
    const StorageStatus settled = storage.ledger().settle([](const QString& file) {
        if (isAbandonedFile(file))
            return Ledger::Temporary::Abandoned;
        return QFileInfo::exists(file) ? Ledger::Temporary::InUse : Ledger::Temporary::Gone;
    });
    if (!settled.ok())
        qWarning("%s", qPrintable(settled.reason));
    removeAbandonedFiles(documentsFolder());
}

void Program::showRoundSettings()
{
    frmkai.ShowModal();
}

void Program::showRecord()
{
    frmkiroku.Show();
}

void Program::claimRequest(const QString& typed)
{
    frmatari.typeSerial(typed);
}

} // namespace bingo
