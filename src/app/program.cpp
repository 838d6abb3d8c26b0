#include "app/program.h"

namespace bingo {

Program::Program(Services& services)
    : svc(services), Frmbingo(*this), frmowari(*this), frmprint(*this), frminsatu(*this)
{
}

void Program::start()
{
    Frmbingo.Show();
}

void Program::unloadForShutdown()
{
    frmprint.Unload();
}

} // namespace bingo
