#include "app/program.h"

namespace bingo {

Program::Program(Services& services)
    : svc(services), Frmbingo(*this), frmbig(*this), frmdeme(*this), frmowari(*this)
{
}

void Program::start()
{
    Frmbingo.Show();
}

void Program::unloadForShutdown()
{
    frmdeme.Unload();
    frmbig.Unload();
}

} // namespace bingo
