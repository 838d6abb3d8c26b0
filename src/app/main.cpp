#include "app/application.h"
#include "platform/look.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);
    return bingo::runProgram(app);
}
