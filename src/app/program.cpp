#include "app/program.h"

namespace bingo {

Program::Program(Services& services) : svc(services), Frmbingo(*this), frmowari(*this) {}

void Program::start()
{
    Frmbingo.Show();
}

void Program::unloadForShutdown()
{
}

} // namespace bingo
