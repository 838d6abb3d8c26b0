// 999 sheets to PDF through the print run, against the floor: the same finished sheet put on
// 999 pages of a PDF by the printer alone, without the run's numbering, free cells, serials,
// progress and ledger. Prints milliseconds and bytes per page and the ratio of the two. Then
// the same run with the ledger against a program whose ledger cannot be opened, which prints
// without recording: the cost of recording every sheet, end to end. Then 999 cards four a
// page, each card's time against a card's time one a page, and a page's size. Then a run on
// a spooler that takes the connection and never answers: how long until the operator is
// told, and the longest the event loop stood still meanwhile.

#include "app/program.h"
#include "core/paper.h"
#include "report.h"
#include "platform/look.h"
#include "platform/qt_printer.h"
#include "app/qt_services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSheets = 999;

// The real services, except that what the operator would be told is kept instead of shown,
// the settings are a file of the benchmark's own, and the records may be kept in a folder of
// the benchmark's choice.
class BenchServices : public bingo::QtServices {
public:
    void notify(bingo::Notice, const QString& text) override { told = text; }
    std::unique_ptr<QSettings> openSettings() override
    {
        return std::make_unique<QSettings>(settings_.filePath(QStringLiteral("marlop-bingo.conf")), QSettings::IniFormat);
    }
    QString dataFolder() override { return folder.isEmpty() ? QtServices::dataFolder() : folder; }
    QString told;
    QString folder;

private:
    QTemporaryDir settings_;
};

// Milliseconds and bytes per page of each round.
struct Figures {
    std::vector<double> ms;
    std::vector<double> bytes;
};

int rounds()
{
    return bench::quick() ? 3 : 7;
}

// The floor's pages of one round into figures.
void floorOnce(bingo::Program& prog, Figures& figures)
{
    bingo::QtPrinter printer;
    QElapsedTimer t;
    t.start();
    auto begun = printer.begin();
    if (!begun.ok())
        qFatal("floor: %s", qPrintable(begun.status.reason));
    const auto job = std::move(begun.value);
    QWidget& sheet = prog.frmprint.inside();
    for (int i = 0; i < kSheets; ++i)
        job->addPage(sheet);
    job->finish({});
    figures.ms.push_back(double(t.nsecsElapsed()) / 1e6 / kSheets);
    figures.bytes.push_back(double(QFileInfo(job->outputFile()).size()) / kSheets);
    QFile::remove(job->outputFile());
}

// One run of 999 cards: milliseconds a card and bytes a page, into figures.
void printOnce(bingo::Program& prog, BenchServices& svc, int perPage, Figures& figures)
{
    prog.frminsatu.ctl().Text1->setText(QString::number(kSheets));
    QElapsedTimer t;
    t.start();
    prog.frminsatu.Command1_Click();
    figures.ms.push_back(double(t.nsecsElapsed()) / 1e6 / kSheets);
    const QString file = svc.told.section(QLatin1Char('\n'), -1);
    figures.bytes.push_back(double(QFileInfo(file).size()) / ((kSheets + perPage - 1) / perPage));
    QFile::remove(file);
}

// The first run of a program opens its ledger; the runs measured come after it.
void warmUp(bingo::Program& prog, BenchServices& svc)
{
    prog.frmprint.Load();
    prog.frminsatu.ctl().Text1->setText(QStringLiteral("1"));
    prog.frminsatu.Command1_Click();
    QFile::remove(svc.told.section(QLatin1Char('\n'), -1));
}

// Four a page on A4 into a PDF file, or nothing chosen.
void choose(BenchServices& svc, int perPage)
{
    const std::unique_ptr<QSettings> settings = svc.openSettings();
    if (perPage == 1) {
        settings->remove(QStringLiteral("paper"));
        return;
    }
    const QString a4 = QStringLiteral("iso_a4_210x297mm");
    bingo::writePaperChoice(*settings,
                            {.printer = {}, .paper = {a4, bingo::paperSizeOf(a4), {}}, .perPage = perPage, .inkSaving = false});
}

// A spooler that takes every connection and never says a word.
class SilentSpooler {
public:
    explicit SilentSpooler(const QByteArray& path)
    {
        ::unlink(path.constData());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0)
            qFatal("print: no silent spooler at %s", path.constData());
        accepting_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(accepting_.get(), &QSocketNotifier::activated, [this] {
            if (const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); peer >= 0)
                peers_.push_back(peer);
        });
    }
    ~SilentSpooler()
    {
        accepting_.reset();
        for (int peer : peers_)
            ::close(peer);
        ::close(fd_);
    }
    SilentSpooler(const SilentSpooler&) = delete;
    SilentSpooler& operator=(const SilentSpooler&) = delete;

private:
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> accepting_;
    std::vector<int> peers_;
};

