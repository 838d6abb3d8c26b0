// The rounds of an evening: 「ゲームの設定」 with its patterns as pictures, its own cells and
// its prizes; the record of rounds written as they are played, numbered on after a restart and
// from 1 at a new event; and 「大会の記録」 listed, saved as a PDF read back through pdftotext and
// as a CSV file parsed, with nothing called saved that was not.

#include "drive.h"
#include "platform/look.h"
#include "storage/database.h"
#include "storage/ledger.h"
#include "storage/rounds.h"
#include "windows/rounds/kiroku_files.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>
#include <optional>

using namespace bingo;
using bingo::test::App;

namespace {

// A sheet whose column c holds 15c + 1 … 15c + 5 from the top, the centre "F".
PrintedSheet fixture(std::int64_t serial, int offset = 0)
{
    PrintedSheet s;
    s.serial = serial;
    for (int k = 1; k <= 25; ++k)
        s.numbers[std::size_t(k)] = Integer(15 * cellColumn(k) + cellRow(k) + 1 + offset);
    s.setFree(13);
    return s;
}

void recordInApp(App& app, std::vector<PrintedSheet> sheets)
{
    PrintRunRecord run;
    run.started = QDateTime::currentDateTime();
    run.finished = run.started;
    run.printer = QStringLiteral("fixture");
    run.sheets = std::move(sheets);
    const StorageStatus recorded = app.prog.storage.ledger().record(run).status;
    QVERIFY2(recorded.ok(), qPrintable(recorded.reason));
}

std::int64_t currentEvent(App& app)
{
    return app.prog.storage.ledger().currentEvent().value.id;
}

// The sheet confirmed as the operator does it: its serial checked in 当たり確認, then 「当選にする」.
void confirm(App& app, std::int64_t serial)
{
    test::trigger(app.prog.Frmbingo, "mnuatari");
    app.prog.frmatari.ctl().Text1->setText(QString::number(serial));
    test::click(app.prog.frmatari, "Command1");
    test::click(app.prog.frmatari, "Command2");
}

std::vector<Round> recorded(App& app)
{
    QCoreApplication::processEvents();
    const auto rounds = app.prog.storage.rounds().ofEvent(currentEvent(app));
    if (!rounds.ok())
        qWarning("%s", qPrintable(rounds.status.reason));
    return rounds.value;
}

QStringList summary(const std::vector<Round>& rounds)
{
    QStringList out;
    for (const Round& r : rounds) {
        QStringList winners;
        for (const RoundWinner& w : r.winners)
            winners << QString::number(w.serial);
        out << QStringLiteral("%1: %2 calls, winners %3").arg(r.number).arg(r.calls.size()).arg(winners.join(','));
    }
    return out;
}

// The cells of 「ゲームの設定」 as a picture, a row of five a line: X ticked, . not, lower case
// where the operator cannot change them.
QString cellPicture(frmkai& f)
{
    QStringList rows;
    for (int row = 0; row < 5; ++row) {
        QString line;
        for (int column = 0; column < 5; ++column) {
            const CheckBox& box = f.Chkmasu(5 * column + row + 1);
            const QChar mark = box.isChecked() ? QLatin1Char('X') : QLatin1Char('.');
            line += box.isEnabled() ? mark : mark.toLower();
        }
        rows << line;
    }
    return rows.join(QLatin1Char('/'));
}

// Runs check inside 「ゲームの設定」 while it waits, then answers it as how says.
void withSettings(App& app, const std::function<void(frmkai&)>& check, const QString& how = QStringLiteral("Command1"))
{
    app.svc.modalAnswers.push_back([&app, check, how](Form& f) {
        check(app.prog.frmkai);
        if (f.visible())
            test::answer(f, how);
    });
    test::trigger(app.prog.Frmbingo, "mnukai");
}

// Text without its blanks, which pdftotext lays out as it finds room: a full-width blank
// read back as one or more plain ones, or as none.
QString unspaced(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

std::optional<QString> output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A CSV file read as RFC 4180 has it: quoted fields may hold commas, quotes and line breaks.
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << std::exchange(field, {});
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row << std::exchange(field, {});
            rows << std::exchange(row, {});
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// Disk calls that fail as a full disk does, at the first write or at the flush to disk.
class FailingDisk : public DiskCalls {
public:
    explicit FailingDisk(bool atSync) : atSync_(atSync) {}
    ssize_t write(int fd, const char* data, std::size_t size) override
    {
        if (atSync_)
            return DiskCalls::write(fd, data, size);
        errno = ENOSPC;
        return -1;
    }
    int sync(int fd) override
    {
        if (!atSync_)
            return DiskCalls::sync(fd);
        errno = EIO;
        return -1;
    }

private:
    bool atSync_;
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// An evening of two rounds with winners, the second for its own pattern and prizes.
EveningRecord twoRounds()
{
    const QDateTime at = QDateTime(QDate(2026, 12, 20), QTime(18, 0)).toUTC();
    Round first{.event = 4, .number = 1, .started = at};
    for (int x : {5, 20, 33, 50, 65})
        first.calls.push_back({Integer(x), at.addSecs(60 * qint64(first.calls.size() + 1))});
    first.winners.push_back({.event = 4, .serial = 18, .call = 5, .number = 65, .lines = lineBit(rowLine(4)),
                             .confirmed = at.addSecs(330)});
    Round second{.event = 4, .number = 2, .started = at.addSecs(900), .pattern = Pattern::of(PatternKind::FourCorners),
                 .prizes = {"1 等 自転車", "2 等 \"特上\", お米", "=SUM(A1)"}};
    for (int x : {1, 5, 61, 65, 7})
        second.calls.push_back({Integer(x), at.addSecs(900 + 60 * qint64(second.calls.size() + 1))});
    second.winners = {{.event = 4, .serial = 7, .prize = "1 等 自転車", .call = 4, .number = 65, .confirmed = at.addSecs(1150)},
                      {.event = 3, .serial = 2, .prize = "2 等 \"特上\", お米", .call = 4, .number = 65,
                       .confirmed = at.addSecs(1160)},
                      {.event = 4, .serial = 9, .prize = "=SUM(A1)", .confirmed = at.addSecs(1170)}};
    return {{.id = 4, .started = at, .sheetCount = 120, .current = true}, {first, second}};
}

} // namespace

class TestRounds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The window names the round and how far it is played, and shows the round's pattern.
    void settingsShowTheRound()
    {
        App app;
        withSettings(app, [](frmkai& f) {
            QCOMPARE(f.window()->windowTitle(), QString("ゲームの設定"));
            QCOMPARE(f.ctl().lblkai->caption(), QString("第 1 ゲーム（これから始めるゲーム）"));
            QVERIFY(f.ctl().Option[0]->isChecked());
            QCOMPARE(cellPicture(f), QString("...../...../...../...../....."));
            QCOMPARE(f.ctl().Text1->toPlainText(), QString());
        });
        app.chooseRound(Pattern::of(PatternKind::Frame), {"1 等", "2 等"});
        app.drawUpTo(3);
        withSettings(app, [](frmkai& f) {
            QCOMPARE(f.ctl().lblkai->caption(), QString("第 1 ゲーム（3 回目まで呼びました）"));
            QVERIFY(f.ctl().Option[std::size_t(PatternKind::Frame)]->isChecked());
            QCOMPARE(cellPicture(f), QString("xxxxx/x...x/x...x/x...x/xxxxx"));
            QCOMPARE(f.ctl().Text1->toPlainText(), QString("1 等\n2 等"));
        }, "Command2");
    }

    // Each pattern's cells, as the window shows them when it is chosen; one's own starts from
    // the cells shown, and only its cells can be ticked.
    void patternsAsPictures_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("picture");
        QTest::newRow("1 列") << 0 << "...../...../...../...../.....";
        QTest::newRow("2 列") << 1 << "...../...../...../...../.....";
        QTest::newRow("3 列") << 2 << "...../...../...../...../.....";
        QTest::newRow("四すみ") << 3 << "x...x/...../...../...../x...x";
        QTest::newRow("X") << 4 << "x...x/.x.x./..x../.x.x./x...x";
        QTest::newRow("ふち") << 5 << "xxxxx/x...x/x...x/x...x/xxxxx";
        QTest::newRow("全部") << 6 << "xxxxx/xxxxx/xxxxx/xxxxx/xxxxx";
        QTest::newRow("好きな形") << 7 << "...../...../...../...../.....";
    }
    void patternsAsPictures()
    {
        QFETCH(int, option);
        QFETCH(QString, picture);
        App app;
        withSettings(app, [&](frmkai& f) {
            f.ctl().Option[std::size_t(option)]->click();
            QCOMPARE(cellPicture(f), picture);
            f.ctl().Option[std::size_t(PatternKind::Custom)]->click();
            QCOMPARE(cellPicture(f), picture.toUpper());
            // A tick of the middle cell, then OK.
            test::click(f, "Chkmasu(13)");
        });
        Pattern expected = Pattern::of(PatternKind(option));
        expected = Pattern::customCells(expected.cells() ^ cellBit(13));
        if (expected.cells() == 0) {
            // Nothing ticked: the window says so and stays open; キャンセル keeps the round.
            QCOMPARE(app.prog.game.round().pattern, Pattern{});
            return;
        }
        QCOMPARE(app.prog.game.round().pattern, expected);
        // Opened again, it shows the cells chosen.
        withSettings(app, [&](frmkai& f) {
            QVERIFY(f.ctl().Option[std::size_t(PatternKind::Custom)]->isChecked());
            QCOMPARE(f.Chkmasu(13).isChecked(), bool(expected.cells() & cellBit(13)));
            QCOMPARE(f.Chkmasu(1).isChecked(), bool(expected.cells() & cellBit(1)));
        }, "Command2");
    }

