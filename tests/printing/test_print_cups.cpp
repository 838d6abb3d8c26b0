// Prints through a real CUPS spooler: a cupsd of the test's own, with a cups-pdf queue as its
// default printer, all under a temporary folder. Needs root (cups-pdf runs only as root) and
// the packages cups and printer-driver-cups-pdf.

#include "drive.h"
#include "platform/cups.h"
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

int pdfPages(const QString& file)
{
    QProcess p;
    p.start("pdfinfo", {file});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return 0;
    return QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// A cupsd of the test's own: its configuration, spool, logs and output under one temporary
// folder, listening on a socket there only. Whatever happens to the test, it is stopped by
// its process id and the one file it needs outside the folder is removed.
class Spooler {
public:
    Spooler() : queue_(QStringLiteral("marlop-bingo-test-%1").arg(QCoreApplication::applicationPid())) {}

    ~Spooler()
    {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished(5000);
            }
        }
        QFile::remove(cupsPdfConfig());
    }

    QString start()
    {
        if (!root_.isValid())
            return "no temporary folder";
        const QDir d(root_.path());
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "log", "tmp", "out", "pdf-spool"})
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
                                    "State Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n")
                         .arg(queue_))
            && QFile::copy(kPpd, d.filePath("etc/ppd/" + queue_ + ".ppd"))
            && write(cupsPdfConfig(),
                     QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdf-spool\nLog %1/log\nGSTmp %1/tmp\n")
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

    QString socket() const { return root_.filePath("cups.sock"); }
    QString outputFolder() const { return root_.filePath("out"); }
    QString log() const
    {
        QFile f(root_.filePath("log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
    }
    QString home() const { return root_.filePath("home"); }
    QString queue() const { return queue_; }

private:
    QString cupsPdfConfig() const { return QStringLiteral("%1/cups-pdf-%2.conf").arg(kCupsPdfConfigFolder, queue_); }

    QTemporaryDir root_;
    QString queue_;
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
        const std::vector<cups::Queue> all = cups::queues();
        QVERIFY(!all.empty());
        QCOMPARE(all.front().name, spooler_.queue());
        QVERIFY(all.front().isDefault);
        QCOMPARE(all.front().description, QString("marlop BINGO! test"));
        QCOMPARE(cups::defaultQueue(), spooler_.queue());
        const cups::QueueState state = cups::queueState(spooler_.queue());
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
        return QTest::qWaitFor(
            [&] {
                const QDir out(spooler_.outputFolder());
                for (const QString& f : out.entryList({"*.pdf"}, QDir::Files))
                    if (!before.contains(f) && pdfPages(out.filePath(f)) == pages)
                        return true;
                return false;
            },
            120000);
    }

    Spooler spooler_;
};

BINGO_TEST_MAIN(TestPrintCups)
#include "test_print_cups.moc"
