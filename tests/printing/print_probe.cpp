// Runs parts of the real program for a test that needs a process of its own:
//
//   print_probe start-and-print   starts the program as main() does and asks for a print run
//                                 of 3 sheets; prints each message to the operator and the
//                                 last serial
//   print_probe hold FOLDER       starts writing a file into FOLDER, says "ready" and waits
//                                 to be killed, as a program killed in the middle of a run
//   print_probe print-and-hold AT starts the program and prints 3 sheets into a PDF file; at
//                                 the moment AT names it says "holding" and waits to be
//                                 killed: "naming" just before the file gets its name,
//                                 "named" right after
//   print_probe start             starts the program, lets it do what it does after its first
//                                 paint, and ends
#include "app/program.h"
#include "app/application.h"
#include "platform/look.h"
#include "platform/pending_file.h"
#include "platform/qt_printer.h"
#include "app/qt_services.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

[[noreturn]] void hang()
{
    for (;;)
        ::pause();
}

class ProbeServices : public bingo::QtServices {
public:
    void notify(bingo::Notice, const QString& text) override
    {
        std::printf("notice: %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    }
};

// The disk, which holds the program still at one moment of naming a file: just before the
// file gets its name, or at the flush of its folder right after.
class HoldingDisk : public bingo::DiskCalls {
public:
    explicit HoldingDisk(bool beforeTheName) : beforeTheName_(beforeTheName) {}
    int rename(const char* from, const char* to) override
    {
        if (beforeTheName_)
            holdForEver();
        return DiskCalls::rename(from, to);
    }
    int sync(int fd) override
    {
        // The first flush is the file's own, the second its folder's, once it has its name.
        if (++syncs_ == 2 && !beforeTheName_)
            holdForEver();
        return DiskCalls::sync(fd);
    }

private:
    [[noreturn]] static void holdForEver()
    {
        say("holding");
        hang();
    }
    bool beforeTheName_;
    int syncs_ = 0;
};

class HoldingServices : public ProbeServices {
public:
    explicit HoldingServices(bool beforeTheName) : disk_(beforeTheName) {}
    bingo::Printer& printer() override { return printer_; }

private:
    HoldingDisk disk_;
    bingo::QtPrinter printer_{disk_};
};

int printAndHold(int argc, char* argv[], bool beforeTheName)
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);
    HoldingServices svc(beforeTheName);
    bingo::Program prog(svc);
    prog.start();
    prog.frminsatu.ctl().Text1->setText(QStringLiteral("3"));
    prog.frminsatu.Command1_Click();
    say("not held");
    return 1;
}

class StartingServices : public ProbeServices {
public:
    void afterFirstPaint(bingo::Form& form, std::function<void()> work) override
    {
        QtServices::afterFirstPaint(form, [work = std::move(work)] {
            work();
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        });
    }
};

int start(int argc, char* argv[])
{
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);
    StartingServices svc;
    bingo::Program prog(svc);
    prog.start();
    return app.exec();
}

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
    say("ready");
    hang();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "start-and-print") == 0)
        return startAndPrint(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0)
        return hold(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "print-and-hold") == 0
        && (std::strcmp(argv[2], "naming") == 0 || std::strcmp(argv[2], "named") == 0))
        return printAndHold(argc, argv, std::strcmp(argv[2], "naming") == 0);
    if (argc == 2 && std::strcmp(argv[1], "start") == 0)
        return start(argc, argv);
    std::fprintf(stderr, "usage: print_probe start-and-print | hold FOLDER | print-and-hold naming|named | start\n");
    return 2;
}
