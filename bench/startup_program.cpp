// The real program, started as main() starts it, with an application object that reports
// the main window's first paint.

#include "app/application.h"
#include "app/program.h"
#include "first_paint.h"
#include "platform/desktop.h"
#include "platform/look.h"
#include "platform/qt_services.h"

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    bench::FirstPaintApplication app(argc, argv, QStringLiteral("Frmbingo"));
    bingo::setUpApplication(app);

    bingo::QtServices services;
    bingo::Program program(services);
    bingo::EndSignals endSignals([&program] { program.Frmbingo.closeRequest(); });
    program.start();
    return services.ended() ? 0 : app.exec();
}
