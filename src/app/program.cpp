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
                .frminsatu = frminsatu}),
      frmcard(services, m),
      frmprint(services, m),
      frmbig(services, Frmbingo),
      frmsyo(services, m, frmcard, frmkaad),
      frmdeme(services, m),
      frmkaad(services, m),
      frmowari(services, m, Frmbingo),
      frminsatu(services, m, frmprint)
{
}

void Program::start()
{
    Frmbingo.Show();
    if (const QString problem = svc.fontProblem(); !problem.isEmpty()) {
        qWarning("%s", qPrintable(problem));
        svc.notify(Notice::Problem, problem);
    }
}

} // namespace bingo
