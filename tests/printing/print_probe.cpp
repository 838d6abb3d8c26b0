// Runs parts of the real program for a test that needs a process of its own:
//
//   print_probe start-and-print   starts the program as main() does and asks for a print run
//                                 of 3 sheets; prints each message to the operator and the
//                                 last serial
//   print_probe hold FOLDER       starts writing a file into FOLDER, says "ready" and waits
//                                 to be killed, as a program killed in the middle of a run
#include "app/program.h"
#include "app/application.h"
#include "platform/look.h"
#include "platform/pending_file.h"
#include "platform/qt_services.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

class ProbeServices : public bingo::QtServices {
public:
    void notify(bingo::Notice, const QString& text) override
    {
        std::printf("notice: %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    }
};

int startAndPrint(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);
    ProbeServices svc;
    bingo::Program prog(svc);
    prog.start();
    prog.frminsatu.ctl().Text1->setText(QStringLiteral("3"));
    prog.frminsatu.Command1_Click();
    std::printf("serial: %lld\n", static_cast<long long>(prog.frminsatu.insatumaime));
    return 0;
}

int hold(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    bingo::PendingFile file;
    if (!file.create(QString::fromLocal8Bit(argv[2])) || file.write(QByteArray(100 * 1024, 'x')) < 0)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "start-and-print") == 0)
        return startAndPrint(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0)
        return hold(argc, argv);
    std::fprintf(stderr, "usage: print_probe start-and-print | hold FOLDER\n");
    return 2;
}