std::vector<double> kilobytes(const std::vector<double>& bytes)
{
    std::vector<double> kb;
    for (double b : bytes)
        kb.push_back(b / 1024);
    return kb;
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
    // A finished sheet for the floor: the one that a run of one sheet leaves.
    warmUp(prog, svc);
    // A program whose ledger cannot be opened: its folder would be under a file.
    BenchServices unrecorded;
    QFile(home.filePath(QStringLiteral("no-folder"))).open(QIODevice::WriteOnly);
    unrecorded.folder = home.filePath(QStringLiteral("no-folder/marlop-bingo"));
    bingo::Program without(unrecorded);
    warmUp(without, unrecorded);
    if (!unrecorded.told.contains(QStringLiteral("記録できなかった"))) {
        std::fprintf(stderr, "print: the program without a ledger recorded its sheets\n");
        return 1;
    }

    // The floor and the two programs take turns, so that each round meets one state of the
    // machine, and the ledger's cost is the ratio within a round.
    Figures floor;
    Figures run;
    Figures unrecordedRun;
    std::vector<double> ledgerRatios;
    for (int round = 0; round < rounds(); ++round) {
        floorOnce(prog, floor);
        printOnce(prog, svc, 1, run);
        printOnce(without, unrecorded, 1, unrecordedRun);
        ledgerRatios.push_back(run.ms.back() / unrecordedRun.ms.back());
    }
    const auto events = prog.storage.ledger().events();
    if (!events.ok() || events.value.size() != 1 || events.value[0].sheetCount != 1 + rounds() * kSheets) {
        std::fprintf(stderr, "print: the ledger does not hold every sheet printed\n");
        return 1;
    }
    const bench::Summary runMs = bench::summarise(run.ms);
    const bench::Summary floorMs = bench::summarise(floor.ms);
    const bench::Summary runKb = bench::summarise(kilobytes(run.bytes));
    const bench::Summary floorKb = bench::summarise(kilobytes(floor.bytes));
    const double timeRatio = runMs.median / floorMs.median;
    const double sizeRatio = runKb.median / floorKb.median;
    bench::row("print run, time a page (999 sheets to PDF)", bench::medianRange(runMs, "%.3f", "ms"),
               bench::medianRange(floorMs, "%.3f", "ms"), bench::format("%.2f×", timeRatio), "≤ 1.2×, ≤ 2 ms",
               bench::yesNo(timeRatio <= 1.2 && runMs.median <= 2));
    bench::row("print run, size a page", bench::medianRange(runKb, "%.2f", "KB"),
               bench::medianRange(floorKb, "%.2f", "KB"), bench::format("%.2f×", sizeRatio), "≤ 4 KB",
               bench::yesNo(runKb.median <= 4));
    const bench::Summary ledgerRatio = bench::summarise(ledgerRatios);
    bench::row("print run with the ledger, time a page (floor: the same run without it; ratio: median of rounds)",
               bench::medianRange(runMs, "%.3f", "ms"), bench::medianRange(bench::summarise(unrecordedRun.ms), "%.3f", "ms"),
               bench::medianRange(ledgerRatio, "%.3f", "×"), "≤ 1.1×", bench::yesNo(ledgerRatio.median <= 1.1));

    // Four a page against one a page, in turns, so that both meet the machine alike.
    Figures one;
    Figures four;
    for (int round = 0; round < rounds(); ++round) {
        choose(svc, 1);
        printOnce(prog, svc, 1, one);
        choose(svc, 4);
        printOnce(prog, svc, 4, four);
    }
    const bench::Summary oneMs = bench::summarise(one.ms);
    const bench::Summary fourMs = bench::summarise(four.ms);
    const bench::Summary oneKb = bench::summarise(kilobytes(one.bytes));
    const bench::Summary fourKb = bench::summarise(kilobytes(four.bytes));
    const double fourRatio = fourMs.median / oneMs.median;
    bench::row("print run 4 a page, time a card (999 cards to PDF)", bench::medianRange(fourMs, "%.3f", "ms"),
               bench::medianRange(oneMs, "%.3f", "ms") + " one a page", bench::format("%.2f×", fourRatio), "≤ 1.2×",
               bench::yesNo(fourRatio <= 1.2));
    bench::row("print run 4 a page, size a page", bench::medianRange(fourKb, "%.2f", "KB"),
               bench::medianRange(oneKb, "%.2f", "KB") + " one a page", bench::format("%.2f×", fourKb.median / oneKb.median),
               "≤ 8 KB", bench::yesNo(fourKb.median <= 8));

    // A spooler that never answers, waited for by the program's own clock: the event loop
    // goes on meanwhile, as a timer every 10 ms sees.
    choose(svc, 1);
    const SilentSpooler silent(QFile::encodeName(home.filePath(QStringLiteral("silent.sock"))));
    qputenv("CUPS_SERVER", QFile::encodeName(home.filePath(QStringLiteral("silent.sock"))));
    std::vector<double> toldMs;
    std::vector<double> stallMs;
    for (int round = 0; round < (bench::quick() ? 1 : 3); ++round) {
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        svc.told.clear();
        const std::int64_t serial = prog.frminsatu.insatumaime;
        prog.frminsatu.ctl().Text1->setText(QStringLiteral("3"));
        QElapsedTimer t;
        t.start();
        sinceTick.start();
        ticks.start(10);
        prog.frminsatu.Command1_Click();
        toldMs.push_back(double(t.nsecsElapsed()) / 1e6);
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        stallMs.push_back(longest - 10);
        if (!svc.told.contains(QStringLiteral("応答しません")) || prog.frminsatu.insatumaime != serial) {
            std::fprintf(stderr, "print: the silent spooler was not told as such: %s\n", qPrintable(svc.told));
            return 1;
        }
    }
    const bench::Summary told = bench::summarise(toldMs);
    const bench::Summary stall = bench::summarise(stallMs);
    bench::row("print run on a spooler that never answers: until the operator is told", bench::medianRange(told, "%.0f", "ms"),
               "—", "—", "≤ 6000 ms", bench::yesNo(told.median <= 6000));
    bench::row("print run on a spooler that never answers: longest stall of the event loop meanwhile",
               bench::medianRange(stall, "%.1f", "ms"), "—", "—", "≤ 50 ms", bench::yesNo(stall.median <= 50));
    return 0;
}
