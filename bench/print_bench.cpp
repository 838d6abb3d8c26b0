// 999 sheets to PDF through the print run, against the floor: the same finished sheet put on
// 999 pages of a PDF by the printer alone, without the run's numbering, free cells, serials
// and progress. Prints milliseconds and bytes per page and the ratio of the two.

#include "app/program.h"
#include "report.h"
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
#include <vector>

namespace {

constexpr int kSheets = 999;

// The real services, except that what the operator would be told is kept instead of shown.
class BenchServices : public bingo::QtServices {
public:
    void notify(bingo::Notice, const QString& text) override { told = text; }
    QString told;
};

// Milliseconds and bytes per page of each round.
struct Figures {
    std::vector<double> ms;
    std::vector<double> bytes;
};

int rounds()
{
    return bench::quick() ? 2 : 5;
}

Figures floorRun(bingo::Program& prog)
{
    bingo::QtPrinter printer;
    Figures figures;
    for (int round = 0; round < rounds(); ++round) {
        QElapsedTimer t;
        t.start();
        auto begun = printer.begin();
        if (!begun.ok())
            qFatal("floor: %s", qPrintable(begun.status.reason));
        const auto job = std::move(begun.value);
        QWidget& sheet = prog.frmprint.inside();
        for (int i = 0; i < kSheets; ++i)
            job->addPage(sheet);
        job->finish();
        figures.ms.push_back(double(t.nsecsElapsed()) / 1e6 / kSheets);
        figures.bytes.push_back(double(QFileInfo(job->outputFile()).size()) / kSheets);
        QFile::remove(job->outputFile());
    }
    return figures;
}

Figures printRun(bingo::Program& prog, BenchServices& svc)
{
    Figures figures;
    for (int round = 0; round < rounds(); ++round) {
        prog.frminsatu.ctl().Text1->setText(QString::number(kSheets));
        QElapsedTimer t;
        t.start();
        prog.frminsatu.Command1_Click();
        figures.ms.push_back(double(t.nsecsElapsed()) / 1e6 / kSheets);
        const QString file = svc.told.section(QLatin1Char('\n'), -1);
        figures.bytes.push_back(double(QFileInfo(file).size()) / kSheets);
        QFile::remove(file);
    }
    return figures;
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
    const bench::Summary runMs = bench::summarise(run.ms);
    const bench::Summary floorMs = bench::summarise(floor.ms);
    const bench::Summary runKb = bench::summarise([&] {
        std::vector<double> kb;
        for (double b : run.bytes)
            kb.push_back(b / 1024);
        return kb;
    }());
    const bench::Summary floorKb = bench::summarise([&] {
        std::vector<double> kb;
        for (double b : floor.bytes)
            kb.push_back(b / 1024);
        return kb;
    }());
    const double timeRatio = runMs.median / floorMs.median;
    const double sizeRatio = runKb.median / floorKb.median;
    bench::row("print run, time a page (999 sheets to PDF)", bench::medianRange(runMs, "%.3f", "ms"),
               bench::medianRange(floorMs, "%.3f", "ms"), bench::format("%.2f×", timeRatio), "≤ 1.2×, ≤ 2 ms",
               bench::yesNo(timeRatio <= 1.2 && runMs.median <= 2));
    bench::row("print run, size a page", bench::medianRange(runKb, "%.2f", "KB"),
               bench::medianRange(floorKb, "%.2f", "KB"), bench::format("%.2f×", sizeRatio), "≤ 4 KB",
               bench::yesNo(runKb.median <= 4));
    return 0;
}
