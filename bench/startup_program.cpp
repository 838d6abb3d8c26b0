// The real program, started as main() starts it, with an application object that reports
// the main window's first paint.

#include "app/application.h"
#include "first_paint.h"
#include "platform/look.h"

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    bench::FirstPaintApplication app(argc, argv, QStringLiteral("Frmbingo"));
    bingo::setUpApplication(app);
    return bingo::runProgram(app);
}
