// The claim check from end to end: the print run's sheets in the ledger, found again by their
// serials in 当たり確認 (also after a restart), serials that run on through an event and start
// again with 「新しい大会」, the winners of an event in ビンゴ一覧, winners confirmed with their
// prizes and taken back, the round's pattern changed in the middle of a game, and what the
// operator hears when the ledger cannot be used.

#include "core/game.h"
#include "displays/frmkaijou.h"
#include "drive.h"
#include "ledger_file.h"
#include "platform/look.h"
#include "storage/database.h"
#include "storage/ledger.h"
#include "storage/rounds.h"
#include "tmpfs_mount.h"
#include "windows/claim/claim_text.h"
#include "windows/claim/frmatari.h"
#include "windows/claim/frmitiran.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using namespace bingo;
using bingo::test::App;
using bingo::test::PrintedPage;
using bingo::test::TmpfsMount;

namespace {

constexpr Colour kLineBack = 0x80FFFF;

// A sheet whose column c holds 15c + 1 + offset … 15c + 5 + offset from the top: with offset 0
// the top row is 1, 16, 31, 46, 61 and the centre (cell 13) 33.
PrintedSheet fixture(std::int64_t serial, int offset = 0, const QList<int>& freeCells = {13})
{
    PrintedSheet s;
    s.serial = serial;
    for (int k = 1; k <= 25; ++k)
        s.numbers[std::size_t(k)] = Integer(15 * cellColumn(k) + cellRow(k) + 1 + offset);
    for (int k : freeCells)
        s.setFree(k);
    return s;
}

StorageStatus recordSheets(Ledger& ledger, std::vector<PrintedSheet> sheets)
{
    PrintRunRecord run;
    run.started = QDateTime::currentDateTime();
    run.finished = run.started;
    run.printer = QStringLiteral("fixture");
    run.sheets = std::move(sheets);
    return ledger.record(run).status;
}

void recordInApp(App& app, std::vector<PrintedSheet> sheets)
{
    const StorageStatus recorded = recordSheets(app.prog.storage.ledger(), std::move(sheets));
    QVERIFY2(recorded.ok(), qPrintable(recorded.reason));
}

// The sheets of the current event, as the ledger holds them.
std::vector<PrintedSheet> newestSheets(App& app)
{
    Ledger& ledger = app.prog.storage.ledger();
    const auto event = ledger.currentEvent();
    if (!event.ok())
        return {};
    return ledger.eventSheets(event.value.id).value;
}

std::vector<std::int64_t> serials(const std::vector<PrintedSheet>& sheets)
{
    std::vector<std::int64_t> out;
    for (const PrintedSheet& s : sheets)
        out.push_back(s.serial);
    return out;
}

// What a page showed is the sheet: its serial, its "F" cells and the numbers of the others.
bool pageShows(const PrintedPage& page, const PrintedSheet& sheet)
{
    if (page.serial != QString::number(sheet.serial))
        return false;
    for (int k = 1; k <= 25; ++k) {
        const QString expected =
            sheet.isFree(k) ? QStringLiteral("F") : QString::number(sheet.numbers[std::size_t(k)]);
        if (page.captions[std::size_t(k)] != expected)
            return false;
    }
    return true;
}

// A connection of its own on the file, as another running program has.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(file);
        opened_ = db.open();
    }
    ~OtherProgram()
    {
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    bool exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(kName, false));
        return opened_ && q.exec(sql);
    }

private:
    static inline const QString kName = QStringLiteral("other-program");
    bool opened_ = false;
};

frmatari& openAtari(App& app)
{
    test::trigger(app.prog.Frmbingo, QStringLiteral("mnuatari"));
    return app.prog.frmatari;
}

frmitiran& openItiran(App& app)
{
    test::trigger(app.prog.Frmbingo, QStringLiteral("mnuitiran"));
    return app.prog.frmitiran;
}

QLineEdit* serialBox(App& app)
{
    return test::find<QLineEdit>(app.prog.frmatari, QStringLiteral("Text1"));
}

// Types the serial over what the box holds and presses Enter, as the operator checks a claim.
void checkSerial(App& app, const QString& text)
{
    QLineEdit* box = serialBox(app);
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        box->del();
    else
        box->insert(text);
    test::press(app.prog.frmatari, Qt::Key_Return);
}

QString result(App& app)
{
    return test::label(app.prog.frmatari, QStringLiteral("lblkekka")).caption();
}

QStringList cellCaptions(App& app)
{
    QStringList captions;
    for (int k = 1; k <= 25; ++k)
        captions << app.prog.frmatari.Lblcard(k).caption();
    return captions;
}

QStringList sheetCaptions(const PrintedSheet& sheet)
{
    QStringList captions;
    for (int k = 1; k <= 25; ++k)
        captions << (sheet.isFree(k) ? QStringLiteral("F") : QString::number(sheet.numbers[std::size_t(k)]));
    return captions;
}

QList<int> cellsWhere(App& app, const std::function<bool(Label&)>& shows)
{
    QList<int> cells;
    for (int k = 1; k <= 25; ++k)
        if (shows(app.prog.frmatari.Lblcard(k)))
            cells << k;
    return cells;
}

QList<int> markedCells(App& app)
{
    return cellsWhere(app, [](Label& l) { return l.foreColor() == markColour; });
}

QList<int> lineCellsShown(App& app)
{
    return cellsWhere(app, [](Label& l) { return l.backColor() == kLineBack; });
}

// The cells of a sheet holding these numbers, and its "F" cells.
QList<int> cellsMarkedBy(const PrintedSheet& sheet, const QList<int>& draws)
{
    QList<int> cells;
    for (int k = 1; k <= 25; ++k)
        if (sheet.isFree(k) || draws.contains(sheet.numbers[std::size_t(k)]))
            cells << k;
    return cells;
}

QComboBox* combo(Form& f)
{
    return test::find<QComboBox>(f, QStringLiteral("Combo1"));
}

// The rows of ビンゴ一覧 as shown, "1 | 5 | B-1 | ★1 等 自転車 | 横 1": 通し番号, 回目, ナンバー,
// 当選, 列.
QStringList listRows(App& app)
{
    QStringList rows;
    const QAbstractItemModel* table = test::find<QTableView>(app.prog.frmitiran, QStringLiteral("Grid1"))->model();
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->index(row, column).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

QString caption(Form& f, const char* name)
{
    return test::label(f, QString::fromLatin1(name)).caption();
}

// "この大会（2026/12/20 09:00〜、3 枚）": the event named as such, with its count of sheets.
bool isEvent(const QString& caption, const QString& which, int sheets)
{
    static const QRegularExpression kStart(QStringLiteral("^（\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d〜、"));
    return caption.startsWith(which) && kStart.match(caption.mid(which.size())).hasMatch() &&
           caption.endsWith(QString("、%1 枚）").arg(sheets));
}

QPushButton* button(Form& f, const char* name)
{
    return test::find<QPushButton>(f, QString::fromLatin1(name));
}

// The round's winners as "serial prize", in the order confirmed.
QStringList winnersOf(const Game& game)
{
    QStringList out;
    for (const RoundWinner& w : game.round().winners)
        out << QStringLiteral("%1 %2").arg(w.serial).arg(w.prize);
    return out;
}

// 「新しい大会」 from its menu item, answered with "新しい大会を始める".
void startNewEvent(App& app)
{
    app.svc.modalAnswers.push_back([](Form& f) { test::answer(f, "Command1"); });
    test::trigger(app.prog.Frmbingo, "mnutaikai");
}

// Whatever has the keyboard now: the focus of the active window, or the window itself.
QWidget* keyboard()
{
    QWidget* w = QApplication::activeWindow();
    return w && w->focusWidget() ? w->focusWidget() : w;
}

// Types the text key by key where the keyboard is at each key, "\n" as Enter and "\x1b" as Esc, as the operator
// types it, the window system's events between the keys; the keys pressed.
int typeKeys(const QString& text)
{
    int keys = 0;
    for (QChar ch : text) {
        QCoreApplication::processEvents();
        QWidget* to = keyboard();
        if (!to)
            return keys;
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\x1b')) {
            QTest::keyClick(to, ch == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            const int digit = ch.unicode() >= u'０' ? ch.unicode() - u'０' : ch.unicode() - u'0';
            QTest::sendKeyEvent(QTest::Click, to, Qt::Key(Qt::Key_0 + digit), QString(ch), Qt::NoModifier);
        }
        ++keys;
    }
    QCoreApplication::processEvents();
    return keys;
}

// The window given has the keyboard, as after the operator's click on it.
void takeKeyboard(Form& form)
{
    QApplication::setActiveWindow(form.window());
}

} // namespace

