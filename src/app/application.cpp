#include "app/application.h"

#include "app/program.h"
#include "platform/desktop.h"
#include "platform/look.h"
#include "app/qt_services.h"

#include <QApplication>

namespace bingo {

int runProgram(QApplication& app, const std::function<void(Program&)>& started)
{
    QtServices services;
    Program program(services);
    // A logout, a kill or the desktop's request to quit ends the program the way the operator's
    // closing the main window does.
    EndSignals endSignals([&program] { program.Frmbingo.closeRequest(); });
    QuitRequests quitRequests([&program] { program.Frmbingo.closeRequest(); });
    program.start();
    if (started && !services.ended())
        started(program);
    return services.ended() ? 0 : app.exec();
}

} // namespace bingo
