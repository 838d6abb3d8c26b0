// Prints, for each bare name given, where the data-folder lookup finds it from where this
// program lies (an empty line when it finds nothing); after "--modules", the module lookup
// instead. Copied into an installed layout, it shows what the installed program finds.
#include "platform/datadir.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bool modules = false;
    for (const QString& name : QCoreApplication::arguments().mid(1)) {
        if (name == QLatin1String("--modules")) {
            modules = true;
            continue;
        }
        const QString found = modules ? bingo::findModule(name) : bingo::findDataFile(name);
        std::printf("%s\n", found.toLocal8Bit().constData());
    }
    return 0;
}
