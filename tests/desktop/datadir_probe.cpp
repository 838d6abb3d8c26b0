// Prints, for each bare name given, where the data-folder lookup finds it from where this
// program lies (an empty line when it finds nothing). Copied into an installed layout, it
// shows what the installed program finds.
#include "platform/datadir.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    for (const QString& name : QCoreApplication::arguments().mid(1))
        std::printf("%s\n", bingo::findDataFile(name).toLocal8Bit().constData());
    return 0;
}
