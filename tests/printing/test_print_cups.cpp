// Prints through a real CUPS spooler: a cupsd of the test's own, with a cups-pdf queue as its
// default printer and a second one beside it, all under a temporary folder. Needs root (cups-pdf runs only as root) and
// the packages cups and printer-driver-cups-pdf.

#include "core/paper.h"
#include "drive.h"
#include "driven_patience.h"
#include "ledger_file.h"
#include "platform/cups.h"
#include "platform/errand.h"
#include "platform/look.h"
#include "platform/qt_printer.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace bingo;
using bingo::test::App;

namespace {

const char kCupsd[] = "/usr/sbin/cupsd";
const char kBackend[] = "/usr/lib/cups/backend/cups-pdf";
const char kPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf reads the settings of a queue named by its device URI from here, and only here.
const char kCupsPdfConfigFolder[] = "/etc/cups";

bool write(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

QString pdfInfo(const QString& file)
{
    QProcess p;
    p.start("pdfinfo", {file});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file)
{
    return QRegularExpression("Pages:\\s+(\\d+)").match(pdfInfo(file)).captured(1).toInt();
}

// "515.9 x 728.5 pts (JIS B5)"
QString pageSize(const QString& file)
{
    return QRegularExpression("Page size:\\s+(.*)\\n").match(pdfInfo(file)).captured(1);
}

// A cupsd of the test's own: its configuration, spool, logs and output under one temporary
// folder, listening on a socket there only. Whatever happens to the test, it is stopped by
// its process id and the files it needs outside the folder are removed.
class Spooler {
public:
    Spooler()
        : queue_(QStringLiteral("marlop-bingo-test-%1").arg(QCoreApplication::applicationPid())),
          hall_(QStringLiteral("marlop-bingo-hall-%1").arg(QCoreApplication::applicationPid()))
    {
    }

    ~Spooler()
    {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished(5000);
            }
        }
        QFile::remove(cupsPdfConfig(queue_));
        QFile::remove(cupsPdfConfig(hall_));
    }

    QString start()
    {
        if (!root_.isValid())
            return "no temporary folder";
        const QDir d(root_.path());
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "log", "tmp", "out", "out-hall", "pdf-spool"})
            d.mkpath(sub);
        // The filters run as the user lp, which must reach the PPD and write its temporary files.
        if (::chmod(QFile::encodeName(d.path()).constData(), 0755) != 0
            || ::chmod(QFile::encodeName(d.filePath("tmp")).constData(), 01777) != 0)
            return "cannot open the temporary folder to the spooler";

        const QString p = d.path();
        const bool written =
            write(d.filePath("etc/cups-files.conf"),
                  QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                 "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                 "PageLog %1/log/page_log\nServerBin /usr/lib/cups\n"
                                 "DataDir /usr/share/cups\nUser lp\nGroup lp\nSystemGroup root\n")
                      .arg(p))
            && write(d.filePath("etc/cupsd.conf"),
                     QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                         .arg(socket()))
            && write(d.filePath("etc/printers.conf"),
                     QStringLiteral("<DefaultPrinter %1>\nInfo marlop BINGO! test\nDeviceURI cups-pdf:/%1\n"
                                    "State Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n"
                                    "<Printer %2>\nInfo 会場\nDeviceURI cups-pdf:/%2\n"
                                    "State Idle\nAccepting Yes\nShared No\n</Printer>\n")
                         .arg(queue_, hall_))
            && QFile::copy(kPpd, d.filePath("etc/ppd/" + queue_ + ".ppd"))
            && QFile::copy(kPpd, d.filePath("etc/ppd/" + hall_ + ".ppd"))
            && write(cupsPdfConfig(queue_),
                     QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdf-spool\nLog %1/log\nGSTmp %1/tmp\n")
                         .arg(p))
            && write(cupsPdfConfig(hall_),
                     QStringLiteral("Out %1/out-hall\nAnonDirName %1/out-hall\nSpool %1/pdf-spool\nLog %1/log\n"
                                    "GSTmp %1/tmp\n")
                         .arg(p));
        if (!written)
            return "cannot write the spooler's configuration";

        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(kCupsd, {"-f", "-c", d.filePath("etc/cupsd.conf"), "-s", d.filePath("etc/cups-files.conf")});
        if (!cupsd_.waitForStarted(10000))
            return "cupsd does not start";
        if (!QTest::qWaitFor([&] { return QFile::exists(socket()) || cupsd_.state() == QProcess::NotRunning; }, 20000)
            || cupsd_.state() == QProcess::NotRunning)
            return "cupsd does not listen: " + QString::fromLocal8Bit(cupsd_.readAll()) + log();
        return {};
    }

    // Stops the spooler as SIGSTOP does: it still takes connections, and answers nothing.
    void pause() { ::kill(pid_t(cupsd_.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(cupsd_.processId()), SIGCONT); }

    QString socket() const { return root_.filePath("cups.sock"); }
    QString outputFolder() const { return root_.filePath("out"); }
    QString hallOutputFolder() const { return root_.filePath("out-hall"); }
    QString log() const
    {
        QFile f(root_.filePath("log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
    }
    QString home() const { return root_.filePath("home"); }
    QString queue() const { return queue_; }
    // A second queue, not the default, printing into a folder of its own.
    QString hall() const { return hall_; }

private:
    static QString cupsPdfConfig(const QString& queue)
    {
        return QStringLiteral("%1/cups-pdf-%2.conf").arg(kCupsPdfConfigFolder, queue);
    }

    QTemporaryDir root_;
    QString queue_;
    QString hall_;
    QProcess cupsd_;
};

// Runs a CUPS command-line tool against the test's spooler: its output, or why it failed.
QString tool(const QString& program, const QStringList& args, bool& ok)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromLocal8Bit(p.readAll());
}

// The spooler's jobs on the queue, finished or not.
int jobsOn(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, jobs);
    return n;
}

