#include "app/program.h"

namespace bingo {

Program::Program(Services& services)
    : svc(services),
      Frmbingo(*this),
      frmcard(*this),
      frmprint(*this),
      frmbig(*this),
      frmsyo(*this),
      frmdeme(*this),
      frmkaad(*this),
      frmowari(*this),
      frminsatu(*this)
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

void Program::unloadForShutdown()
{
    frmdeme.Unload();
    frmcard.Unload();
    frmbig.Unload();
    frmprint.Unload();
    frmkaad.Unload();
}

} // namespace bingo
