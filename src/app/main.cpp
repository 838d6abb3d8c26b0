#include "app/application.h"
#include "platform/desktop.h"
#include "platform/look.h"

#include <QApplication>

#include <optional>

int main(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    std::optional<QApplication> app;
    bingo::openDesktopSession([&] { app.emplace(argc, argv); });
    bingo::setUpApplication(*app);
    return bingo::runProgram(*app);
}
