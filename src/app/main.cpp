#include "app/application.h"
#include "app/program.h"
#include "platform/desktop.h"
#include "platform/look.h"
#include "platform/qt_services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);

    bingo::QtServices services;
    bingo::Program program(services);
    // A logout or a kill ends the program the way the operator's closing the main window does.
    bingo::EndSignals endSignals([&program] { program.Frmbingo.closeRequest(); });
    program.start();
    return services.ended() ? 0 : app.exec();
}
