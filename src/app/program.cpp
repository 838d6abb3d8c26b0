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
                .frmatari = frmatari,
                .frmitiran = frmitiran}),
      frmcard(services, m),
      frmprint(services, m),
      frmbig(services, Frmbingo),
      frmsyo(services, m, frmcard, frmkaad),
      frmdeme(services, m),
      frmkaad(services, m),
      frmowari(services, m, Frmbingo),
      frminsatu(services, m, frmprint, storage),
      frmatari(services, m, storage),
      frmitiran(services, m, storage)
{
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
}

} // namespace bingo
