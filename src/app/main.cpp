#include "app/program.h"
#include "platform/look.h"
#include "platform/qt_services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("marlop-bingo"));
    QApplication::setQuitOnLastWindowClosed(false);
    bingo::applyLook(app);

    bingo::QtServices services;
    bingo::Program program(services);
    program.start();
    return services.ended() ? 0 : app.exec();
}
