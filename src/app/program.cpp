#include "app/program.h"

namespace bingo {

Program::Program(Services& services)
    : svc(services),
      storage(services.dataFolder(), QDateTime::currentDateTime()),
      Frmbingo(services, m,
               {.frmcard = frmcard,
                .frmprint = frmprint,
                .frmbig = frmbig,
                .frmsyo = frmsyo,
                .frmdeme = frmdeme,
                .frmkaad = frmkaad,
                .frmowari = frmowari,
                .frminsatu = frminsatu,
                .frmkaijou = frmkaijou,
                .frmyousi = frmyousi,
                .frmrireki = frmrireki,
                .frmatari = frmatari,
                .frmitiran = frmitiran,
                .frmtaikai = frmtaikai,
                .journal = journal}),
      frmcard(services, m, Frmbingo.events),
      frmprint(services, m),
      frmbig(services, Frmbingo),
      frmsyo(services, m, frmcard, frmkaad, Frmbingo.events),
      frmdeme(services, m),
      frmkaad(services, m),
      frmowari(services, m, Frmbingo),
      frminsatu(services, m, frmprint, storage, Frmbingo.events),
      frmkaijou(services, m, Frmbingo),
      frmyousi(services),
      frmzokkou(services),
      journal(services, m, storage,
              {.Frmbingo = Frmbingo,
               .frmcard = frmcard,
               .frmkaad = frmkaad,
               .frmbig = frmbig,
               .frmdeme = frmdeme,
               .frmsyo = frmsyo,
               .frminsatu = frminsatu,
               .frmzokkou = frmzokkou}),
      frmrireki(services, journal),
      frmatari(services, m, storage),
      frmitiran(services, m, storage),
      frmtaikai(services, storage, frminsatu, Frmbingo.events)
{
    // The list of calls reads each call's time from the journal, so it follows after it.
    Frmbingo.follow(journal);
    Frmbingo.follow(frmrireki);
    Frmbingo.follow(frmkaijou);
    Frmbingo.follow(frmatari);
    Frmbingo.follow(frmitiran);
}

void Program::start()
{
    Frmbingo.Show();
    if (const Status fonts = svc.checkFonts(); !fonts.ok()) {
        qWarning("%s", qPrintable(fonts.reason));
        svc.notify(Notice::Problem, fonts.reason);
    }
    svc.afterFirstPaint(Frmbingo, [this] { journal.startUp(); });
}

} // namespace bingo
