// The program, asked for its help as soon as it has started. It prints "asked" once the
// request has gone out, and runs on until it is asked to end. Copied beside an installed
// program, it finds the installed help file and help viewer.
#include "app/application.h"
#include "app/program.h"
#include "platform/look.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);
    return bingo::runProgram(app, [](bingo::Program& program) {
        program.Frmbingo.mnuhelp_Click();
        std::printf("asked\n");
        std::fflush(stdout);
    });
}