class TestClaim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The ledger holds exactly the sheets that reached paper, as they were printed: a whole
    // run, the sheets before a page that failed or a stop, nothing of a run rolled back or
    // never begun; and the run after it goes on in the same event.
    void printRunsRecordWhatWentOut_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("kept");
        QTest::newRow("a whole run") << 5 << "" << 0 << 5;
        QTest::newRow("page 4 cannot be added") << 10 << "page" << 4 << 3;
        QTest::newRow("the first page cannot be added") << 10 << "page" << 1 << 0;
        QTest::newRow("stopped after sheet 7") << 10 << "stop" << 7 << 7;
        QTest::newRow("the job fails at its end") << 5 << "finish" << 0 << 0;
        QTest::newRow("the printer does not begin") << 5 << "begin" << 0 << 0;
        QTest::newRow("a count of 0") << 0 << "" << 0 << 0;
    }
    void printRunsRecordWhatWentOut()
    {
        QFETCH(int, count);
        QFETCH(QString, fault);
        QFETCH(int, at);
        QFETCH(int, kept);
        App app;
        test::RecordingPrinter& printer = app.svc.recorder;
        printer.failAtBegin = fault == "begin";
        printer.failAtFinish = fault == "finish";
        printer.failAtPage = fault == "page" ? at : 0;
        if (fault == "stop") {
            printer.msPerPage = 100;
            printer.afterPage = [&](int page) {
                if (QProgressDialog* d = test::progressWindow(); d && page == at)
                    QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
            };
        }
        app.print(QString::number(count));
        printer.failAtBegin = printer.failAtFinish = false;
        printer.failAtPage = 0;
        printer.afterPage = nullptr;
        app.print("2", "Option3");

        const std::vector<PrintedPage> pages = printer.printedPages();
        const std::vector<PrintedSheet> sheets = newestSheets(app);
        QCOMPARE(int(pages.size()), kept + 2);
        QCOMPARE(int(sheets.size()), kept + 2);
        for (std::size_t i = 0; i < sheets.size(); ++i)
            QVERIFY2(pageShows(pages[i], sheets[i]), qPrintable(QString("sheet %1").arg(i + 1)));
        QCOMPARE(app.prog.storage.ledger().events().value.size(), std::size_t(1));
        for (const auto& notice : app.svc.notices)
            QVERIFY2(!notice.second.contains("記録"), qPrintable(notice.second));
    }

    // A program that ends during a run still sends the sheets made so far, and records them.
    void aRunCutShortByTheEndIsRecorded()
    {
        App app;
        app.svc.recorder.msPerPage = 100;
        app.svc.recorder.afterPage = [&](int page) {
            if (page == 8)
                test::requestClose(app.prog.Frmbingo);
        };
        app.print("20");
        QVERIFY(app.svc.ended());
        const std::vector<PrintedPage> pages = app.svc.recorder.printedPages();
        QCOMPARE(int(pages.size()), 8);
        QVERIFY(app.svc.notices.empty());
        const std::vector<PrintedSheet> sheets = newestSheets(app);
        QCOMPARE(sheets.size(), pages.size());
        for (std::size_t i = 0; i < sheets.size(); ++i)
            QVERIFY2(pageShows(pages[i], sheets[i]), qPrintable(QString("sheet %1").arg(i + 1)));
    }

    // Each run with its printer or its file, its free-cell mode and its times.
    void printRunsKeepTheirDetails()
    {
        App app;
        app.print("2");
        app.svc.recorder.outputFile = "/home/operator/ドキュメント/marlop-bingo-1.pdf";
        app.print("3", "Option4");
        app.print("1", "Option1");
        QCOMPARE(test::printRunsIn(app.svc.dataFolder()),
                 (QStringList{"recording-printer|-|1|2", "-|/home/operator/ドキュメント/marlop-bingo-1.pdf|3|3",
                              "-|/home/operator/ドキュメント/marlop-bingo-1.pdf|0|1"}));
    }

    // A sheet printed by one program object is found by its serial in the next, as printed,
    // with its marks and result following that program's draws; the next sheets printed go
    // on from the last serial of the event. Once a new event has begun and printed, the serial
    // is in two events and the operator chooses, the current one first.
    void aSheetIsFoundAfterARestart()
    {
        QTemporaryDir folder;
        std::vector<PrintedPage> before;
        {
            App first(1, test::dataIn(folder.path()));
            first.print("3");
            before = first.svc.recorder.printedPages();
        }
        QCOMPARE(before.size(), std::size_t(3));
        App app(2, test::dataIn(folder.path()));
        frmatari& f = openAtari(app);
        QVERIFY(f.visible());
        checkSerial(app, "2");
        QStringList printed;
        for (int k = 1; k <= 25; ++k)
            printed << before[1].captions[std::size_t(k)];
        QCOMPARE(cellCaptions(app), printed);
        QCOMPARE(result(app), QString("まだです"));
        QVERIFY(!combo(f)->isVisible());
        QVERIFY(test::label(f, "lblinsatu").isVisible());
        QVERIFY2(isEvent(caption(f, "lblinsatu"), "この大会", 3), qPrintable(caption(f, "lblinsatu")));
        QCOMPARE(markedCells(app), QList<int>{13});

        // The top row, cell by cell: a reach after four, the bingo at the fifth.
        const QList<int> row{1, 6, 11, 16, 21};
        QList<int> drawn;
        for (int k : row) {
            drawn << printed[k - 1].toInt();
            app.drawNumber(drawn.back());
            QList<int> marked = row.mid(0, drawn.size()) << 13;
            std::sort(marked.begin(), marked.end());
            QCOMPARE(markedCells(app), marked);
            if (drawn.size() < 4)
                QCOMPARE(result(app), QString("まだです"));
        }
        QCOMPARE(result(app), QString("ビンゴ！ 5 回目（O-%1）でそろいました").arg(drawn.back()));
        QCOMPARE(lineCellsShown(app), row);

        app.print("2");
        QCOMPARE(app.svc.recorder.printedPages().at(0).serial, QString("4"));
        QCOMPARE(app.svc.recorder.printedPages().at(1).serial, QString("5"));
        checkSerial(app, "2");
        QVERIFY(!combo(f)->isVisible());
        QVERIFY2(isEvent(caption(f, "lblinsatu"), "この大会", 5), qPrintable(caption(f, "lblinsatu")));
        QCOMPARE(cellCaptions(app), printed);

        // The sheet on show now belongs to an event that is over.
        startNewEvent(app);
        QVERIFY2(isEvent(caption(f, "lblinsatu"), "前の大会", 5), qPrintable(caption(f, "lblinsatu")));
        app.print("2");
        QCOMPARE(app.svc.recorder.printedPages().at(3).serial, QString("2"));
        checkSerial(app, "2");
        QComboBox* events = combo(f);
        QVERIFY(events->isVisible());
        QVERIFY(!test::label(f, "lblinsatu").isVisible());
        QCOMPARE(events->count(), 2);
        QVERIFY2(isEvent(events->itemText(0), "この大会", 2), qPrintable(events->itemText(0)));
        QVERIFY2(isEvent(events->itemText(1), "前の大会", 5), qPrintable(events->itemText(1)));
        QCOMPARE(events->currentIndex(), 0);
        const std::vector<PrintedPage> now = app.svc.recorder.printedPages();
        QStringList newest;
        for (int k = 1; k <= 25; ++k)
            newest << now[3].captions[std::size_t(k)];
        QCOMPARE(cellCaptions(app), newest);
        events->setFocus();
        QTest::keyClick(events, Qt::Key_Down);
        QCOMPARE(events->currentIndex(), 1);
        QCOMPARE(cellCaptions(app), printed);
        QCOMPARE(result(app), QString("ビンゴ！ 5 回目（O-%1）でそろいました").arg(drawn.back()));
    }

    // 「新しい大会」 names the serials printed so far and asks; キャンセル, Esc or a close
    // request keeps the event, the serials going on; the new event starts them at 1 again, also
    // after a restart.
    void aNewEvent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("started");
        QTest::newRow("新しい大会を始める") << "Command1" << true;
        QTest::newRow("キャンセル") << "Command2" << false;
        QTest::newRow("Esc") << "Esc" << false;
        QTest::newRow("a stray Enter") << "Enter" << false;
        QTest::newRow("a close request") << "close" << false;
    }
    void aNewEvent()
    {
        QFETCH(QString, how);
        QFETCH(bool, started);
        QTemporaryDir folder;
        {
            App app(1, test::dataIn(folder.path()));
            QString asked;
            app.svc.modalAnswers.push_back([&](Form& f) {
                asked = test::label(f, "Label1").caption();
                test::answer(f, "Command2");
            });
            test::trigger(app.prog.Frmbingo, "mnutaikai");
            QVERIFY2(asked.contains("まだカードを印刷していません"), qPrintable(asked));
            app.print("3");
            app.print("1");
            app.svc.modalAnswers.push_back([&](Form& f) {
                QCOMPARE(f.window()->windowTitle(), QString("新しい大会"));
                asked = test::label(f, "Label1").caption();
                test::answer(f, how);
            });
            test::trigger(app.prog.Frmbingo, "mnutaikai");
            QCOMPARE(app.svc.modalsOpened.back(), QString("frmtaikai"));
            QVERIFY2(asked.contains("の通し番号 1〜4 のカードは、\n当たり確認とビンゴ一覧で「前の大会」のカードとして確かめられます。") &&
                         asked.endsWith("\n次に印刷するカードの通し番号は 1 からです。"),
                     qPrintable(asked));
            QVERIFY(!app.prog.frmtaikai.loaded());
            QVERIFY(app.svc.notices.empty());
            app.print("2");
            QCOMPARE(app.svc.recorder.printedPages().at(4).serial, QString(started ? "1" : "5"));
        }
        App again(2, test::dataIn(folder.path()));
        again.print("1");
        QCOMPARE(again.svc.recorder.printedPages().at(0).serial, QString(started ? "3" : "7"));
        QCOMPARE(again.prog.storage.ledger().events().value.size(), std::size_t(started ? 2 : 1));
    }

    // Where the record cannot be written: without a database the event lives as long as the
    // program and a new one starts the serials at 1 again; with a database another program
    // holds, the event goes on and the operator is told why.
    void aNewEventWithoutTheRecord_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("next");
        QTest::newRow("no database") << "unwritable" << "記録を使えないため" << "1";
        QTest::newRow("held by another program") << "locked" << "通し番号 1〜2 のカード" << "3";
    }
    void aNewEventWithoutTheRecord()
    {
        QFETCH(QString, fault);
        QFETCH(QString, asked);
        QFETCH(QString, next);
        QTemporaryDir dir;
        QString folder = dir.filePath("marlop-bingo");
        if (fault == "unwritable") {
            QFile plain(dir.filePath("plain-file"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            folder = dir.filePath("plain-file/marlop-bingo");
        }
        App app(1, test::dataIn(folder));
        app.print("2");
        const std::size_t told = app.svc.notices.size();
        std::unique_ptr<OtherProgram> other;
        if (fault == "locked") {
            other = std::make_unique<OtherProgram>(QDir(folder).filePath(Database::fileName()));
            QVERIFY(other->exec("BEGIN IMMEDIATE"));
        }
        QString question;
        app.svc.modalAnswers.push_back([&](Form& f) {
            question = test::label(f, "Label1").caption();
            test::answer(f, "Command1");
        });
        test::trigger(app.prog.Frmbingo, "mnutaikai");
        QVERIFY2(question.contains(asked), qPrintable(question));
        if (fault == "locked") {
            QCOMPARE(app.svc.notices.size(), told + 1);
            QVERIFY2(app.svc.notices.back().second.startsWith("新しい大会を始められませんでした。今の大会が続きます。\n") &&
                         app.svc.notices.back().second.contains("別の marlop BINGO!"),
                     qPrintable(app.svc.notices.back().second));
            QVERIFY(other->exec("COMMIT"));
        } else {
            QCOMPARE(app.svc.notices.size(), told);
        }
        app.print("1");
        QCOMPARE(app.svc.recorder.printedPages().back().serial, next);
    }

    // The result for a sheet after the draws of a game: the line rule as the window shows it,
    // with the cells marked and the cells of complete lines.
    void claimResults_data()
    {
        QTest::addColumn<QList<int>>("freeCells");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QList<int>>("lineCells");
        const QList<int> centre{13};
        QTest::newRow("nothing drawn") << centre << QList<int>{} << "まだです" << QList<int>{};
        QTest::newRow("three of the top row") << centre << QList<int>{1, 16, 31} << "まだです" << QList<int>{};
        QTest::newRow("the top row a cell short") << centre << QList<int>{1, 16, 31, 46} << "リーチ（あと 1 つ）"
                                                  << QList<int>{};
        QTest::newRow("the top row") << centre << QList<int>{1, 16, 31, 46, 61}
                                     << "ビンゴ！ 5 回目（O-61）でそろいました" << QList<int>{1, 6, 11, 16, 21};
        QTest::newRow("at the draw of its last cell, others around")
            << centre << QList<int>{70, 1, 16, 31, 46, 72, 61, 75} << "ビンゴ！ 7 回目（O-61）でそろいました"
            << QList<int>{1, 6, 11, 16, 21};
        QTest::newRow("each column")
            << centre << QList<int>{1, 2, 3, 4, 16, 17, 18, 19, 20, 5, 46, 47, 48, 49, 50, 31, 32, 34, 35, 61, 62, 63, 64, 65}
            << "ビンゴ！ 9 回目（I-20）でそろいました"
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
        QTest::newRow("the bottom row") << centre << QList<int>{5, 20, 35, 50, 65}
                                        << "ビンゴ！ 5 回目（O-65）でそろいました" << QList<int>{5, 10, 15, 20, 25};
        QTest::newRow("the middle row through F") << centre << QList<int>{3, 18, 48, 63}
                                                  << "ビンゴ！ 4 回目（O-63）でそろいました" << QList<int>{3, 8, 13, 18, 23};
        QTest::newRow("the diagonal from the top left") << centre << QList<int>{65, 49, 17, 1}
                                                        << "ビンゴ！ 4 回目（B-1）でそろいました" << QList<int>{1, 7, 13, 19, 25};
        QTest::newRow("the diagonal from the bottom left") << centre << QList<int>{5, 19, 47, 61}
                                                           << "ビンゴ！ 4 回目（O-61）でそろいました" << QList<int>{5, 9, 13, 17, 21};
        QTest::newRow("two lines a cell short") << centre << QList<int>{3, 18, 48, 1, 2, 4} << "リーチ（あと 1 つ）が 2 列"
                                                << QList<int>{};
        QTest::newRow("two lines at one draw") << centre << QList<int>{2, 3, 4, 5, 16, 31, 46, 61, 1}
                                               << "ビンゴ！ 9 回目（B-1）でそろいました" << QList<int>{1, 2, 3, 4, 5, 6, 11, 16, 21};
        QTest::newRow("a later line keeps the first call") << centre << QList<int>{1, 16, 31, 46, 61, 2, 3, 4, 5}
                                                           << "ビンゴ！ 5 回目（O-61）でそろいました"
                                                           << QList<int>{1, 2, 3, 4, 5, 6, 11, 16, 21};
        QTest::newRow("no F: the centre's number counts") << QList<int>{} << QList<int>{3, 18, 48, 63}
                                                          << "リーチ（あと 1 つ）" << QList<int>{};
        QTest::newRow("no F: the centre drawn last") << QList<int>{} << QList<int>{3, 18, 48, 63, 33}
                                                     << "ビンゴ！ 5 回目（N-33）でそろいました" << QList<int>{3, 8, 13, 18, 23};
        QTest::newRow("F's number drawn changes nothing") << centre << QList<int>{33, 3, 18, 48}
                                                          << "リーチ（あと 1 つ）" << QList<int>{};
        QTest::newRow("three F cells on a diagonal") << QList<int>{1, 13, 25} << QList<int>{17, 49}
                                                     << "ビンゴ！ 2 回目（G-49）でそろいました" << QList<int>{1, 7, 13, 19, 25};
        QTest::newRow("F cells a cell short before any draw") << QList<int>{1, 7, 13, 19} << QList<int>{}
                                                              << "リーチ（あと 1 つ）" << QList<int>{};
        QTest::newRow("F cells alone make a line") << QList<int>{3, 8, 13, 18, 23} << QList<int>{}
                                                   << "ビンゴ！ 引く前からそろっています" << QList<int>{3, 8, 13, 18, 23};
    }
    void claimResults()
    {
        QFETCH(QList<int>, freeCells);
        QFETCH(QList<int>, draws);
        QFETCH(QString, result);
        QFETCH(QList<int>, lineCells);
        App app;
        const PrintedSheet sheet = fixture(1, 0, freeCells);
        recordInApp(app, {sheet});
        openAtari(app);
        checkSerial(app, "1");
        for (int x : draws)
            app.drawNumber(x);
        QCOMPARE(app.prog.m.kaisuu, Integer(draws.size()));
        QCOMPARE(::result(app), result);
        QCOMPARE(lineCellsShown(app), lineCells);
        QCOMPARE(markedCells(app), cellsMarkedBy(sheet, draws));
        QCOMPARE(cellCaptions(app), sheetCaptions(sheet));
        // A check typed again after the draws says the same.
        checkSerial(app, "1");
        QCOMPARE(::result(app), result);
    }

    // The window follows every draw and every new game while it is open, and starts from its
    // design state when opened again.
    // The automatic draw waits while a sheet is being checked and counts its whole wait again
    // once 当たり確認 is closed; the window open on no sheet, or refusing a serial, holds nothing.
    void theAutomaticDrawWaitsForAClaim_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("holds");
        QTest::newRow("a sheet") << "1" << true;
        QTest::newRow("no sheet of that serial") << "2" << false;
        QTest::newRow("nothing typed") << "" << false;
    }
    void theAutomaticDrawWaitsForAClaim()
    {
        QFETCH(QString, serial);
        QFETCH(bool, holds);
        App app;
        recordInApp(app, {fixture(1)});
        frmatari& f = openAtari(app);
        if (!serial.isEmpty())
            checkSerial(app, serial);
        test::trigger(app.prog.Frmbingo, "mnujidou");
        app.svc.clock.advance(60000);
        QCOMPARE(app.prog.m.kaisuu == 0, holds);
        if (!holds)
            return;
        // Let go half way through a second, the count goes on at the next whole one.
        app.svc.clock.advance(500);
        test::requestClose(f);
        QVERIFY(!f.visible());
        app.svc.clock.advance(14499);
        QVERIFY(!app.prog.Frmbingo.Timer1.enabled());
        app.svc.clock.advance(1);
        QVERIFY(app.prog.Frmbingo.Timer1.enabled());
    }

    void followsTheGame()
    {
        App app;
        const PrintedSheet sheet = fixture(1);
        recordInApp(app, {sheet});
        frmatari& f = openAtari(app);
        checkSerial(app, "1");
        const QList<int> draws{1, 16, 31, 46, 61};
        const QStringList results{"まだです", "まだです", "まだです", "リーチ（あと 1 つ）",
                                  "ビンゴ！ 5 回目（O-61）でそろいました"};
        for (int i = 0; i < draws.size(); ++i) {
            app.drawNumber(draws[i]);
            QCOMPARE(result(app), results[i]);
            QCOMPARE(markedCells(app), cellsMarkedBy(sheet, draws.mid(0, i + 1)));
        }
        test::click(app.prog.Frmbingo, "Command4");
        QVERIFY(f.visible());
        QCOMPARE(result(app), QString("まだです"));
        QCOMPARE(markedCells(app), QList<int>{13});
        QCOMPARE(lineCellsShown(app), QList<int>{});
        app.drawNumber(5);
        QCOMPARE(markedCells(app), (QList<int>{5, 13}));

        test::press(f, Qt::Key_Escape);
        QVERIFY(!f.loaded());
        app.drawNumber(20);
        openAtari(app);
        QCOMPARE(serialBox(app)->text(), QString());
        QCOMPARE(result(app), QString());
        QCOMPARE(cellCaptions(app), QStringList(25, QString()));
        QVERIFY(!combo(f)->isVisible());
        test::click(f, "Command1");
        QCOMPARE(result(app), QString("通し番号を入力してください"));
        checkSerial(app, "1");
        QCOMPARE(markedCells(app), (QList<int>{5, 10, 13}));
        test::click(f, "Command3");
        QVERIFY(!f.loaded());
    }

    // What the operator may type: a serial in half- or full-width digits with blanks around
    // it, a serial not in the ledger, and text that names no serial, which stays selected.
    void serialText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result"); // empty: the sheet of serial 57 is shown
        QTest::newRow("half-width") << "57" << "";
        QTest::newRow("full-width") << "５７" << "";
        QTest::newRow("blanks around") << " 57  " << "";
        QTest::newRow("full-width blanks around") << "　５７　" << "";
        QTest::newRow("a leading zero") << "057" << "";
        QTest::newRow("mixed widths") << "5７" << "";
        QTest::newRow("not recorded") << "58" << "通し番号 58 のカードは記録にありません";
        QTest::newRow("ten digits") << "9999999999" << "通し番号 9999999999 のカードは記録にありません";
        QTest::newRow("empty") << "" << "通し番号を入力してください";
        QTest::newRow("blanks only") << "   " << "通し番号を入力してください";
        QTest::newRow("letters") << "abc" << "通し番号は数字で入力してください";
        QTest::newRow("a digit and a letter") << "5a" << "通し番号は数字で入力してください";
        QTest::newRow("a blank inside") << "5 7" << "通し番号は数字で入力してください";
        QTest::newRow("a sign") << "-57" << "通し番号は数字で入力してください";
        QTest::newRow("a fraction") << "57.0" << "通し番号は数字で入力してください";
        QTest::newRow("another script's digit") << "٥٧" << "通し番号は数字で入力してください";
        QTest::newRow("zero") << "0" << "通し番号は 1 から始まります";
        QTest::newRow("zeros") << "000" << "通し番号は 1 から始まります";
    }
    void serialText()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        App app;
        const PrintedSheet sheet = fixture(57, 3);
        recordInApp(app, {fixture(1), sheet});
        openAtari(app);
        // What a check before showed is gone after one that fails.
        checkSerial(app, "1");
        checkSerial(app, text);
        QLineEdit* box = serialBox(app);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->selectedText(), text);
        QCOMPARE(box->hasFocus(), true);
        if (result.isEmpty()) {
            QCOMPARE(cellCaptions(app), sheetCaptions(sheet));
            QCOMPARE(::result(app), QString("まだです"));
            return;
        }
        QCOMPARE(::result(app), result);
        QCOMPARE(cellCaptions(app), QStringList(25, QString()));
        QCOMPARE(markedCells(app), QList<int>{});
        QVERIFY(!test::label(app.prog.frmatari, "lblinsatu").isVisible());
        // A draw changes nothing while no sheet is shown.
        app.drawNumber(1);
        QCOMPARE(::result(app), result);
        QCOMPARE(cellCaptions(app), QStringList(25, QString()));
    }

    // Every fault of the ledger: printing goes on, and the message after the run says which
    // sheets cannot be checked and why; a damaged file is put aside and told once.
    void ledgerFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("told");   // in the message after the first run, or for a damaged
                                                 // file as soon as the program opened its records
        QTest::addColumn<bool>("recorded");      // whether the run's sheets are in the ledger
        QTest::addColumn<QString>("checkSays");  // the claim check of the run's first serial
        const QString cannot = "のカードは記録できなかったため、当たり確認で確かめられません。";
        QTest::newRow("an unwritable folder") << "unwritable" << 2
                                              << QStringList{"通し番号 1〜2 " + cannot, "記録用のフォルダー", "作れません",
                                                             "通し番号は 1 から始めました"}
                                              << false << "記録を読めないため確認できません";
        QTest::newRow("a full disk") << "full" << 999 << QStringList{"通し番号 1〜999 " + cannot, "ディスクがいっぱい"}
                                     << false << "通し番号 1 のカードは記録にありません";
        QTest::newRow("locked by another program") << "locked" << 1
                                                   << QStringList{"通し番号 2 " + cannot, "別の marlop BINGO!", "2 秒待っても"}
                                                   << false << "通し番号 2 のカードは記録にありません";
        QTest::newRow("a damaged file") << "corrupt" << 2
                                        << QStringList{"記録用のファイルが壊れていたため", ".broken-", "新しい記録を始めました"}
                                        << true << "まだです";
    }
    void ledgerFaults()
    {
        QFETCH(QString, fault);
        QFETCH(int, count);
        QFETCH(QStringList, told);
        QFETCH(bool, recorded);
        QFETCH(QString, checkSays);
        QTemporaryDir dir;
        QString folder = dir.filePath("marlop-bingo");
        std::unique_ptr<TmpfsMount> disk;
        std::unique_ptr<OtherProgram> other;
        const QString file = QDir(folder).filePath(Database::fileName());
        if (fault == "unwritable") {
            QFile plain(dir.filePath("plain-file"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            folder = dir.filePath("plain-file/marlop-bingo");
        } else if (fault == "full") {
            // Room for the database with its tables, not for 999 sheets more.
            disk = std::make_unique<TmpfsMount>(folder, "size=184k");
            if (!disk->mounted())
                QSKIP("mounting a small file system needs root");
        } else if (fault == "corrupt") {
            QVERIFY(QDir().mkpath(folder));
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(8192, '\x5a'));
        }

        App app(1, test::dataIn(folder));
        if (fault == "locked") {
            // Another program takes the file for its own write once this one has it open.
            app.print("1");
            QVERIFY(app.svc.notices.empty());
            other = std::make_unique<OtherProgram>(file);
            QVERIFY(other->exec("BEGIN IMMEDIATE"));
            QVERIFY(other->exec("INSERT INTO print_session (started_ms) VALUES (1)"));
        }
        const int first = int(app.prog.frminsatu.insatumaime) + 1;
        // The game's journal, in the same file, tells of its own trouble at the start; a
        // damaged file is told then, once.
        const std::size_t toldBefore = app.svc.notices.size();
        app.print(QString::number(count));
        // The printing itself went on.
        QCOMPARE(int(app.svc.recorder.printedPages().size()), first - 1 + count);
        QCOMPARE(int(app.prog.frminsatu.insatumaime), first - 1 + count);
        QCOMPARE(int(app.svc.notices.size() - toldBefore), fault == "corrupt" ? 0 : 1);
        const auto [kind, said] = app.svc.notices.back();
        QCOMPARE(kind, Notice::Problem);
        for (const QString& part : told)
            QVERIFY2(said.contains(part), qPrintable(said));
        const std::vector<std::int64_t> inLedger = serials(newestSheets(app));
        QCOMPARE(std::count(inLedger.begin(), inLedger.end(), first) == 1, recorded);

        if (fault == "locked") {
            QVERIFY(other->exec("COMMIT"));
            app.print("2");
            QCOMPARE(int(app.svc.notices.size() - toldBefore), 1);
            QCOMPARE(serials(newestSheets(app)), (std::vector<std::int64_t>{1, 3, 4}));
        }
        if (fault == "corrupt") {
            // Told once: the next run and the claim check say nothing more of it.
            app.print("1");
            QCOMPARE(int(app.svc.notices.size()), 1);
            QCOMPARE(toldBefore, std::size_t(1));
            QCOMPARE(serials(newestSheets(app)), (std::vector<std::int64_t>{1, 2, 3}));
        }
        const std::size_t noticesBefore = app.svc.notices.size();
        openAtari(app);
        checkSerial(app, QString::number(first));
        QCOMPARE(result(app), checkSays);
        if (fault == "unwritable") {
            QCOMPARE(app.svc.notices.size(), noticesBefore + 1);
            QVERIFY(app.svc.notices.back().second.startsWith("当たり確認ができません。\n記録用のフォルダー"));
        } else {
            QCOMPARE(app.svc.notices.size(), noticesBefore);
        }
    }

    // The winners of the session in the order in which they completed, with the counts at
    // bingo and at reach, after the draws of a game.
    void winnersList_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("bingo");
        QTest::addColumn<int>("reach");
        QTest::newRow("before the first draw") << QList<int>{} << QStringList{} << 0 << 0;
        QTest::newRow("a row but its first cell") << QList<int>{16, 31, 46, 61}
                                                  << QStringList{"3 | 4 | O-61 |  | 横 1"} << 1 << 1;
        QTest::newRow("then its first cell") << QList<int>{16, 31, 46, 61, 1}
                                             << QStringList{"3 | 4 | O-61 |  | 横 1",
                                                            "1 | 5 | B-1 |  | 横 1"}
                                             << 2 << 0;
        QTest::newRow("a second line for both, later") << QList<int>{16, 31, 46, 61, 1, 3, 18, 48, 63}
                                                       << QStringList{"3 | 4 | O-61 |  | 横 1（後で 横 3）",
                                                                      "1 | 5 | B-1 |  | 横 1（後で 横 3）"}
                                                       << 2 << 0;
        QTest::newRow("two sheets at one call, by serial") << QList<int>{3, 18, 48, 63}
                                                           << QStringList{"1 | 4 | O-63 |  | 横 3",
                                                                          "3 | 4 | O-63 |  | 横 3"}
                                                           << 2 << 0;
        QTest::newRow("a column, then a diagonal") << QList<int>{2, 3, 4, 5, 17, 49, 65}
                                                   << QStringList{"3 | 4 | B-5 |  | 縦 B（後で 斜め ＼）"} << 1
                                                   << 1;
        QTest::newRow("two lines at one call, more later")
            << QList<int>{3, 4, 5, 17, 32, 47, 62, 2, 1, 16, 31, 46, 61}
            << QStringList{"1 | 8 | B-2 |  | 横 2（後で 横 1・縦 B）",
                           "3 | 8 | B-2 |  | 横 2・縦 B（後で 横 1）"}
            << 2 << 0;
        QTest::newRow("two sheets a cell short") << QList<int>{6, 21, 51, 66, 2, 3, 4} << QStringList{} << 0 << 2;
    }
    void winnersList()
    {
        QFETCH(QList<int>, draws);
        QFETCH(QStringList, rows);
        QFETCH(int, bingo);
        QFETCH(int, reach);
        App app;
        recordInApp(app, {fixture(1), fixture(2, 5), fixture(3, 0, {1, 13})});
        frmitiran& f = openItiran(app);
        QVERIFY(f.visible());
        for (int x : draws)
            app.drawNumber(x);
        QCOMPARE(listRows(app), rows);
        QCOMPARE(caption(f, "lblbingo"), QString("ビンゴ %1 枚").arg(bingo));
        QCOMPARE(caption(f, "lblreach"), QString("リーチ %1 枚").arg(reach));

        // Opened during the game, the list is the same.
        test::requestClose(f);
        QVERIFY(!f.loaded());
        openItiran(app);
        QCOMPARE(listRows(app), rows);
        QCOMPARE(caption(f, "lblbingo"), QString("ビンゴ %1 枚").arg(bingo));

        // "最初から" empties it; the next game starts from nothing.
        test::click(app.prog.Frmbingo, "Command4");
        QVERIFY(f.visible());
        QCOMPARE(listRows(app), QStringList{});
        QCOMPARE(caption(f, "lblbingo"), QString("ビンゴ 0 枚"));
        QCOMPARE(caption(f, "lblreach"), QString("リーチ 0 枚"));
        for (int x : {16, 31, 46, 61})
            app.drawNumber(x);
        QCOMPARE(listRows(app), QStringList{"3 | 4 | O-61 |  | 横 1"});
    }

    // ビンゴ一覧 is a table that sorts by the column whose header is clicked, once ascending,
    // twice descending, rows of equal values in the order they completed; draws go on adding
    // rows where the sort puts them, and the row selected stays with its sheet.
    void winnersSortByColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QList<int>>("serials");
        QTest::newRow("as they completed") << 1 << 0 << QList<int>{3, 1, 2, 4};
        QTest::newRow("通し番号") << 0 << 1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("通し番号, descending") << 0 << 2 << QList<int>{4, 3, 2, 1};
        QTest::newRow("回目, descending") << 1 << 1 << QList<int>{4, 2, 1, 3};
        QTest::newRow("回目 again") << 1 << 2 << QList<int>{3, 1, 2, 4};
        QTest::newRow("ナンバー") << 2 << 1 << QList<int>{1, 2, 4, 3};
        QTest::newRow("ナンバー, descending") << 2 << 2 << QList<int>{3, 4, 2, 1};
        QTest::newRow("列, equal ones as they completed") << 4 << 1 << QList<int>{2, 4, 3, 1};
        QTest::newRow("列, descending") << 4 << 2 << QList<int>{3, 1, 2, 4};
    }
    void winnersSortByColumn()
    {
        QFETCH(int, column);
        QFETCH(int, clicks);
        QFETCH(QList<int>, serials);
        App app;
        recordInApp(app, {fixture(1), fixture(2, 5), fixture(3, 0, {1, 13}), fixture(4, 10)});
        openItiran(app);
        auto* grid = test::find<QTableView>(app.prog.frmitiran, "Grid1");
        QStringList headers;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"通し番号", "回目", "ナンバー", "当選", "列"}));
        // Sheet 3 at call 4, sheet 1 at call 5, then sheet 2 at call 10.
        for (int x : {16, 31, 46, 61, 1, 21, 36, 51, 66, 6})
            app.drawNumber(x);
        QCOMPARE(listRows(app), (QStringList{"3 | 4 | O-61 |  | 横 1", "1 | 5 | B-1 |  | 横 1", "2 | 10 | B-6 |  | 横 1"}));
        QHeaderView* header = grid->horizontalHeader();
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toString() == "3")
                grid->selectRow(r);
        QCOMPARE(grid->model()->index(grid->currentIndex().row(), 0).data().toString(), QString("3"));
        // Sheet 4 at call 15, then a later line for sheets 3 and 1.
        for (int x : {26, 41, 56, 71, 11, 3, 18, 48, 63})
            app.drawNumber(x);
        QList<int> shown;
        for (const QString& row : listRows(app))
            shown << row.section(' ', 0, 0).toInt();
        QCOMPARE(shown, serials);
        QVERIFY(listRows(app).contains("3 | 4 | O-61 |  | 横 1（後で 横 3）"));
        QVERIFY(listRows(app).contains("4 | 15 | B-11 |  | 横 1"));
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid->selectionModel()->selectedRows().front().data().toString(), QString("3"));
    }

    // A row double-clicked, or Enter on it, shows its sheet in 当たり確認 on the event of the
    // list, also an older one; Ctrl+C and コピー copy the table as shown, the headers first.
    void aWinnerOpensInTheClaimCheck_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a double click") << "double click";
        QTest::newRow("Enter") << "Enter";
    }
    void aWinnerOpensInTheClaimCheck()
    {
        QFETCH(QString, how);
        QTemporaryDir folder;
        const QDateTime now = QDateTime::currentDateTime();
        {
            Database db(folder.path());
            Ledger ledger(db, now);
            QVERIFY(ledger.startEvent(now.addDays(-1)).ok());
            QVERIFY(recordSheets(ledger, {fixture(1, 5), fixture(2)}).ok());
            QVERIFY(ledger.startEvent(now.addSecs(-60)).ok());
            QVERIFY(recordSheets(ledger, {fixture(1), fixture(2, 5)}).ok());
        }
        App app(1, test::dataIn(folder.path()));
        frmitiran& f = openItiran(app);
        for (int x : {1, 16, 31, 46, 61})
            app.drawNumber(x);
        // The older event, where sheet 2 is at bingo.
        combo(f)->setFocus();
        QTest::keyClick(combo(f), Qt::Key_Down);
        QCOMPARE(listRows(app), QStringList{"2 | 5 | O-61 |  | 横 1"});
        auto* grid = test::find<QTableView>(f, "Grid1");
        const QModelIndex row = grid->model()->index(0, 2);
        if (how == "Enter") {
            takeKeyboard(f);
            grid->setFocus();
            grid->setCurrentIndex(row);
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            const QRect cell = grid->visualRect(row);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QVERIFY(app.prog.frmatari.visible());
        QCOMPARE(serialBox(app)->text(), QString("2"));
        QCOMPARE(cellCaptions(app), sheetCaptions(fixture(2)));
        QCOMPARE(combo(app.prog.frmatari)->currentIndex(), 1);
        QVERIFY2(result(app).startsWith("ビンゴ！ 5 回目（O-61）"), qPrintable(result(app)));

        const QString table = "通し番号\t回目\tナンバー\t当選\t列\n2\t5\tO-61\t\t横 1";
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), table);
        QGuiApplication::clipboard()->clear();
        test::click(f, "Command1");
        QCOMPARE(QGuiApplication::clipboard()->text(), table);
    }

    // The current event by default, an older one when chosen; a new event is followed at
    // once, and so is a run printed while the list is open.
    void winnersOfTheChosenEvent()
    {
        QTemporaryDir folder;
        {
            Database db(folder.path());
            Ledger older(db, QDateTime::currentDateTime().addDays(-1));
            QVERIFY(recordSheets(older, {fixture(1), fixture(2, 5)}).ok());
        }
        App app(1, test::dataIn(folder.path()));
        frmitiran& f = openItiran(app);
        QComboBox* events = combo(f);
        QCOMPARE(events->count(), 1);
        QVERIFY2(isEvent(events->itemText(0), "この大会", 2), qPrintable(events->itemText(0)));
        for (int x : {1, 16, 31, 46})
            app.drawNumber(x);
        QCOMPARE(caption(f, "lblreach"), QString("リーチ 1 枚"));

        startNewEvent(app);
        QCOMPARE(events->count(), 2);
        QCOMPARE(events->currentIndex(), 0);
        QVERIFY2(isEvent(events->itemText(0), "この大会", 0), qPrintable(events->itemText(0)));
        QVERIFY2(isEvent(events->itemText(1), "前の大会", 2), qPrintable(events->itemText(1)));
        QCOMPARE(caption(f, "lblreach"), QString("リーチ 0 枚"));

        app.print("40");
        // The run joins the list at once.
        QVERIFY2(isEvent(events->itemText(0), "この大会", 40), qPrintable(events->itemText(0)));
        app.drawNumber(61);
        QCOMPARE(events->count(), 2);
        QCOMPARE(events->currentIndex(), 0);
        QVERIFY2(isEvent(events->itemText(0), "この大会", 40), qPrintable(events->itemText(0)));
        // The list of the event's 40 sheets is what the line rule says of each.
        const QList<int> draws{1, 16, 31, 46, 61};
        std::vector<Integer> called(draws.begin(), draws.end());
        int atBingo = 0;
        int atReach = 0;
        for (const PrintedSheet& s : newestSheets(app)) {
            const LineResult r = judgeSheet(s, called);
            atBingo += r.bingo();
            atReach += !r.bingo() && r.reachCount() > 0;
        }
        QCOMPARE(caption(f, "lblbingo"), QString("ビンゴ %1 枚").arg(atBingo));
        QCOMPARE(caption(f, "lblreach"), QString("リーチ %1 枚").arg(atReach));
        QCOMPARE(int(listRows(app).size()), atBingo);

        events->setFocus();
        QTest::keyClick(events, Qt::Key_Down);
        QCOMPARE(events->currentIndex(), 1);
        QCOMPARE(listRows(app), QStringList{"1 | 5 | O-61 |  | 横 1"});
        // The choice holds while this run prints more.
        app.print("1");
        app.drawNumber(2);
        QCOMPARE(events->currentIndex(), 1);
        QVERIFY2(isEvent(events->itemText(0), "この大会", 41), qPrintable(events->itemText(0)));
        QCOMPARE(listRows(app), QStringList{"1 | 5 | O-61 |  | 横 1"});
    }

    // Checked again, a serial stays with the event the operator chose for it; another serial
    // starts from the current event, and so does the first one after it.
    void aCheckAgainKeepsTheChosenEvent()
    {
        QTemporaryDir folder;
        const QDateTime now = QDateTime::currentDateTime();
        {
            Database db(folder.path());
            Ledger ledger(db, now);
            QVERIFY(ledger.startEvent(now.addDays(-1)).ok());
            QVERIFY(recordSheets(ledger, {fixture(1, 5), fixture(2, 5)}).ok());
            QVERIFY(ledger.startEvent(now.addSecs(-60)).ok());
            QVERIFY(recordSheets(ledger, {fixture(1), fixture(2)}).ok());
        }
        App app(1, test::dataIn(folder.path()));
        frmatari& f = openAtari(app);
        checkSerial(app, "2");
        QComboBox* events = combo(f);
        QCOMPARE(events->count(), 2);
        events->setFocus();
        QTest::keyClick(events, Qt::Key_Down);
        QCOMPARE(events->currentIndex(), 1);
        QCOMPARE(cellCaptions(app), sheetCaptions(fixture(2, 5)));
        for (int again = 0; again < 2; ++again) {
            test::click(f, "Command1");
            QCOMPARE(events->currentIndex(), 1);
            QCOMPARE(cellCaptions(app), sheetCaptions(fixture(2, 5)));
        }
        checkSerial(app, "２");
        QCOMPARE(events->currentIndex(), 1);
        checkSerial(app, "1");
        QCOMPARE(events->currentIndex(), 0);
        QCOMPARE(cellCaptions(app), sheetCaptions(fixture(1)));
        checkSerial(app, "2");
        QCOMPARE(events->currentIndex(), 0);
        QCOMPARE(cellCaptions(app), sheetCaptions(fixture(2)));
    }

    // Events that would read the same in a chooser are told apart, by the seconds of their
    // start and then by their place, and both windows name each event alike.
    void eventsToldApart_data()
    {
        QTest::addColumn<QTime>("first");
        QTest::addColumn<QTime>("second");
        QTest::addColumn<int>("secondSheets");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("secondName");
        QTest::newRow("a minute apart") << QTime(18, 0, 5) << QTime(18, 1, 5) << 2 << "18:00〜、2 枚）"
                                        << "18:01〜、2 枚）";
        QTest::newRow("a minute, other counts") << QTime(18, 0, 5) << QTime(18, 0, 40) << 1 << "18:00〜、2 枚）"
                                                << "18:00〜、1 枚）";
        QTest::newRow("a minute, the same count") << QTime(18, 0, 5) << QTime(18, 0, 40) << 2
                                                  << "18:00:05〜、2 枚）" << "18:00:40〜、2 枚）";
        QTest::newRow("a second, the same count") << QTime(18, 0, 5, 100) << QTime(18, 0, 5, 600) << 2
                                                  << "18:00:05〜、2 枚、1 つ目）" << "18:00:05〜、2 枚、2 つ目）";
    }
    void eventsToldApart()
    {
        QFETCH(QTime, first);
        QFETCH(QTime, second);
        QFETCH(int, secondSheets);
        QFETCH(QString, firstName);
        QFETCH(QString, secondName);
        QTemporaryDir folder;
        const QDate day(2026, 12, 20);
        {
            Database db(folder.path());
            Ledger ledger(db, QDateTime(day, first));
            QVERIFY(ledger.startEvent(QDateTime(day, first)).ok());
            QVERIFY(recordSheets(ledger, {fixture(1), fixture(2, 5)}).ok());
            QVERIFY(ledger.startEvent(QDateTime(day, second)).ok());
            std::vector<PrintedSheet> sheets{fixture(1, 5)};
            if (secondSheets == 2)
                sheets.push_back(fixture(2));
            QVERIFY(recordSheets(ledger, sheets).ok());
            QVERIFY(ledger.startEvent(QDateTime(day, QTime(20, 0))).ok());
            QVERIFY(recordSheets(ledger, {fixture(1, 2)}).ok());
        }
        App app(1, test::dataIn(folder.path()));
        const QStringList expected{"この大会（2026/12/20 20:00〜、1 枚）", "前の大会（2026/12/20 " + secondName,
                                   "前の大会（2026/12/20 " + firstName};
        openItiran(app);
        QStringList listed;
        for (int i = 0; i < combo(app.prog.frmitiran)->count(); ++i)
            listed << combo(app.prog.frmitiran)->itemText(i);
        QCOMPARE(listed, expected);
        openAtari(app);
        checkSerial(app, "1");
        QStringList chooser;
        for (int i = 0; i < combo(app.prog.frmatari)->count(); ++i)
            chooser << combo(app.prog.frmatari)->itemText(i);
        QCOMPARE(chooser, expected);
        // One event with the serial: named as in the list.
        checkSerial(app, "2");
        QCOMPARE(combo(app.prog.frmatari)->count(), secondSheets == 2 ? 2 : 0);
        if (secondSheets == 1)
            QCOMPARE(caption(app.prog.frmatari, "lblinsatu"), expected[2]);
    }

    // Without a ledger the list is empty, says why in its place, and the operator is told.
    void winnersWithoutALedger()
    {
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain-file"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        App app(1, test::dataIn(dir.filePath("plain-file/marlop-bingo")));
        // The game's journal has told of the folder at the start.
        const std::size_t toldBefore = app.svc.notices.size();
        frmitiran& f = openItiran(app);
        QCOMPARE(int(app.svc.notices.size() - toldBefore), 1);
        QVERIFY(app.svc.notices.back().second.startsWith("ビンゴ一覧を作れません。\n記録用のフォルダー"));
        QCOMPARE(combo(f)->count(), 0);
        QCOMPARE(combo(f)->placeholderText(), QString("記録を読めません"));
        app.drawNumber(1);
        QCOMPARE(listRows(app), QStringList{});
        QCOMPARE(caption(f, "lblbingo"), QString("ビンゴ 0 枚"));
        QCOMPARE(int(app.svc.notices.size() - toldBefore), 1);
    }

    // 「当選にする」 makes the sheet shown a winner of the round with the next prize, which
    // ビンゴ一覧 marks and the venue display announces; a second claim on the same sheet is
    // told that it is one already and changes nothing; the last confirmation is taken back,
    // and its prize goes to the next winner. The record of rounds holds what the game holds.
    void confirmingWinners()
    {
        App app;
        recordInApp(app, {fixture(1), fixture(2, 5), fixture(3, 0, {1, 13})});
        const std::int64_t event = app.prog.storage.ledger().currentEvent().value.id;
        app.chooseRound({}, {"1 等 自転車", "2 等 お米"});
        frmatari& f = openAtari(app);
        openItiran(app);
        test::trigger(app.prog.Frmbingo, "mnukaijou");
        QVERIFY(!button(f, "Command2")->isEnabled());
        QVERIFY(!button(f, "Command4")->isEnabled());
        QCOMPARE(caption(f, "lblkai"), QString("第 1 ゲーム・1 列"));
        for (int x : {16, 31, 46, 61, 1})
            app.drawNumber(x);
        // Not complete: nothing to confirm.
        checkSerial(app, "2");
        QVERIFY(!button(f, "Command2")->isEnabled());

        checkSerial(app, "1");
        QVERIFY(button(f, "Command2")->isEnabled());
        QCOMPARE(button(f, "Command2")->text(), QString("当選にする"));
        test::click(f, "Command2");
        QCOMPARE(::result(app), QString("ビンゴ！ 5 回目（B-1）でそろいました\n当選にしました（1 等 自転車）"));
        QCOMPARE(winnersOf(app.prog.game), QStringList{"1 1 等 自転車"});
        const RoundWinner first = app.prog.game.round().winners.front();
        QCOMPARE(first.event, event);
        QCOMPARE(first.call, 5);
        QCOMPARE(first.number, Integer(1));
        QCOMPARE(first.lines, lineBit(rowLine(0)));
        QCOMPARE(first.confirmed, app.svc.now());
        QVERIFY(button(f, "Command4")->isEnabled());
        QCOMPARE(listRows(app), (QStringList{"3 | 4 | O-61 |  | 横 1",
                                             "1 | 5 | B-1 | ★1 等 自転車 | 横 1"}));
        QCOMPARE(app.prog.frmkaijou.round().bannerText(), QString("ビンゴ！ 通し番号 1（1 等 自転車）"));

        checkSerial(app, "3");
        test::click(f, "Command2");
        QCOMPARE(winnersOf(app.prog.game), (QStringList{"1 1 等 自転車", "3 2 等 お米"}));
        QCOMPARE(app.prog.frmkaijou.round().bannerText(), QString("ビンゴ！ 通し番号 3（2 等 お米）"));
        QCOMPARE(app.prog.frmkaijou.round().bandText(), QString("第 1 ゲーム　1 列　当選　1 番（1 等 自転車）　3 番（2 等 お米）"));

        // The same sheet claimed again: its standing shows as it is checked, and again at the
        // button, which confirms nothing.
        checkSerial(app, "1");
        QCOMPARE(::result(app), QString("ビンゴ！ 5 回目（B-1）でそろいました\nこの回で当選済み（1 等 自転車）"));
        test::click(f, "Command2");
        QCOMPARE(::result(app), QString("ビンゴ！ 5 回目（B-1）でそろいました\nこの回で当選済み（1 等 自転車）"));
        QCOMPARE(winnersOf(app.prog.game), (QStringList{"1 1 等 自転車", "3 2 等 お米"}));
        // A draw keeps its standing in view.
        app.drawNumber(75);
        QCOMPARE(::result(app), QString("ビンゴ！ 5 回目（B-1）でそろいました\nこの回で当選済み（1 等 自転車）"));

        // The last confirmation taken back, whichever sheet is shown.
        test::click(f, "Command4");
        QCOMPARE(::result(app),
                 QString("ビンゴ！ 5 回目（B-1）でそろいました\n通し番号 3 の当選（2 等 お米）を取り消しました"));
        QCOMPARE(winnersOf(app.prog.game), QStringList{"1 1 等 自転車"});
        QCOMPARE(app.prog.frmkaijou.round().bannerText(), QString());
        QCOMPARE(listRows(app), (QStringList{"3 | 4 | O-61 |  | 横 1",
                                             "1 | 5 | B-1 | ★1 等 自転車 | 横 1"}));
        // Its prize goes to the next winner.
        checkSerial(app, "3");
        test::click(f, "Command2");
        QCOMPARE(winnersOf(app.prog.game), (QStringList{"1 1 等 自転車", "3 2 等 お米"}));
        test::click(f, "Command4");
        test::click(f, "Command4");
        QVERIFY(app.prog.game.round().winners.empty());
        QVERIFY(!button(f, "Command4")->isEnabled());
        QCOMPARE(::result(app), QString("ビンゴ！ 4 回目（O-61）でそろいました\n通し番号 1 の当選（1 等 自転車）を取り消しました"));
        checkSerial(app, "3");
        test::click(f, "Command2");
        checkSerial(app, "1");
        test::click(f, "Command2");
        QCOMPARE(winnersOf(app.prog.game), (QStringList{"3 1 等 自転車", "1 2 等 お米"}));

        // Written as they happened.
        QCoreApplication::processEvents();
        const auto rounds = app.prog.storage.rounds().ofEvent(event);
        QVERIFY2(rounds.ok(), qPrintable(rounds.status.reason));
        QCOMPARE(int(rounds.value.size()), 1);
        QCOMPARE(rounds.value[0].number, 1);
        QCOMPARE(rounds.value[0].prizes, (QStringList{"1 等 自転車", "2 等 お米"}));
        QCOMPARE(rounds.value[0].calls, app.prog.game.calls());
        QVERIFY(rounds.value[0].winners == app.prog.game.round().winners);
        QVERIFY(app.svc.notices.empty());
    }

    // The round's pattern changed in the middle of a game: 当たり確認 and ビンゴ一覧 judge the
    // draws so far again by it, and follow the draws after it by it.
    void patternChangedMidRound_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("cells");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QStringList>("rows");
        // A draw after the change, and the result then.
        QTest::addColumn<int>("next");
        QTest::addColumn<QString>("then");
        QTest::newRow("四すみ") << int(PatternKind::FourCorners) << 0u << QList<int>{1, 5, 61, 65}
                              << "ビンゴ！ 4 回目（O-65）でそろいました" << QList<int>{1, 5, 21, 25}
                              << QStringList{"1 | 4 | O-65 |  | 四すみ"} << 2
                              << "ビンゴ！ 4 回目（O-65）でそろいました";
        QTest::newRow("四すみ a cell short") << int(PatternKind::FourCorners) << 0u << QList<int>{1, 5, 61}
                                          << "リーチ（あと 1 つ）" << QList<int>{} << QStringList{} << 65
                                          << "ビンゴ！ 4 回目（O-65）でそろいました";
        QTest::newRow("2 列 a line short") << int(PatternKind::TwoLines) << 0u << QList<int>{1, 16, 31, 46, 61, 2, 17}
                                         << "まだです" << QList<int>{} << QStringList{} << 32 << "まだです";
        QTest::newRow("2 列") << int(PatternKind::TwoLines) << 0u
                             << QList<int>{1, 16, 31, 46, 61, 2, 17, 32, 47, 62}
                             << "ビンゴ！ 10 回目（O-62）でそろいました"
                             << QList<int>{1, 2, 6, 7, 11, 12, 16, 17, 21, 22}
                             << QStringList{"1 | 10 | O-62 |  | 横 1・横 2"} << 3
                             << "ビンゴ！ 10 回目（O-62）でそろいました";
        QTest::newRow("X a cell short") << int(PatternKind::Cross) << 0u << QList<int>{1, 17, 49, 65, 5, 19, 47}
                                      << "リーチ（あと 1 つ）" << QList<int>{} << QStringList{} << 61
                                      << "ビンゴ！ 8 回目（O-61）でそろいました";
        QTest::newRow("one's own: the centre column") << int(PatternKind::Custom) << uint(lineCells(columnLine(2)))
                                                     << QList<int>{31, 32, 34, 35} << "ビンゴ！ 4 回目（N-35）でそろいました"
                                                     << QList<int>{11, 12, 13, 14, 15}
                                                     << QStringList{"1 | 4 | N-35 |  | 好きな形"} << 1
                                                     << "ビンゴ！ 4 回目（N-35）でそろいました";
    }
    void patternChangedMidRound()
    {
        QFETCH(int, kind);
        QFETCH(uint, cells);
        QFETCH(QList<int>, draws);
        QFETCH(QString, result);
        QFETCH(QList<int>, shown);
        QFETCH(QStringList, rows);
        QFETCH(int, next);
        QFETCH(QString, then);
        App app;
        const PrintedSheet sheet = fixture(1);
        recordInApp(app, {sheet});
        openAtari(app);
        frmitiran& list = openItiran(app);
        checkSerial(app, "1");
        for (int x : draws)
            app.drawNumber(x);
        const Pattern pattern = PatternKind(kind) == PatternKind::Custom ? Pattern::customCells(cells)
                                                                         : Pattern::of(PatternKind(kind));
        app.chooseRound(pattern);
        QCOMPARE(app.prog.game.round().pattern, pattern);
        QCOMPARE(::result(app), result);
        QCOMPARE(lineCellsShown(app), shown);
        QCOMPARE(markedCells(app), cellsMarkedBy(sheet, draws));
        QCOMPARE(listRows(app), rows);
        QCOMPARE(button(app.prog.frmatari, "Command2")->isEnabled(), !rows.isEmpty());
        QCOMPARE(caption(app.prog.frmatari, "lblkai"), "第 1 ゲーム・" + patternCaption(pattern));

        // The next draw in that pattern, as the list opened afresh has it too.
        app.drawNumber(next);
        QCOMPARE(::result(app), then);
        const QStringList following = listRows(app);
        test::requestClose(list);
        openItiran(app);
        QCOMPARE(listRows(app), following);
        QCOMPARE(following.size(), then.startsWith("ビンゴ") ? 1 : 0);
    }

    // The room sees how many sheets of the current event are at reach and at bingo, counted as
    // ビンゴ一覧 counts them, after each draw, a new game (once the room's wait for its undo is
    // over) and its undo, a run printed during the game and a new event; only while
    // 会場にリーチ数を出す is checked, and only while the event has sheets.
    void theRoomSeesHowCloseItIs_data()
    {
        QTest::addColumn<QString>("steps");
        // Each step: a number drawn, "+n" (n draws of the program's own), "esc" (最初から, and the
        // room's wait), "undo", "print" (forty sheets more), "event" (新しい大会), "off" or "on" (the menu item), "close" or "open"
        // (the display), "corners" (the round's pattern becomes 四すみ).
        QTest::addColumn<QString>("last"); // what the room reads at the end; "" for nothing
        QTest::newRow("draw by draw") << "16 31 46 61 1 3 18 48 63" << "リーチ 0 枚　ビンゴ 2 枚";
        QTest::newRow("two a cell short") << "6 21 51 66 2 3 4" << "リーチ 2 枚　ビンゴ 0 枚";
        QTest::newRow("a new game") << "16 31 46 61 esc 1" << "リーチ 0 枚　ビンゴ 0 枚";
        QTest::newRow("a new game undone") << "16 31 46 61 esc undo" << "リーチ 1 枚　ビンゴ 1 枚";
        QTest::newRow("runs printed during the game") << "16 31 46 print +20 print +10" << "*";
        QTest::newRow("a new event without sheets") << "16 31 46 61 event 1" << "";
        QTest::newRow("a new event, then a run") << "16 31 event 46 print +20" << "*";
        QTest::newRow("turned off and on") << "16 off 31 46 61 on" << "リーチ 1 枚　ビンゴ 1 枚";
        QTest::newRow("turned off") << "16 31 46 61 off" << "";
        QTest::newRow("the round's pattern changed") << "16 31 46 61 1 corners" << "リーチ 0 枚　ビンゴ 0 枚";
        QTest::newRow("opened again during the game") << "16 31 close 46 61 open" << "リーチ 1 枚　ビンゴ 1 枚";
    }
    void theRoomSeesHowCloseItIs()
    {
        QFETCH(QString, steps);
        QFETCH(QString, last);
        App app;
        recordInApp(app, {fixture(1), fixture(2, 5), fixture(3, 0, {1, 13})});
        frmitiran& list = openItiran(app);
        QAction* item = test::find<QAction>(app.prog.Frmbingo, "mnureach");
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        test::trigger(app.prog.Frmbingo, "mnukaijou");
        frmkaijou& venue = app.prog.frmkaijou;
        QVERIFY(test::label(venue, "lblreach").isHidden());
        test::trigger(app.prog.Frmbingo, "mnureach");
        QVERIFY(item->isChecked());
        bool open = true;
        for (const QString& step : steps.split(' ')) {
            if (step == "esc") {
                test::press(app.prog.Frmbingo, Qt::Key_Escape);
                app.svc.clock.advance(newGameNoticeMs);
            } else if (step == "undo") {
                test::trigger(app.prog.Frmbingo, "mnutorikesi");
            } else if (step == "print") {
                app.print("40");
            } else if (step.startsWith('+')) {
                for (int i = step.toInt(); i > 0; --i)
                    app.draw();
            } else if (step == "event") {
                startNewEvent(app);
            } else if (step == "off" || step == "on") {
                test::trigger(app.prog.Frmbingo, "mnureach");
                QCOMPARE(item->isChecked(), step == "on");
            } else if (step == "close") {
                test::requestClose(venue);
                open = false;
            } else if (step == "corners") {
                app.chooseRound(Pattern::of(PatternKind::FourCorners));
            } else if (step == "open") {
                test::trigger(app.prog.Frmbingo, "mnukaijou");
                open = true;
            } else {
                app.drawNumber(step.toInt());
            }
            if (!open)
                continue;
            Label& counts = test::label(venue, "lblreach");
            const bool shown = item->isChecked() && !newestSheets(app).empty();
            QVERIFY2(counts.isVisible() == shown, qPrintable(step));
            if (shown)
                QCOMPARE(counts.caption(), caption(list, "lblreach") + "　" + caption(list, "lblbingo"));
        }
        Label& counts = test::label(venue, "lblreach");
        if (last.isEmpty())
            QVERIFY(!counts.isVisible());
        else if (last != "*")
            QCOMPARE(counts.caption(), last);
    }

    // 会場にリーチ数を出す is off until the operator turns it on, and the choice holds in the
    // next run of the program.
    void theReachChoiceIsRemembered_data()
    {
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("on");
        QTest::newRow("never chosen") << 0 << false;
        QTest::newRow("turned on") << 1 << true;
        QTest::newRow("turned on and off again") << 2 << false;
    }
    void theReachChoiceIsRemembered()
    {
        QFETCH(int, toggles);
        QFETCH(bool, on);
        QTemporaryDir dir;
        const QString folder = dir.filePath("marlop-bingo");
        const QString settings = dir.filePath("settings.ini");
        auto services = [&](test::TestServices& svc) {
            test::dataIn(folder)(svc);
            test::settingsIn(settings)(svc);
        };
        {
            App first(1, services);
            recordInApp(first, {fixture(1)});
            for (int i = 0; i < toggles; ++i)
                test::trigger(first.prog.Frmbingo, "mnureach");
        }
        App next(1, services);
        QCOMPARE(test::find<QAction>(next.prog.Frmbingo, "mnureach")->isChecked(), on);
        for (int x : {16, 31, 46})
            next.drawNumber(x);
        test::trigger(next.prog.Frmbingo, "mnukaijou");
        Label& counts = test::label(next.prog.frmkaijou, "lblreach");
        QCOMPARE(counts.isVisible(), on);
        if (on)
            QCOMPARE(counts.caption(), QString("リーチ 0 枚　ビンゴ 0 枚"));
        next.drawNumber(61);
        if (on)
            QCOMPARE(counts.caption(), QString("リーチ 1 枚　ビンゴ 0 枚"));
    }

    // A serial typed on any window that shows the game, in either width, opens 当たり確認 with
    // its digits in the box and the keyboard there: the serial and Enter give the verdict. Esc
    // closes it and gives the keyboard back to the window typed on, where Enter draws again.
    // The same with the game over and without a ledger, each with its usual answer.
    void typingASerialAnywhere_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("verdict"); // how the result begins
        QTest::newRow("the main window") << "Frmbingo" << "57" << "" << "リーチ（あと 1 つ）";
        QTest::newRow("the main window, full width") << "Frmbingo" << "５７" << "" << "リーチ（あと 1 つ）";
        QTest::newRow("the big number window") << "frmbig" << "57" << "" << "リーチ（あと 1 つ）";
        QTest::newRow("the venue display, full width") << "frmkaijou" << "５７" << "" << "リーチ（あと 1 つ）";
        QTest::newRow("one digit") << "Frmbingo" << "1" << "" << "まだです";
        QTest::newRow("a serial not printed") << "frmbig" << "123" << "" << "通し番号 123 のカードは記録にありません";
        QTest::newRow("the game over") << "Frmbingo" << "57" << "over" << "ビンゴ！ ";
        QTest::newRow("the game over, the venue display") << "frmkaijou" << "1" << "over" << "ビンゴ！ ";
        QTest::newRow("no ledger") << "Frmbingo" << "57" << "no ledger" << "記録を読めないため確認できません";
    }
    void typingASerialAnywhere()
    {
        QFETCH(QString, window);
        QFETCH(QString, serial);
        QFETCH(QString, state);
        QFETCH(QString, verdict);
        QTemporaryDir dir;
        QString folder = dir.filePath("marlop-bingo");
        if (state == "no ledger") {
            QFile plain(dir.filePath("plain-file"));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            folder = dir.filePath("plain-file/marlop-bingo");
        }
        App app(1, test::dataIn(folder));
        if (state != "no ledger")
            recordInApp(app, {fixture(1, 3), fixture(57)});
        for (int x : {1, 16, 31, 46})
            app.drawNumber(x);
        if (state == "over")
            app.drawUpTo(74);
        Form& typedOn = test::window(app.prog, window);
        if (&typedOn == &app.prog.frmbig)
            test::trigger(app.prog.Frmbingo, "mnubig");
        if (&typedOn == &app.prog.frmkaijou)
            test::trigger(app.prog.Frmbingo, "mnukaijou");
        takeKeyboard(typedOn);
        const int kaisuu = app.prog.m.kaisuu;
        const std::size_t told = app.svc.notices.size();

        QCOMPARE(typeKeys(serial.left(1)), 1);
        frmatari& f = app.prog.frmatari;
        QVERIFY(f.visible());
        QCOMPARE(QApplication::activeWindow(), f.window());
        QCOMPARE(keyboard(), serialBox(app));
        QCOMPARE(serialBox(app)->text(), serial.left(1));
        const int keys = 1 + typeKeys(serial.mid(1) + "\n");
        QCOMPARE(serialBox(app)->text(), serial);
        QVERIFY2(result(app).startsWith(verdict), qPrintable(result(app)));
        // The serial's digits and Enter, and nothing else.
        QCOMPARE(keys, int(serial.size()) + 1);
        QCOMPARE(app.prog.m.kaisuu, Integer(kaisuu));
        QVERIFY(!app.prog.Frmbingo.Timer1.enabled());
        QCOMPARE(app.svc.notices.size(), told + (state == "no ledger" ? 1 : 0));

        typeKeys("\x1b");
        QVERIFY(!f.loaded());
        QCOMPARE(QApplication::activeWindow(), typedOn.window());
        if (state == "over") {
            app.svc.modalAnswers.push_back([](Form& w) { test::answer(w, "Command2"); });
            typeKeys("\n");
            QCOMPARE(app.svc.modalsOpened, QStringList{"frmowari"});
            QVERIFY(app.svc.ended());
            return;
        }
        typeKeys("\n");
        app.svc.clock.advance(6000);
        QCOMPARE(app.prog.m.kaisuu, Integer(kaisuu + 1));
        QVERIFY(app.svc.modalsOpened.isEmpty());
    }

    // Enter checks where 当たり確認 has the keyboard and draws on the main window otherwise,
    // also while 当たり確認 stays open beside it; digits typed elsewhere start a new serial,
    // except those that reach the window typed on before 当たり確認 has the keyboard.
    void enterHasTwoMeanings()
    {
        App app;
        recordInApp(app, {fixture(1), fixture(57)});
        frmatari& f = app.prog.frmatari;
        takeKeyboard(app.prog.Frmbingo);
        typeKeys("57\n");
        QCOMPARE(result(app), QString("まだです"));
        for (int again = 0; again < 2; ++again)
            typeKeys("\n");
        QCOMPARE(app.prog.m.kaisuu, Integer(0));
        QVERIFY(!app.prog.Frmbingo.Timer1.enabled());

        // The operator clicks the main window: Enter draws, and 当たり確認 follows the draw.
        takeKeyboard(app.prog.Frmbingo);
        QVERIFY(f.visible());
        for (int tick = 0; tick < 9; ++tick)
            app.svc.rnd.push(0.0);
        app.svc.rnd.pushPick(1, 75, 1);
        typeKeys("\n");
        app.svc.clock.advance(6000);
        QCOMPARE(app.prog.m.kaisuu, Integer(1));
        QCOMPARE(markedCells(app), (QList<int>{1, 13}));

        // A new serial over the one shown; two digits that reach the main window before
        // 当たり確認 is in front are one serial.
        takeKeyboard(app.prog.Frmbingo);
        QWidget* mainKeys = keyboard();
        QTest::sendKeyEvent(QTest::Click, mainKeys, Qt::Key_1, QStringLiteral("1"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, mainKeys, Qt::Key_0, QStringLiteral("０"), Qt::NoModifier);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), f.window());
        QCOMPARE(serialBox(app)->text(), QString("1０"));
        // Typed in the box, the serial is the operator's own: a digit reaching the main window
        // after it starts another.
        typeKeys("5");
        QCOMPARE(serialBox(app)->text(), QString("1０5"));
        QTest::sendKeyEvent(QTest::Click, mainKeys, Qt::Key_7, QStringLiteral("7"), Qt::NoModifier);
        QCOMPARE(serialBox(app)->text(), QString("7"));
        takeKeyboard(app.prog.Frmbingo);
        typeKeys("1");
        QCOMPARE(serialBox(app)->text(), QString("1"));
        typeKeys("\n");
        QCOMPARE(cellCaptions(app), sheetCaptions(fixture(1)));
        QCOMPARE(markedCells(app), (QList<int>{1, 13}));

        // A digit typed on 当たり確認 itself, away from its box, goes into it too.
        test::find<QPushButton>(f, "Command1")->setFocus();
        typeKeys("57");
        QCOMPARE(serialBox(app)->text(), QString("57"));
        // Keys with Ctrl are no serial.
        takeKeyboard(app.prog.Frmbingo);
        QTest::keyClick(keyboard(), Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(QApplication::activeWindow(), app.prog.Frmbingo.window());
        QCOMPARE(serialBox(app)->text(), QString("57"));
    }

    void theMenu()
    {
        App app;
        QAction* atari = app.prog.Frmbingo.window()->findChild<QAction*>("mnuatari");
        QAction* itiran = app.prog.Frmbingo.window()->findChild<QAction*>("mnuitiran");
        QVERIFY(atari && itiran);
        QCOMPARE(atari->text(), QString("当たり確認"));
        QCOMPARE(itiran->text(), QString("ビンゴ一覧"));
        auto* menu = app.prog.Frmbingo.window()->findChild<QMenu*>("mnukakunin");
        QVERIFY(menu);
        QCOMPARE(menu->title(), QString("確認"));
        QCOMPARE(menu->actions(), (QList<QAction*>{atari, itiran}));
        QList<QAction*> bar = app.prog.Frmbingo.window()->findChild<QMenuBar*>()->actions();
        QCOMPARE(bar.back(), menu->menuAction());
        QCOMPARE(bar[bar.size() - 2]->text(), QString("制限等"));
        // Both windows are modeless: the main window draws while they are open.
        openAtari(app);
        openItiran(app);
        QVERIFY(app.svc.modalsOpened.isEmpty());
        app.draw();
        QCOMPARE(app.prog.m.kaisuu, Integer(1));
    }
};

BINGO_TEST_MAIN(TestClaim)
#include "test_claim.moc"
