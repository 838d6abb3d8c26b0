// Prints, for each bare name given, where the data-folder lookup finds it from where this
// program lies (an empty line when it finds nothing); after "--modules", the module lookup
// instead; for a name after --helper, where the helper-program lookup finds it. Copied into an
// installed layout, it shows what the installed program finds.
#include "platform/datadir.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    bool modules = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--modules")) {
            modules = true;
            continue;
        }
        const bool helper = args[i] == QLatin1String("--helper") && i + 1 < args.size();
        const QString found = helper ? bingo::findHelperProgram(args[++i])
                                     : modules ? bingo::findModule(args[i]) : bingo::findDataFile(args[i]);
        std::printf("%s\n", found.toLocal8Bit().constData());
    }
    return 0;
}