    // One's own pattern needs a cell; the window says so and waits.
    void ownPatternNeedsACell()
    {
        App app;
        bool waited = false;
        app.svc.modalAnswers.push_back([&](Form& f) {
            app.prog.frmkai.ctl().Option[std::size_t(PatternKind::Custom)]->click();
            test::click(f, "Command1");
            waited = f.visible();
            QCOMPARE(test::label(f, "lblerror").caption(), QString("好きな形のマスを 1 つ以上えらんでください"));
            QVERIFY(test::label(f, "lblerror").isVisible());
            test::click(f, "Chkmasu(7)");
            QVERIFY(!test::label(f, "lblerror").isVisible());
            test::click(f, "Command1");
        });
        test::trigger(app.prog.Frmbingo, "mnukai");
        QVERIFY(waited);
        QCOMPARE(app.prog.game.round().pattern, Pattern::customCells(cellBit(7)));
    }

    // The prizes as typed, one a line: blanks around a name and blank lines do not count; a
    // name too long, or too many names, are refused with the reason.
    void prizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("prizes");
        QTest::addColumn<QString>("refused");
        QTest::newRow("none") << "" << QStringList{} << "";
        QTest::newRow("in order") << "1 等 自転車\n2 等 お米\n3 等 お菓子" << QStringList{"1 等 自転車", "2 等 お米", "3 等 お菓子"} << "";
        QTest::newRow("blanks and blank lines") << "\n  1 等　自転車  \n\n\t2 等\n   \n"
                                               << QStringList{"1 等　自転車", "2 等"} << "";
        QTest::newRow("as typed, never as markup") << "<b>1 等</b> & more" << QStringList{"<b>1 等</b> & more"} << "";
        QTest::newRow("40 letters") << QString(40, QChar(u'賞')) << QStringList{QString(40, QChar(u'賞'))} << "";
        QTest::newRow("41 letters") << QString(41, QChar(u'賞')) << QStringList{}
                                    << "賞品の名前は 40 文字までです（「賞賞賞賞賞賞賞賞賞賞…」）";
        QStringList many;
        for (int i = 1; i <= 100; ++i)
            many << QStringLiteral("%1 等").arg(i);
        QTest::newRow("100 prizes") << many.join('\n') << QStringList{} << "賞品は 99 個までです";
        many.removeLast();
        QTest::newRow("99 prizes") << many.join('\n') << many << "";
    }
    void prizes()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, prizes);
        QFETCH(QString, refused);
        App app;
        app.prog.game.setRound({}, {"前の賞品"});
        app.svc.modalAnswers.push_back([&](Form& f) {
            test::find<QPlainTextEdit>(f, "Text1")->setPlainText(typed);
            test::click(f, "Command1");
            if (!f.visible())
                return;
            QCOMPARE(test::label(f, "lblerror").caption(), refused);
            test::click(f, "Command2");
        });
        test::trigger(app.prog.Frmbingo, "mnukai");
        QCOMPARE(app.prog.game.round().prizes, refused.isEmpty() ? prizes : QStringList{"前の賞品"});
    }

    // キャンセル, Esc and a close request change nothing and tell no window.
    void cancelKeepsTheRound_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("キャンセル") << "Command2";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close request") << "close";
    }
    void cancelKeepsTheRound()
    {
        QFETCH(QString, how);
        App app;
        struct Heard : GameListener {
            int changes = 0;
            void roundChanged() override { ++changes; }
        } heard;
        app.prog.game.follow(heard);
        withSettings(app, [](frmkai& f) {
            f.ctl().Option[std::size_t(PatternKind::Full)]->click();
            f.ctl().Text1->setPlainText("1 等");
        }, how);
        QVERIFY(!app.prog.frmkai.loaded());
        QCOMPARE(app.prog.game.round().pattern, Pattern{});
        QCOMPARE(app.prog.game.round().prizes, QStringList{});
        QCOMPARE(heard.changes, 0);
    }

    // The record of rounds follows the game: a round is written with its first call, then each
    // call, pattern, prize list and confirmation; a new game after it is the next round, its
    // undo takes the new round back (a round with a winner but no call, too), and a round never
    // played is never written.
    void roundsAreRecordedAsPlayed()
    {
        App app;
        recordInApp(app, {fixture(1), fixture(2, 5), fixture(3)});
        test::click(app.prog.Frmbingo, "Command4");
        QCOMPARE(recorded(app), std::vector<Round>{});
        for (int x : {1, 16, 31, 46})
            app.drawNumber(x);
        app.chooseRound(Pattern::of(PatternKind::OneLine), {"1 等"});
        app.drawNumber(61);
        confirm(app, 1);
        confirm(app, 3);
        std::vector<Round> rounds = recorded(app);
        QCOMPARE(summary(rounds), QStringList{"1: 5 calls, winners 1,3"});
        QCOMPARE(rounds[0].prizes, QStringList{"1 等"});
        QCOMPARE(rounds[0].winners[0].prize, QString("1 等"));
        QCOMPARE(rounds[0].winners[1].prize, QString());
        QCOMPARE(rounds[0].started, app.prog.game.call(1).at);
        test::click(app.prog.frmatari, "Command4");
        QCOMPARE(summary(recorded(app)), QStringList{"1: 5 calls, winners 1"});

        test::click(app.prog.Frmbingo, "Command4");
        QCOMPARE(summary(recorded(app)), QStringList{"1: 5 calls, winners 1"});
        // The centre's "F" alone completes a pattern of the centre: a winner before any call.
        app.chooseRound(Pattern::customCells(cellBit(13)));
        confirm(app, 2);
        QCOMPARE(summary(recorded(app)), (QStringList{"1: 5 calls, winners 1", "2: 0 calls, winners 2"}));
        QCOMPARE(recorded(app)[1].pattern, Pattern::customCells(cellBit(13)));
        test::trigger(app.prog.Frmbingo, "mnutorikesi");
        QCOMPARE(summary(recorded(app)), QStringList{"1: 5 calls, winners 1"});
        QCOMPARE(app.prog.game.round().number, 1);
        app.drawNumber(2);
        QCOMPARE(summary(recorded(app)), QStringList{"1: 6 calls, winners 1"});
        test::click(app.prog.Frmbingo, "Command4");
        app.drawNumber(9);
        QCOMPARE(summary(recorded(app)), (QStringList{"1: 6 calls, winners 1", "2: 1 calls, winners "}));
        QVERIFY(recorded(app) [1].prizes.isEmpty());
        QVERIFY(app.svc.notices.empty());
    }

    // After a restart the rounds run on: a game gone on with is its round again, its calls
    // written on; a game not gone on with stays the round it was, and the new one is the next.
    void roundsRunOnAfterARestart_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("round");
        QTest::addColumn<QStringList>("rounds");
        QTest::newRow("続ける") << "Command1" << 2 << QStringList{"1: 2 calls, winners ", "2: 4 calls, winners "};
        QTest::newRow("新しいゲーム") << "Command2" << 3
                                  << QStringList{"1: 2 calls, winners ", "2: 3 calls, winners ", "3: 1 calls, winners "};
    }
    void roundsRunOnAfterARestart()
    {
        QFETCH(QString, answer);
        QFETCH(int, round);
        QFETCH(QStringList, rounds);
        QTemporaryDir folder;
        {
            App first(7, test::dataIn(folder.path()));
            first.drawUpTo(2);
            test::click(first.prog.Frmbingo, "Command4");
            first.drawUpTo(3);
            QCoreApplication::processEvents();
        }
        App again(8, [&](test::TestServices& svc) {
            test::dataIn(folder.path())(svc);
            svc.modalAnswers.push_back([answer](Form& f) { test::answer(f, answer); });
        });
        QCOMPARE(again.prog.game.round().number, round);
        again.draw();
        QCOMPARE(summary(recorded(again)), rounds);
        QVERIFY(again.svc.notices.empty());
    }

    // 「新しい大会」 numbers its rounds from 1: the round not played yet at once; a round in
    // play stays the old event's, and the next game is the new event's first.
    void aNewEventNumbersFromOne()
    {
        App app;
        app.drawUpTo(2);
        const std::int64_t first = currentEvent(app);
        app.svc.modalAnswers.push_back([](Form& f) { test::answer(f, "Command1"); });
        test::trigger(app.prog.Frmbingo, "mnutaikai");
        QCOMPARE(app.prog.game.round().event, first);
        QCOMPARE(app.prog.game.round().number, 1);
        app.draw();
        test::click(app.prog.Frmbingo, "Command4");
        QCOMPARE(app.prog.game.round().event, currentEvent(app));
        QVERIFY(currentEvent(app) != first);
        QCOMPARE(app.prog.game.round().number, 1);
        QCOMPARE(summary(recorded(app)), QStringList{});
        const auto older = app.prog.storage.rounds().ofEvent(first);
        QCOMPARE(summary(older.value), QStringList{"1: 3 calls, winners "});
        app.svc.modalAnswers.push_back([](Form& f) { test::answer(f, "Command1"); });
        test::trigger(app.prog.Frmbingo, "mnutaikai");
        QCOMPARE(app.prog.game.round().number, 1);
    }

    // A record that cannot be written is told once; the game goes on, and what the record
    // lacks is written as soon as it can be.
    void aRecordThatCannotBeWritten()
    {
        App app;
        app.draw();
        QCOMPARE(summary(recorded(app)), QStringList{"1: 1 calls, winners "});
        const QString file = app.prog.storage.database().filePath();
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec("CREATE TRIGGER no_calls BEFORE INSERT ON round_call BEGIN SELECT RAISE(ABORT, 'full'); END"));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        app.draw();
        app.draw();
        QCoreApplication::processEvents();
        QCOMPARE(int(app.prog.m.kaisuu), 3);
        int told = 0;
        for (const auto& [kind, text] : app.svc.notices)
            told += text.startsWith("大会の記録（ゲームと当選者）を書けませんでした。") ? 1 : 0;
        QCOMPARE(told, 1);
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec("DROP TRIGGER no_calls"));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        app.draw();
        QCOMPARE(summary(recorded(app)), QStringList{"1: 4 calls, winners "});
        QCOMPARE(recorded(app)[0].calls, app.prog.game.calls());
    }

    // 「大会の記録」 lists the evening round by round, and follows the game while it is open.
    void theRecordRoundByRound()
    {
        App app;
        recordInApp(app, {fixture(1), fixture(2, 5)});
        for (int x : {1, 16, 31, 46, 61, 2})
            app.drawNumber(x);
        confirm(app, 1);
        test::click(app.prog.Frmbingo, "Command4");
        app.chooseRound(Pattern::of(PatternKind::FourCorners), {"1 等 自転車", "2 等 お米"});
        test::trigger(app.prog.Frmbingo, "mnukiroku");
        frmkiroku& f = app.prog.frmkiroku;
        QVERIFY(f.visible());
        QCOMPARE(f.window()->windowTitle(), QString("大会の記録"));
        auto lines = [&f] {
            QStringList out;
            auto* list = test::find<QListWidget>(f, "List1");
            for (int i = 0; i < list->count(); ++i)
                out << list->item(i)->text();
            return out;
        };
        const QString t0 = timeOfDay(app.prog.storage.rounds().ofEvent(currentEvent(app)).value[0].started);
        QStringList expected{QStringLiteral("第 1 ゲーム　1 列　%1 から").arg(t0)};
        const std::vector<Round> rounds = app.prog.storage.rounds().ofEvent(currentEvent(app)).value;
        auto call = [&](std::size_t i) {
            return QStringLiteral("%1 %2 %3").arg(i + 1, 2).arg(numberCaption(rounds[0].calls[i].number), -5).arg(timeOfDay(rounds[0].calls[i].at));
        };
        expected << "　" + QStringList{call(0), call(1), call(2), call(3)}.join("　")
                 << "　" + call(4) + "　" + call(5)
                 << "　当選　通し番号 1　5 回目（O-61）　横 1";
        QCOMPARE(lines(), expected);
        // The next round joins the record with its first call.
        app.drawNumber(65);
        QCOMPARE(lines().size(), expected.size() + 5);
        QCOMPARE(lines().mid(expected.size()).first(), QString());
        QVERIFY(lines()[expected.size() + 1].startsWith("第 2 ゲーム　四すみ　"));
        QCOMPARE(lines()[expected.size() + 2], QString("　賞品　1 等 自転車、2 等 お米"));
        QCOMPARE(lines().last(), QString("　当選はありません"));
    }

    // Saved as a PDF document whose text stays text: read back through pdftotext it holds the
    // evening round by round; the window names the file only once it is whole on disk.
    void savedAsPdf()
    {
        if (!output("pdftotext", {"-v"}) && !QFile::exists("/usr/bin/pdftotext"))
            QSKIP("poppler-utils (pdftotext) is not installed");
        QTemporaryDir documents;
        App app(1, [&](test::TestServices& svc) { svc.documentsFolderInUse = documents.filePath("ドキュメント"); });
        recordInApp(app, {fixture(1), fixture(2, 5)});
        for (int x : {1, 16, 31, 46, 61})
            app.drawNumber(x);
        confirm(app, 1);
        test::trigger(app.prog.Frmbingo, "mnukiroku");
        test::click(app.prog.frmkiroku, "Command1");
        const QStringList files = filesIn(documents.filePath("ドキュメント"));
        const QString stem = app.svc.now().toLocalTime().toString("yyyyMMdd-HHmmss");
        QCOMPARE(files, QStringList{"marlop-bingo-kiroku-" + stem + ".pdf"});
        const QString path = QDir(documents.filePath("ドキュメント")).filePath(files[0]);
        QCOMPARE(test::label(app.prog.frmkiroku, "lblkekka").caption(), "保存しました：" + path);
        const std::optional<QString> text = output("pdftotext", {"-layout", path, "-"});
        QVERIFY(text);
        for (const char* expected : {"marlop BINGO! 大会の記録", "第 1 ゲーム", "1 列", "呼んだナンバー 5 個",
                                     " 1　B-1", " 5　O-61", "当選 1　通し番号 1", "（賞品なし）", "5 回目（O-61）", "横 1"})
            QVERIFY2(unspaced(*text).contains(unspaced(QString::fromUtf8(expected))), expected);
        // A second save of the same second gets a name of its own.
        test::click(app.prog.frmkiroku, "Command1");
        QCOMPARE(filesIn(documents.filePath("ドキュメント")).size(), 2);
    }

    // The record of rounds, as a PDF of many pages and as the whole table, from the writer.
    void recordFilesRoundByRound()
    {
        QTemporaryDir folder;
        EveningRecord record = twoRounds();
        // Enough rounds for several pages.
        for (int n = 3; n <= 10; ++n) {
            Round more = record.rounds[0];
            more.number = n;
            for (int x = 6; x <= 75; ++x)
                more.calls.push_back({Integer(x), more.started.addSecs(x)});
            record.rounds.push_back(more);
        }
        const Result<QString> pdf = saveRecordPdf(record, folder.path(), "kiroku");
        QVERIFY2(pdf.ok(), qPrintable(pdf.status.reason));
        QCOMPARE(pdf.value, folder.filePath("kiroku.pdf"));
        const Result<QString> csv = saveRecordCsv(record, folder.path(), "kiroku");
        QVERIFY2(csv.ok(), qPrintable(csv.status.reason));
        QCOMPARE(filesIn(folder.path()), (QStringList{"kiroku.csv", "kiroku.pdf"}));

        if (const std::optional<QString> info = output("pdfinfo", {pdf.value})) {
            QVERIFY2(info->contains(QRegularExpression("Pages:\\s+[3-9]")), qPrintable(*info));
            const std::optional<QString> text = output("pdftotext", {"-layout", pdf.value, "-"});
            QVERIFY(text);
            for (const char* expected : {"第 2 ゲーム　四すみ", "賞品　1 等 自転車、2 等 \"特上\", お米、=SUM(A1)",
                                         "通し番号 2（前の大会）", "引く前から", "第 10 ゲーム", "75　O-75"})
                QVERIFY2(unspaced(*text).contains(unspaced(QString::fromUtf8(expected))), expected);
        }

        QFile file(csv.value);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(bytes.mid(3)));
        QCOMPARE(rows[0], (QStringList{"ゲーム", "形", "記録", "順", "ナンバー", "時刻", "通し番号", "賞品", "そろった回",
                                       "そろった列"}));
        QCOMPARE(rows[1], (QStringList{"1", "1 列", "ナンバー", "1", "B-5", "2026/12/20 18:01:00", "", "", "", ""}));
        QCOMPARE(rows[6], (QStringList{"1", "1 列", "当選", "1", "O-65", "2026/12/20 18:05:30", "18", "", "5", "横 5"}));
        QCOMPARE(rows[12], (QStringList{"2", "四すみ", "当選", "1", "O-65", "2026/12/20 18:19:10", "7", "1 等 自転車", "4",
                                        "四すみ"}));
        QCOMPARE(rows[13][6], QString("2（前の大会）"));
        QCOMPARE(rows[13][7], QString("2 等 \"特上\", お米"));
        // What a spreadsheet would run as a formula is kept as text.
        QCOMPARE(rows[14][7], QString("'=SUM(A1)"));
        QCOMPARE(rows[14][8], QString("引く前から"));
        for (const QStringList& row : rows)
            QCOMPARE(row.size(), 10);
        QCOMPARE(rows.size(), 1 + 5 + 1 + 5 + 3 + 8 * (75 + 1));
    }

    // A file that could not be written whole is never named as saved and never left behind:
    // the folder cannot be made, the disk fills at the first write, or the flush to disk fails.
    void nothingCalledSavedThatWasNot_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"PDF", "CSV"}) {
            QTest::addRow("%s, folder", kind) << "folder" << kind;
            QTest::addRow("%s, write", kind) << "write" << kind;
            QTest::addRow("%s, sync", kind) << "sync" << kind;
        }
    }
    void nothingCalledSavedThatWasNot()
    {
        QFETCH(QString, fault);
        QFETCH(QString, kind);
        QTemporaryDir home;
        if (fault == "folder") {
            // A file where the folder would be.
            QFile blocker(home.filePath("blocked"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            App app(1, [&](test::TestServices& svc) { svc.documentsFolderInUse = home.filePath("blocked/kiroku"); });
            app.draw();
            test::trigger(app.prog.Frmbingo, "mnukiroku");
            test::click(app.prog.frmkiroku, kind == "PDF" ? "Command1" : "Command2");
            QCOMPARE(test::label(app.prog.frmkiroku, "lblkekka").caption(), QString("保存できませんでした。"));
            QCOMPARE(int(app.svc.notices.size()), 1);
            QVERIFY(app.svc.notices[0].second.contains("何も保存されていません"));
            QCOMPARE(filesIn(home.path()), QStringList{"blocked"});
            return;
        }
        FailingDisk disk(fault == "sync");
        const Result<QString> saved = kind == "PDF" ? saveRecordPdf(twoRounds(), home.path(), "kiroku", disk)
                                                    : saveRecordCsv(twoRounds(), home.path(), "kiroku", disk);
        QVERIFY(!saved.ok());
        QCOMPARE(saved.value, QString());
        QVERIFY2(saved.status.reason.contains(kind + " ファイルは保存されていません"), qPrintable(saved.status.reason));
        QVERIFY(saved.status.reason.contains(fault == "sync" ? "ディスクの読み書きに失敗しました" : "保存先のディスクに空きがありません"));
        QCOMPARE(filesIn(home.path()), QStringList{});
    }

    // An older event's record stays reachable after 「新しい大会」; the current one comes first.
    void anOlderEventsRecord()
    {
        App app;
        app.drawUpTo(3);
        app.svc.modalAnswers.push_back([](Form& f) { test::answer(f, "Command1"); });
        test::trigger(app.prog.Frmbingo, "mnutaikai");
        test::click(app.prog.Frmbingo, "Command4");
        test::trigger(app.prog.Frmbingo, "mnukiroku");
        frmkiroku& f = app.prog.frmkiroku;
        auto* events = test::find<QComboBox>(f, "Combo1");
        QCOMPARE(events->count(), 2);
        QVERIFY(events->itemText(0).startsWith("この大会"));
        QVERIFY(events->itemText(1).startsWith("前の大会"));
        QCOMPARE(f.record().rounds.size(), std::size_t(0));
        QCOMPARE(test::find<QListWidget>(f, "List1")->item(0)->text(), QString("この大会では、まだゲームをしていません。"));
        events->setCurrentIndex(1);
        Q_EMIT events->activated(1);
        QCOMPARE(f.record().rounds.size(), std::size_t(1));
        QCOMPARE(f.record().rounds[0].calls.size(), std::size_t(3));
        // A draw of the current event leaves the older record shown.
        app.draw();
        QCOMPARE(f.record().rounds[0].calls.size(), std::size_t(3));
    }
};

BINGO_TEST_MAIN(TestRounds)
#include "test_rounds.moc"