// The newest job of the queue, 0 when it has none; and the kilobytes of document that the
// jobs after a given one hold.
int newestJob(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < n; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(n, jobs);
    return newest;
}

int documentsAfter(const QString& queue, int job)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int kilobytes = 0;
    for (int i = 0; i < n; ++i)
        if (jobs[i].id > job)
            kilobytes += jobs[i].size;
    cupsFreeJobs(n, jobs);
    return kilobytes;
}

// Counts the roulette's ticks that came while the program showed that it waited.
struct RouletteWatch : GameListener {
    void rouletteTick(int) override { whileWaiting += test::progressWindow() ? 1 : 0; }
    int whileWaiting = 0;
};

} // namespace

class TestPrintCups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("the cups-pdf backend runs only for a spooler started as root");
        for (const char* needed : {kCupsd, kBackend, kPpd})
            if (!QFile::exists(needed))
                QSKIP(qPrintable(QStringLiteral("%1 is missing: install cups and printer-driver-cups-pdf").arg(needed)));
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("pdfinfo is missing: install poppler-utils");

        const QString problem = spooler_.start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Only this spooler, and no settings of the user's.
        QVERIFY(QDir().mkpath(spooler_.home()));
        qputenv("HOME", QFile::encodeName(spooler_.home()));
        qputenv("CUPS_SERVER", QFile::encodeName(spooler_.socket()));
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }

    void twoSheetsReachThePrinterAsOneJob()
    {
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        const QStringList before = QDir(spooler_.outputFolder()).entryList({"*.pdf"}, QDir::Files);
        app.print("2");
        QCOMPARE(app.prog.frminsatu.insatumaime, 2);
        // A printer took the pages: no file to tell of, and nothing went wrong.
        QVERIFY2(app.svc.notices.empty(), app.svc.notices.empty() ? "" : qPrintable(app.svc.notices.front().second));
        QVERIFY2(newPdfHasPages(before, 2), qPrintable("no two-page PDF from cups-pdf; the spooler's log ends:\n" + spooler_.log()));
    }

    void queuesListTheDefaultFirst()
    {
        ErrandState errand;
        cups::Session spooler(errand);
        QVERIFY(spooler.connected());
        const std::vector<cups::Queue> all = spooler.queues();
        QVERIFY(!all.empty());
        QCOMPARE(all.front().name, spooler_.queue());
        QVERIFY(all.front().isDefault);
        QCOMPARE(all.front().description, QString("marlop BINGO! test"));
        QCOMPARE(spooler.defaultQueue(), spooler_.queue());
        QCOMPARE(int(all.size()), 2);
        QCOMPARE(all.back().name, spooler_.hall());
        QVERIFY(!all.back().isDefault);
        const cups::QueueState state = spooler.queueState(spooler_.queue());
        QVERIFY(state.reached && state.exists && state.accepting && !state.stopped);
        QVERIFY(cups::unusable(spooler_.queue(), state).isEmpty());
    }

    // A queue that would take the run without printing it: the operator hears why in the
    // queue's own words, no job reaches the spooler and no sheet takes a serial. Once the
    // queue is back, the next run prints.
    void queueThatTakesNoJobs_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("restart");
        QTest::addColumn<QString>("said");
        QTest::newRow("cupsreject") << "cupsreject" << "cupsaccept" << "は印刷を受け付けていません";
        QTest::newRow("cupsdisable") << "cupsdisable" << "cupsenable" << "は停止しています";
    }
    void queueThatTakesNoJobs()
    {
        QFETCH(QString, stop);
        QFETCH(QString, restart);
        QFETCH(QString, said);
        const QString queue = spooler_.queue();
        const QString reason = "トナー交換中";
        bool ok = false;
        const QString out = tool(stop, {"-r", reason, queue}, ok);
        QVERIFY2(ok, qPrintable(out));
        const auto back = qScopeGuard([&] {
            bool fine = false;
            tool(restart, {queue}, fine);
        });
        const int jobs = jobsOn(queue);

        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        app.print("3");
        QCOMPARE(app.prog.frminsatu.insatumaime, 0);
        QCOMPARE(test::label(app.prog.frmprint, "Label4").caption(), QString("10"));
        QVERIFY(!app.prog.frminsatu.loaded());
        QCOMPARE(int(app.svc.notices.size()), 1);
        const auto& [kind, text] = app.svc.notices.back();
        QCOMPARE(kind, Notice::Problem);
        QVERIFY2(text.contains(QString("プリンター「%1」%2").arg(queue, said)) && text.contains(reason), qPrintable(text));
        QCOMPARE(jobsOn(queue), jobs);

        tool(restart, {queue}, ok);
        QVERIFY(ok);
        const QStringList before = QDir(spooler_.outputFolder()).entryList({"*.pdf"}, QDir::Files);
        app.print("1");
        QCOMPARE(app.prog.frminsatu.insatumaime, 1);
        QCOMPARE(int(app.svc.notices.size()), 1);
        QVERIFY2(newPdfHasPages(before, 1), qPrintable(spooler_.log()));
    }

    // The sizes a queue offers come from the spooler, A4 first and then the other sizes of
    // Japanese offices, each once and by its usual name, however the queue names and rounds
    // it (this one offers every size without margins, and B5 rounded to whole points); the
    // queue's own size is the one it uses unless told otherwise.
    void queueOffersItsSizes()
    {
        bool ok = false;
        const QString out = tool("lpadmin", {"-p", spooler_.hall(), "-o", "media-default=iso_a3_297x420mm"}, ok);
        QVERIFY2(ok, qPrintable(out));
        const auto back = qScopeGuard([&] {
            bool fine = false;
            tool("lpadmin", {"-p", spooler_.hall(), "-R", "media-default"}, fine);
        });
        QtPrinter printer;
        QObject receiver;
        std::optional<std::optional<PaperOffer>> answered;
        printer.askPapers(spooler_.hall(), receiver, [&](std::optional<PaperOffer> offered) { answered = offered; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
        QVERIFY(*answered);
        const PaperOffer& offer = **answered;
        QStringList labels;
        for (const PaperSize& s : offer.sizes)
            labels << paperLabel(s);
        QVERIFY2(labels.size() > 20, qPrintable(labels.join(' ')));
        QCOMPARE(labels.mid(0, 7), QStringList({"A4", "B5", "A5", "A3", "B4", "Letter", "Legal"}));
        QVERIFY2(labels.contains("ISO B5") && labels.contains("A0"), qPrintable(labels.join(' ')));
        QCOMPARE(labels.removeDuplicates(), 0);
        QCOMPARE(labels[offer.usual], QString("A3"));
        const PaperSize& b5 = offer.sizes[1];
        QVERIFY(std::abs(b5.mm.width() - 182) < 1 && std::abs(b5.mm.height() - 257) < 1);
    }

    // The operator's choice made in the dialog reaches the queue chosen, not the default
    // one: one job there, on the paper chosen, with the cards two a page.
    void chosenQueueTakesTheRun()
    {
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        const int defaultJobs = jobsOn(spooler_.queue());
        const int hallJobs = jobsOn(spooler_.hall());
        const QStringList before = pdfsIn(spooler_.hallOutputFolder());
        app.svc.modalAnswers.push_back([&](Form& f) {
            FrmyousiControls& c = app.prog.frmyousi.ctl();
            // The dialog is there at once; the queues come as the spooler answers.
            QTRY_COMPARE_WITH_TIMEOUT(c.Combo1->count(), 3, 30000);
            QCOMPARE(c.Combo1->itemData(0).toString(), spooler_.queue());
            QCOMPARE(c.Combo1->itemText(1), spooler_.hall() + "（会場）");
            QCOMPARE(c.Combo1->itemText(2), QString("PDF に保存"));
            c.Combo1->setCurrentIndex(1);
            QTRY_VERIFY_WITH_TIMEOUT(c.Combo2->findText("B5") >= 0, 30000);
            c.Combo2->setCurrentIndex(c.Combo2->findText("B5"));
            test::click(f, "Option2");
            test::click(f, "Command1");
        });
        test::trigger(app.prog.Frmbingo, "mnuyousi");
        app.print("3");
        QCOMPARE(app.prog.frminsatu.insatumaime, 3);
        QVERIFY2(app.svc.notices.empty(), app.svc.notices.empty() ? "" : qPrintable(app.svc.notices.front().second));
        QCOMPARE(jobsOn(spooler_.queue()), defaultJobs);
        QCOMPARE(jobsOn(spooler_.hall()), hallJobs + 1);
        const QString file = newPdf(spooler_.hallOutputFolder(), before, 2);
        QVERIFY2(!file.isEmpty(), qPrintable("no two-page PDF from the second queue; the spooler's log ends:\n" + spooler_.log()));
        // The queue's own B5, which its driver rounds to whole points: the queue was told the
        // paper, not merely handed a document of that size (515.9 x 728.5 pts).
        QCOMPARE(pageSize(file), QString("518 x 727 pts"));
    }

    // A chosen queue that is not there, takes no jobs, is stopped or has not the chosen
    // paper is told before anything is printed: no job anywhere, no serial used.
    void chosenQueueThatCannotPrint_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("restart");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("said");
        QTest::newRow("rejecting") << "cupsreject" << "cupsaccept" << "iso_a4_210x297mm" << "は印刷を受け付けていません";
        QTest::newRow("stopped") << "cupsdisable" << "cupsenable" << "iso_a4_210x297mm" << "は停止しています";
        QTest::newRow("not there") << "" << "" << "iso_a4_210x297mm" << "が見つかりません";
        QTest::newRow("paper it has not") << "" << "" << "jpn_hagaki_100x148mm" << "は用紙「はがき」に印刷できません";
    }
    void chosenQueueThatCannotPrint()
    {
        QFETCH(QString, stop);
        QFETCH(QString, restart);
        QFETCH(QString, paper);
        QFETCH(QString, said);
        const bool missing = stop.isEmpty() && paper == "iso_a4_210x297mm";
        const QString queue = missing ? "gone-hall" : spooler_.hall();
        bool ok = true;
        if (!stop.isEmpty()) {
            const QString out = tool(stop, {queue}, ok);
            QVERIFY2(ok, qPrintable(out));
        }
        const auto back = qScopeGuard([&] {
            bool fine = false;
            if (!restart.isEmpty())
                tool(restart, {queue}, fine);
        });
        const int defaultJobs = jobsOn(spooler_.queue());
        const int hallJobs = jobsOn(spooler_.hall());

        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        writePaperChoice(*app.svc.openSettings(),
                         {.printer = queue, .paper = {paper, paperSizeOf(paper), {}}, .perPage = 4, .inkSaving = false});
        app.print("5");
        QCOMPARE(app.prog.frminsatu.insatumaime, 0);
        QCOMPARE(test::label(app.prog.frmprint, "Label4").caption(), QString("10"));
        QVERIFY(app.svc.recorder.jobs.empty());
        QCOMPARE(int(app.svc.notices.size()), 1);
        const auto& [kind, text] = app.svc.notices.back();
        QCOMPARE(kind, Notice::Problem);
        // The chosen queue is named as chosen, not as the default.
        QVERIFY2(text.contains(QString("プリンター「%1」%2").arg(queue, said)) && !text.contains("既定"), qPrintable(text));
        QCOMPARE(jobsOn(spooler_.queue()), defaultJobs);
        QCOMPARE(jobsOn(spooler_.hall()), hallJobs);
    }

    // A spooler that has stopped (SIGSTOP) still takes connections and answers nothing: before
    // the run, or as the job is handed over. After the wait the operator hears that it does
    // not answer, nothing is printed, no serial is used and the ledger records nothing; the
    // roulette goes on meanwhile. The spooler, once it runs again, has no document of the run.
    void stoppedSpoolerPrintsNothing_data()
    {
        QTest::addColumn<bool>("atHandOver");
        QTest::addColumn<int>("waits");
        QTest::addColumn<QString>("said");
        QTest::newRow("stopped before the run") << false << 1 << "印刷システム（CUPS）が応答しません。";
        QTest::newRow("stopped as the job is handed over") << true << 2 << "プリンター「%1」が応答しません。";
    }
    void stoppedSpoolerPrintsNothing()
    {
        QFETCH(bool, atHandOver);
        QFETCH(int, waits);
        QFETCH(QString, said);
        const QString queue = spooler_.queue();
        const int newest = newestJob(queue);
        App app;
        test::DrivenPatience waiting(app.svc.clock);
        QtPrinter printer(systemDiskCalls(), waiting.patience());
        app.svc.recorder.passTo = &printer;
        const auto resume = qScopeGuard([&] { spooler_.resume(); });
        // Until the spooler stops, it is waited for as long as it takes to answer.
        waiting.setDriving(!atHandOver);
        if (atHandOver)
            app.svc.recorder.afterTelling = [&](const Destination&) {
                spooler_.pause();
                waiting.setDriving(true);
            };
        else
            spooler_.pause();
        RouletteWatch roulette;
        app.prog.game.follow(roulette);
        test::click(app.prog.Frmbingo, "Command1");
        app.print("3");

        QCOMPARE(waiting.waits(), waits);
        QCOMPARE(int(app.svc.notices.size()), 1);
        const auto& [kind, text] = app.svc.notices.back();
        QCOMPARE(kind, Notice::Problem);
        QVERIFY2(text.contains(said.arg(queue)) && text.contains("何も印刷されていません") == atHandOver, qPrintable(text));
        QCOMPARE(app.prog.frminsatu.insatumaime, 0);
        QCOMPARE(test::label(app.prog.frmprint, "Label4").caption(), QString("10"));
        QCOMPARE(test::printRunsIn(app.svc.dataFolder()), QStringList());
        QVERIFY2(roulette.whileWaiting > 2, qPrintable(QString::number(roulette.whileWaiting)));

        spooler_.resume();
        QCOMPARE(documentsAfter(queue, newest), 0);
        bool fine = false;
        tool("cancel", {"-a", queue}, fine);
    }

    // The paper dialog on a stopped spooler opens at once, lists no printer it cannot know,
    // and says after the wait that the spooler does not answer; once the spooler runs again,
    // the dialog opened anew lists its queues.
    void stoppedSpoolerLeavesThePaperDialogFree()
    {
        App app;
        test::DrivenPatience waiting(app.svc.clock);
        QtPrinter printer(systemDiskCalls(), waiting.patience());
        app.svc.recorder.passTo = &printer;
        spooler_.pause();
        auto resume = qScopeGuard([&] { spooler_.resume(); });
        app.svc.modalAnswers.push_back([&](Form& f) {
            FrmyousiControls& c = app.prog.frmyousi.ctl();
            QCOMPARE(c.Combo1->itemText(0), QString("PDF に保存"));
            QTRY_VERIFY(c.lbljoutai->visibleFlag());
            QCOMPARE(c.Combo1->count(), 1);
            test::click(f, "Command2");
        });
        test::trigger(app.prog.Frmbingo, "mnuyousi");
        QCOMPARE(app.svc.stuckModals, QStringList());
        resume.dismiss();
        spooler_.resume();

        waiting.setDriving(false);
        app.svc.modalAnswers.push_back([&](Form& f) {
            FrmyousiControls& c = app.prog.frmyousi.ctl();
            QTRY_COMPARE_WITH_TIMEOUT(c.Combo1->count(), 3, 30000);
            QVERIFY(!c.lbljoutai->visibleFlag());
            test::click(f, "Command2");
        });
        test::trigger(app.prog.Frmbingo, "mnuyousi");
        QCOMPARE(app.svc.stuckModals, QStringList());
    }

    // A default printer that is not there is named, and nothing is printed.
    void missingDefaultQueue()
    {
        qputenv("PRINTER", "gone-printer");
        const auto back = qScopeGuard([] { qunsetenv("PRINTER"); });
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        app.print("2");
        QCOMPARE(app.prog.frminsatu.insatumaime, 0);
        QCOMPARE(int(app.svc.notices.size()), 1);
        QVERIFY2(app.svc.notices.back().second.contains("既定のプリンター「gone-printer」が見つかりません"),
                 qPrintable(app.svc.notices.back().second));
    }

    // A queue that holds each new job has the sheets: they keep their serials, and the
    // operator hears that the job waits and why.
    void heldJobIsTold()
    {
        const QString queue = spooler_.queue();
        bool ok = false;
        QString out = tool("lpadmin", {"-p", queue, "-o", "job-hold-until-default=indefinite"}, ok);
        QVERIFY2(ok, qPrintable(out));
        const auto back = qScopeGuard([&] {
            bool fine = false;
            tool("lpadmin", {"-p", queue, "-R", "job-hold-until-default"}, fine);
            tool("cancel", {"-a", queue}, fine);
        });
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        app.print("2");
        QCOMPARE(app.prog.frminsatu.insatumaime, 2);
        QCOMPARE(int(app.svc.notices.size()), 1);
        const auto& [kind, text] = app.svc.notices.back();
        QCOMPARE(kind, Notice::Problem);
        QVERIFY2(text.contains(QString("はプリンター「%1」で保留されています").arg(queue))
                     && text.contains("job-hold-until-specified"),
                 qPrintable(text));
    }

private:
    // Waits for cups-pdf to write a file that was not there before, with that many pages.
    bool newPdfHasPages(const QStringList& before, int pages)
    {
        return !newPdf(spooler_.outputFolder(), before, pages).isEmpty();
    }

    // The file that cups-pdf wrote into folder, not there before, with that many pages;
    // empty when none came.
    static QString newPdf(const QString& folder, const QStringList& before, int pages)
    {
        QString found;
        const bool came = QTest::qWaitFor(
            [&] {
                const QDir out(folder);
                for (const QString& f : out.entryList({"*.pdf"}, QDir::Files))
                    if (!before.contains(f) && pdfPages(out.filePath(f)) == pages)
                        found = out.filePath(f);
                return !found.isEmpty();
            },
            120000);
        return came ? found : QString();
    }

    static QStringList pdfsIn(const QString& folder) { return QDir(folder).entryList({"*.pdf"}, QDir::Files); }

    Spooler spooler_;
};

BINGO_TEST_MAIN(TestPrintCups)
#include "test_print_cups.moc"
