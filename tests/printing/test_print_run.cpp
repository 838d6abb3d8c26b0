// The print run as an object, over a job of the test's own: its sheets and serials, what it
// undoes when a sheet or the whole job does not get through, and when its sheets reach the
// ledger.

#include "drive.h"
#include "ledger_file.h"
#include "platform/look.h"
#include "printing/print_run.h"

#include <QFile>
#include <QTemporaryDir>

using namespace bingo;
using bingo::test::App;

namespace {

// A job that takes pages as the test says, tells where they go, and keeps what the ledger
// held of the run at that moment.
class FakeJob : public PrintJob {
public:
    struct Script {
        int refuseAt = 0;               // the page that is refused, from 1; 0: none
        bool failBeforeTelling = false; // the pages never start on their way
        bool failAfterTelling = false;  // as a file that cannot be named
        std::vector<Destination> tells; // where the pages go, and again when a name was taken
    };
    struct Seen {
        QStringList serials;         // of the pages taken
        QStringList ledgerAtTelling; // the runs in the ledger at the last telling
        bool finished = false;
    };

    FakeJob(Script script, Seen& seen, std::function<QStringList()> ledger)
        : script_(std::move(script)), seen_(seen), ledger_(std::move(ledger))
    {
    }

    Status addPage(QWidget& inside) override
    {
        if (++pages_ == script_.refuseAt)
            return Status::failed(QStringLiteral("紙がありません。"));
        seen_.serials << inside.findChild<Label*>(QStringLiteral("Label4"))->caption();
        return {};
    }
    Status finish(const std::function<void(const Destination&)>& aboutToGo) override
    {
        if (script_.failBeforeTelling)
            return Status::failed(QStringLiteral("プリンターが応答しません。"));
        for (const Destination& to : script_.tells) {
            aboutToGo(to);
            seen_.ledgerAtTelling = ledger_();
        }
        if (script_.failAfterTelling)
            return Status::failed(QStringLiteral("PDF ファイルに名前を付けられませんでした。"));
        seen_.finished = true;
        last_ = script_.tells.empty() ? Destination{} : script_.tells.back();
        return {};
    }
    QString outputFile() const override { return last_.pdfFile; }
    QString printerName() const override { return last_.printer; }
    QString warning() const override { return {}; }

private:
    Script script_;
    Seen& seen_;
    std::function<QStringList()> ledger_;
    Destination last_;
    int pages_ = 0;
};

const Destination kFile{.printer = {}, .pdfFile = "/home/operator/Documents/marlop-bingo.pdf",
                        .pendingFile = "/home/operator/Documents/.marlop-bingo-0123456789ab.part"};
const Destination kFileNext{.printer = {}, .pdfFile = "/home/operator/Documents/marlop-bingo-2.pdf",
                            .pendingFile = kFile.pendingFile};
const Destination kPrinter{.printer = "jimu", .pdfFile = {}, .pendingFile = {}};

struct Outcome {
    bool committed = false;
    std::int64_t lastSerial = 0;
    QStringList ledgerProblems;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Destination>)

class TestPrintRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each way a run can end: what the job took, the serial after it, what the ledger held
    // when the pages went on their way and what it holds once the run is over. A run that
    // fails leaves everything as before it (the next sheet takes serial 11).
    void runEnds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("refuseAt");
        QTest::addColumn<bool>("failBeforeTelling");
        QTest::addColumn<bool>("failAfterTelling");
        QTest::addColumn<std::vector<Destination>>("tells");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("ledgerAtTelling");
        QTest::addColumn<QStringList>("ledger");
        const QString file = kFile.pdfFile;
        QTest::newRow("into a file") << 3 << 0 << false << false << std::vector{kFile} << QStringList{"11", "12", "13"}
                                     << QStringList{"-|" + file + "|1|3|pending"} << QStringList{"-|" + file + "|1|3"};
        QTest::newRow("to a printer") << 3 << 0 << false << false << std::vector{kPrinter}
                                      << QStringList{"11", "12", "13"} << QStringList{"jimu|-|1|3"}
                                      << QStringList{"jimu|-|1|3"};
        QTest::newRow("the name taken meanwhile")
            << 2 << 0 << false << false << std::vector{kFile, kFileNext} << QStringList{"11", "12"}
            << QStringList{"-|" + kFileNext.pdfFile + "|1|2|pending"} << QStringList{"-|" + kFileNext.pdfFile + "|1|2"};
        QTest::newRow("third sheet refused") << 5 << 3 << false << false << std::vector{kFile} << QStringList{"11", "12"}
                                             << QStringList{"-|" + file + "|1|2|pending"}
                                             << QStringList{"-|" + file + "|1|2"};
        QTest::newRow("first sheet refused") << 5 << 1 << false << false << std::vector<Destination>{} << QStringList{}
                                             << QStringList{} << QStringList{};
        QTest::newRow("job fails before its pages go") << 3 << 0 << true << false << std::vector{kFile}
                                                       << QStringList{"11", "12", "13"} << QStringList{} << QStringList{};
        QTest::newRow("file cannot be named") << 3 << 0 << false << true << std::vector{kFile}
                                              << QStringList{"11", "12", "13"} << QStringList{"-|" + file + "|1|3|pending"}
                                              << QStringList{};
    }
    void runEnds()
    {
        QFETCH(int, count);
        QFETCH(int, refuseAt);
        QFETCH(bool, failBeforeTelling);
        QFETCH(bool, failAfterTelling);
        QFETCH(std::vector<Destination>, tells);
        QFETCH(QStringList, taken);
        QFETCH(QStringList, ledgerAtTelling);
        QFETCH(QStringList, ledger);
        App app;
        frmprint& sheet = app.prog.frmprint;
        const SheetState before = sheet.sheet();
        CardRecord card{};
        card[1] = 7;
        const CardRecord cardBefore = card;
        FakeJob::Seen seen;
        const QString data = app.svc.dataFolder();
        auto job = std::make_unique<FakeJob>(
            FakeJob::Script{.refuseAt = refuseAt, .failBeforeTelling = failBeforeTelling,
                            .failAfterTelling = failAfterTelling, .tells = tells},
            seen, [data] { return test::printRunsIn(data); });

        PrintRun run({.sheet = sheet, .card = card, .random = app.svc.rnd, .storage = app.prog.storage}, std::move(job),
                     10, 1);
        while (run.sheets() < count && run.sheet().ok()) {
        }
        QCOMPARE(seen.serials, taken);
        QCOMPARE(run.sheets(), int(taken.size()));
        QCOMPARE(run.lastSerial(), 10 + taken.size());
        // A refused sheet leaves the sheet before it on the print sheet.
        QCOMPARE(test::label(sheet, "Label4").caption(), taken.isEmpty() ? QString("10") : taken.back());

        const bool committed = run.commit().ok();
        QCOMPARE(committed, !failBeforeTelling && !failAfterTelling);
        QCOMPARE(seen.ledgerAtTelling, ledgerAtTelling);
        QCOMPARE(test::printRunsIn(data), ledger);
        QCOMPARE(run.ledgerProblems(), QStringList());
        if (committed)
            return;
        run.rollBack();
        QCOMPARE(run.lastSerial(), 10);
        QVERIFY(card == cardBefore);
        const SheetState after = sheet.sheet();
        QCOMPARE(after.serial, before.serial);
        QVERIFY(after.captions == before.captions);
        QVERIFY(after.colours == before.colours);
    }

    // A ledger that cannot be written does not stop the run: its sheets go out, and the
    // operator hears which serials the claim check will not find.
    void unrecordedRunStillPrints()
    {
        QTemporaryDir folder;
        QFile blocker(folder.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        App app(1, test::dataIn(folder.filePath("blocker/data")));
        CardRecord card{};
        FakeJob::Seen seen;
        PrintRun run({.sheet = app.prog.frmprint, .card = card, .random = app.svc.rnd, .storage = app.prog.storage},
                     std::make_unique<FakeJob>(FakeJob::Script{.tells = {kFile}}, seen, [] { return QStringList(); }), 0,
                     1);
        for (int i = 0; i < 3; ++i)
            QVERIFY(run.sheet().ok());
        QVERIFY(run.commit().ok());
        QVERIFY(seen.finished);
        QCOMPARE(run.lastSerial(), 3);
        QVERIFY2(!run.ledgerProblems().isEmpty()
                     && run.ledgerProblems().front().contains("通し番号 1〜3 のカードは記録できなかった"),
                 qPrintable(run.ledgerProblems().join('\n')));
    }
};

BINGO_TEST_MAIN(TestPrintRun)
#include "test_print_run.moc"
