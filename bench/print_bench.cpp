// 999 sheets to PDF through the print run, against the floor: the same finished sheet put on
// 999 pages of a PDF by the printer alone, without the run's numbering, free cells, serials
// and progress. Prints milliseconds and bytes per page and the ratio of the two.

#include "app/program.h"
#include "platform/look.h"
#include "platform/qt_printer.h"
#include "platform/qt_services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSheets = 999;
constexpr int kRounds = 3;

// The real services, except that what the operator would be told is kept instead of shown.
class BenchServices : public bingo::QtServices {
public:
    void notify(bingo::Notice, const QString& text) override { told = text; }
    QString told;
};

struct Figures {
    double ms = 1e300;
    qint64 bytes = 0;
};

Figures floorRun(bingo::Program& prog)
{
    bingo::QtPrinter printer;
    Figures best;
    for (int round = 0; round < kRounds; ++round) {
        QString failure;
        QElapsedTimer t;
        t.start();
        auto job = printer.begin(failure);
        if (!job)
            qFatal("floor: %s", qPrintable(failure));
        QWidget& sheet = prog.frmprint.inside();
        for (int i = 0; i < kSheets; ++i)
            job->addPage(sheet);
        job->finish();
        best.ms = std::min(best.ms, double(t.nsecsElapsed()) / 1e6);
        best.bytes = QFileInfo(job->outputFile()).size();
        QFile::remove(job->outputFile());
    }
    return best;
}

Figures printRun(bingo::Program& prog, BenchServices& svc)
{
    Figures best;
    for (int round = 0; round < kRounds; ++round) {
        prog.frminsatu.ctl().Text1->setText(QString::number(kSheets));
        QElapsedTimer t;
        t.start();
        prog.frminsatu.Command1_Click();
        best.ms = std::min(best.ms, double(t.nsecsElapsed()) / 1e6);
        const QString file = svc.told.section(QLatin1Char('\n'), -1);
        best.bytes = QFileInfo(file).size();
        QFile::remove(file);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen, without a printer, into a documents folder of its own.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    qputenv("CUPS_SERVER", QFile::encodeName(home.filePath("no-cups.sock")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::applyLook(app);

    BenchServices svc;
    bingo::Program prog(svc);
    prog.frmprint.Load();
    // A finished sheet for the floor: the one that a run of one sheet leaves.
    prog.frminsatu.ctl().Text1->setText(QStringLiteral("1"));
    prog.frminsatu.Command1_Click();
    QFile::remove(svc.told.section(QLatin1Char('\n'), -1));

    const Figures floor = floorRun(prog);
    const Figures run = printRun(prog, svc);
    auto perPage = [](const Figures& f) { return f.ms / kSheets; };
    auto kbPerPage = [](const Figures& f) { return double(f.bytes) / kSheets / 1024.0; };
    std::printf("print %d sheets to PDF (best of %d)\n", kSheets, kRounds);
    std::printf("  floor     %8.1f ms  %6.3f ms/page  %8lld bytes  %5.2f KB/page\n", floor.ms, perPage(floor),
                static_cast<long long>(floor.bytes), kbPerPage(floor));
    std::printf("  print run %8.1f ms  %6.3f ms/page  %8lld bytes  %5.2f KB/page\n", run.ms, perPage(run),
                static_cast<long long>(run.bytes), kbPerPage(run));
    std::printf("  ratio     %5.2fx time  %5.2fx bytes   (goals: <= 2 ms and <= 4 KB a page, <= 1.2x the floor)\n",
                run.ms / floor.ms, double(run.bytes) / double(floor.bytes));
    return 0;
}
