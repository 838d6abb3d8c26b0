// Handles the end signals as the program does, with its event loop running or stuck:
//   end_signals_probe running|stuck GRACE_MS
// It prints "ready" once it handles them; a request to end that the event loop acts on ends
// it with exit code 0.
#include "platform/desktop.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bingo::EndSignals endSignals([] { QCoreApplication::exit(0); }, args.value(2).toInt());
    std::printf("ready\n");
    std::fflush(stdout);
    if (args.value(1) == QLatin1String("stuck"))
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    return app.exec();
}
