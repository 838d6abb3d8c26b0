// The game kept in the journal: a program started again on the same data folder offers to go
// on with the game the last one left, and shows it as it was; a new game can be undone until
// the next call; the calls can be read in order; and where the journal cannot be kept, the
// operator is told once and the game goes on.
#include "drive.h"
#include "core/game.h"
#include "core/numbers.h"
#include "game_state.h"
#include "ledger_file.h"
#include "platform/look.h"
#include "storage/database.h"
#include "storage/journal.h"
#include "storage/ledger.h"
#include "storage/numbers_blob.h"
#include "storage/rounds.h"
#include "tmpfs_mount.h"
#include "windows/rounds/frmkai.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <map>
#include <memory>

using namespace bingo;
using bingo::test::App;
using bingo::test::TmpfsMount;

namespace {

// Runs a game as an operator would, from a script of steps separated by blanks:
//   d5   five whole draws            t    a draw asked for, its roulette still running
//   B    big card (menu)             S13  small cards 1 and 3, named (card settings dialog)
//   A    both cards (menu)           P3   a print run of 3 sheets
//   Nm   new game (menu)             Nb   new game (button)         Ne  new game (Esc)
//   Xb   big card window closed      Xs   small cards window closed
//   D    the board opened            U    the new game undone (Ctrl+Z)
//   R4   the round played for pattern 4 (四すみ) and two prizes (ゲームの設定)
//   W2   sheet 2 confirmed a winner  T    the last confirmation taken back
void play(App& app, const QString& script)
{
    Program& p = app.prog;
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar what = step.front();
        const QString rest = step.mid(1);
        if (what == 'R') {
            app.svc.modalAnswers.push_back([kind = rest.toInt()](Form& f) {
                frmkai& settings = static_cast<frmkai&>(f);
                settings.ctl().Option[std::size_t(kind - 1)]->click();
                settings.ctl().Text1->setPlainText(QStringLiteral("1 等 自転車\n2 等 お米"));
                test::click(f, "Command1");
            });
            test::trigger(p.Frmbingo, "mnukai");
        } else if (what == 'W') {
            const std::int64_t event = p.storage.ledger().currentEvent().value.id;
            p.game.confirm({.event = event, .serial = rest.toLongLong(), .call = p.m.kaisuu,
                            .number = p.m.deme(p.m.kaisuu), .lines = lineBit(rowLine(2))});
        } else if (what == 'T') {
            p.game.withdrawLastWinner();
        } else if (what == 'd') {
            for (int i = 0; i < rest.toInt(); ++i)
                app.draw();
        } else if (what == 't') {
            test::trigger(p.Frmbingo, "mnutugi");
            app.svc.clock.advance(1500);
        } else if (what == 'B') {
            test::trigger(p.Frmbingo, "mnucard");
        } else if (what == 'A' || what == 'S') {
            FrmsyoControls& c = p.frmsyo.ctl();
            for (int n = 1; n <= 4; ++n) {
                c.Check[std::size_t(n - 1)]->setChecked(rest.contains(QString::number(n)));
                c.Text[std::size_t(n - 1)]->setText(QStringLiteral("テーブル%1").arg(n));
            }
            test::trigger(p.Frmbingo, what == 'A' ? "mnuryou" : "mnukaad");
        } else if (what == 'P') {
            app.print(rest);
        } else if (step == "Nm") {
            test::trigger(p.Frmbingo, "mnusaisyo");
        } else if (step == "Nb") {
            test::click(p.Frmbingo, "Command4");
        } else if (step == "Ne") {
            test::press(p.Frmbingo, Qt::Key_Escape);
        } else if (step == "Xb") {
            test::requestClose(p.frmcard);
        } else if (step == "Xs") {
            test::requestClose(p.frmkaad);
        } else if (what == 'D') {
            test::click(p.Frmbingo, "Command3");
        } else if (what == 'U') {
            QWidget* w = p.Frmbingo.window();
            QApplication::setActiveWindow(w);
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
        // What each step asked to be written is written on the event loop.
        QCoreApplication::processEvents();
    }
}

// The two states the same, field by field.
void compareStates(const QStringList& actual, const QStringList& expected)
{
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
        QCOMPARE(actual[i], expected[i]);
    QCOMPARE(actual.size(), expected.size());
}

// What a program killed in a roulette shows again: the last call in place of the number the
// roulette was showing.
QStringList asLastCalled(QStringList state, const Module1& m)
{
    if (m.kaisuu == 0)
        return state;
    const Integer x = m.deme(m.kaisuu);
    const QString number = QString::number(x);
    const QString letter = letterOf(x);
    for (QString& line : state) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        const QString field = line.left(colon);
        const QString colour = line.section(QLatin1Char(' '), -1);
        if (field == "kigou")
            line = "kigou: " + letter;
        else if (field == "Frmbingo.Label1" || field == "frmbig.Label2")
            line = field + ": " + number + " " + colour;
        else if (field == "Frmbingo.lblkigou" || field == "frmbig.Label1")
            line = field + ": " + letter + " " + colour;
    }
    return state;
}

// The state with another round in place of its own.
QStringList inRound(QStringList state, const QString& round)
{
    for (QString& line : state)
        if (line.startsWith(QLatin1String("round: ")))
            line = QStringLiteral("round: ") + round;
    return state;
}

bool undoAvailable(App& app)
{
    return app.prog.Frmbingo.window()->findChild<QAction*>("mnutorikesi")->isEnabled();
}

// The rows of "呼んだ順" as it shows them.
QStringList listed(App& app)
{
    QStringList out;
    ListBox* list = app.prog.frmrireki.ctl().List1;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The rows of "呼んだ順", opened from the menu.
QStringList rows(App& app)
{
    test::trigger(app.prog.Frmbingo, "mnurireki");
    return listed(app);
}

// The frmzokkou question, answered as the operator does; its caption, text and answer kept.
struct Question {
    QString how;
    int asked = 0;
    QString caption;
    QString text;
};

std::shared_ptr<Question> answering(const QString& how)
{
    auto q = std::make_shared<Question>();
    q->how = how;
    return q;
}

std::function<void(test::TestServices&)> startIn(const QString& folder, std::shared_ptr<Question> question = {})
{
    return [folder, question](test::TestServices& svc) {
        svc.dataFolderInUse = folder;
        svc.onModal = [question](Form& f) {
            if (f.name() != QLatin1String("frmzokkou") || !question)
                return;
            ++question->asked;
            question->caption = f.window()->windowTitle();
            question->text = test::label(f, "Label1").caption();
            // A logout while the question waits closes the main window.
            if (question->how == QLatin1String("main window closed")) {
                // Closing it ends the program and takes the other windows with it: the list
                // of windows is not walked any further.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("Frmbingo")) {
                        w->close();
                        break;
                    }
                return;
            }
            test::answer(f, question->how);
        };
    };
}

// What the journal of the versions before (schema 2 and 3) wrote of a running game: the
// windows' states, and the captions and colours of every built card window's cells as they
// showed (the captions as a JSON array, the colours four bytes each, least significant first),
// in a database of that version's schema.
void writeAsVersion(int version, Program& p, const QString& folder)
{
    std::vector<SchemaStep> steps = Database::schemaSteps();
    steps.resize(std::size_t(version));
    Database db(folder, {.schema = steps});
    QVERIFY(db.available());
    QCOMPARE(db.schemaVersion(), version);
    auto stateOf = [](const Form& f) { return !f.loaded() ? 0 : f.visible() ? 2 : 1; };
    QSqlQuery q(db.connection());
    QVERIFY(q.prepare("INSERT INTO journal_game (started_ms, state, maime, insatumaime, big_card_window, "
                      "small_card_window, big_counter) VALUES (0, 'open', ?, ?, ?, ?, ?)"));
    q.addBindValue(qint64(p.m.maime));
    q.addBindValue(qint64(p.frminsatu.insatumaime));
    q.addBindValue(stateOf(p.frmcard));
    q.addBindValue(stateOf(p.frmkaad));
    q.addBindValue(p.frmcard.built() ? p.frmcard.ctl().Label10->caption() : QString(""));
    QVERIFY(q.exec());
    const qint64 id = q.lastInsertId().toLongLong();
    int seq = 0;
    for (const Call& call : p.game.calls()) {
        QVERIFY(q.prepare("INSERT INTO journal_draw (game_id, seq, number, drawn_ms) VALUES (?, ?, ?, ?)"));
        q.addBindValue(id);
        q.addBindValue(++seq);
        q.addBindValue(int(call.number));
        q.addBindValue(call.at.toMSecsSinceEpoch());
        QVERIFY(q.exec());
    }
    for (int n = 0; n <= 4; ++n) {
        const bool built = n == 0 ? p.frmcard.built() : p.frmkaad.built();
        QVariant captions(QMetaType::fromType<QString>());
        QVariant colours(QMetaType::fromType<QByteArray>());
        if (built) {
            QJsonArray texts;
            QByteArray bytes;
            for (int k = 1; k <= 25; ++k) {
                const Label& l = n == 0 ? p.frmcard.Lblcard(k) : p.frmkaad.cell(n, k);
                texts.append(l.caption());
                for (int shift = 0; shift < 32; shift += 8)
                    bytes.append(char((l.foreColor() >> shift) & 0xff));
            }
            captions = QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact));
            colours = bytes;
        }
        QVERIFY(q.prepare("INSERT INTO journal_card (game_id, card, numbers, name, name_box, captions, colours) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(id);
        q.addBindValue(n);
        q.addBindValue(encodeNumbers(n == 0 ? p.m.card : p.m.kaad(n)));
        q.addBindValue(n == 0 || p.m.namae(n).isNull() ? QString("") : p.m.namae(n));
        q.addBindValue(n > 0 && built ? p.frmkaad.ctl().Text1[std::size_t(n - 1)]->text() : QString(""));
        q.addBindValue(captions);
        q.addBindValue(colours);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

// Games as an operator plays them (see play), by what they show.
const std::pair<const char*, const char*> kGameScripts[] = {
    {"draws only", "d5"},
    {"a big card before the draws, marked by them", "B d6"},
    {"a big card after draws, in the hit colour", "d4 B d3"},
    {"named small cards", "S13 d5"},
    {"both cards, opened board", "d2 A1234 D d3"},
    {"cards made during a roulette", "d2 t A24 d1 t A13"},
    {"killed in a roulette", "B d3 t"},
    {"cards of the game before, after a new game (menu)", "B S12 d3 Nm d4"},
    {"cards of the game before, after a new game (button)", "A1234 d3 Nb d2"},
    {"a big card unloaded by a new game, made again", "B d3 Nm d2 B d1"},
    {"card windows closed by their close boxes", "A13 d2 Xb d1 Xs d2"},
    {"a card window closed last", "A13 d2 Xb d1 Xs"},
    {"sheets printed", "P3 d2 B P2 d1"},
    {"a new game undone", "S2 d4 Ne B U d1"},
};

// Sheets 1 and 2 in the ledger, as a print run records them: sheet 1's top row is 1, 16, 31,
// 46, 61, sheet 2's 2, 17, 32, 47, 62, each with the free centre.
void recordSheets(App& app)
{
    PrintRunRecord run;
    run.started = app.svc.now();
    run.finished = run.started;
    run.printer = QStringLiteral("fixture");
    for (int serial = 1; serial <= 2; ++serial) {
        PrintedSheet sheet;
        sheet.serial = serial;
        for (int k = 1; k <= 25; ++k)
            sheet.numbers[std::size_t(k)] = Integer(15 * cellColumn(k) + (cellRow(k) + serial - 1) % 5 + 1);
        sheet.setFree(13);
        run.sheets.push_back(sheet);
    }
    const StorageStatus recorded = app.prog.storage.ledger().record(run).status;
    QVERIFY2(recorded.ok(), qPrintable(recorded.reason));
}

// A window that follows the game, opened as the operator opens it: the claim check on
// serial 1.
Form& openFollower(App& app, const QString& name)
{
    Program& p = app.prog;
    static const std::map<QString, const char*> kMenuItems = {
        {"frmatari", "mnuatari"}, {"frmitiran", "mnuitiran"}, {"frmkaijou", "mnukaijou"},
        {"frmrireki", "mnurireki"}, {"frmdeme", "mnudeme"},   {"frmbig", "mnubig"},
    };
    test::trigger(p.Frmbingo, kMenuItems.at(name));
    Form& w = test::window(p, name);
    if (name == "frmatari") {
        auto* box = test::find<QLineEdit>(w, "Text1");
        box->setText("1");
        test::click(w, "Command1");
    }
    QCoreApplication::processEvents();
    return w;
}

// Every caption with its colours, every row and every choice a window shows, by the names of
// its controls.
QStringList windowShows(Form& w)
{
    QStringList out;
    if (!w.window())
        return {QStringLiteral("not loaded")};
    auto colour = [](std::optional<Colour> c) { return c ? QString::number(*c, 16) : QStringLiteral("-"); };
    for (const Label* l : w.window()->findChildren<Label*>())
        if (!l->objectName().isEmpty())
            out << l->objectName() + ": " +
                       (l->visibleFlag() ? l->caption() + " " + colour(l->foreColor()) + " " + colour(l->backColor())
                                         : QStringLiteral("hidden"));
    for (const QListWidget* list : w.window()->findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            out << list->objectName() + ": " + list->item(i)->text();
    for (const QTableView* table : w.window()->findChildren<QTableView*>())
        for (int row = 0; row < table->model()->rowCount(); ++row)
            for (int column = 0; column < table->model()->columnCount(); ++column)
                out << table->objectName() + ": " + table->model()->index(row, column).data().toString();
    for (const QComboBox* box : w.window()->findChildren<QComboBox*>())
        out << box->objectName() + ": " + box->currentText() + (box->isVisible() ? "" : " hidden");
    return out;
}

const QString kNotSaved = QStringLiteral("このゲームは保存されていません。");

int noticesWith(const App& app, const QString& text)
{
    int n = 0;
    for (const auto& [kind, said] : app.svc.notices)
        n += kind == Notice::Problem && said.contains(text) ? 1 : 0;
    return n;
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString folder() const { return dir_->filePath(QStringLiteral("data")); }

private Q_SLOTS:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { dir_.reset(); }

    // A program that ended any other way than the operator's end of the game is followed by
    // one that shows the game again exactly as it was shown, and goes on with it.
    void resumeShowsWhatWasShown_data()
    {
        gameScripts();
        QTest::newRow("a round for a pattern with prizes and winners") << "P3 d3 R4 W2 W1 T W3 d1";
        QTest::newRow("winners confirmed last") << "P3 d3 W1 W3";
        QTest::newRow("a new game undone with its round") << "P2 d2 R7 W1 Nm R2 U d1";
        QTest::newRow("the next round") << "P2 d2 R8 W2 Nb d2";
    }
    static void gameScripts()
    {
        QTest::addColumn<QString>("script");
        for (const auto& [name, script] : kGameScripts)
            QTest::newRow(name) << script;
    }
    void resumeShowsWhatWasShown()
    {
        QFETCH(QString, script);
        QStringList before;
        QStringList callsBefore;
        GameRound roundBefore;
        {
            App first(7, startIn(folder()));
            play(first, script);
            before = asLastCalled(test::shownState(first.prog), first.prog.m);
            callsBefore = rows(first);
            roundBefore = first.prog.game.round();
            QVERIFY(first.svc.notices.empty());
        }
        auto question = answering("Command1");
        App again(8, startIn(folder(), question));
        QCOMPARE(question->asked, 1);
        compareStates(test::shownState(again.prog), before);
        // The winners with the times they were confirmed.
        QVERIFY(again.prog.game.round() == roundBefore);
        QVERIFY(!undoAvailable(again));
        QCOMPARE(rows(again), callsBefore);
        QVERIFY(again.svc.notices.empty());

        // The game goes on: the next number is one not yet called, the next sheet the next serial.
        const Module1& m = again.prog.m;
        const int count = m.kaisuu;
        again.draw();
        QCOMPARE(int(m.kaisuu), count + 1);
        for (int i = 1; i <= count; ++i)
            QVERIFY(m.deme(i) != m.deme(count + 1));
        const std::int64_t serial = again.prog.frminsatu.insatumaime;
        again.print("1");
        QCOMPARE(again.prog.frminsatu.insatumaime, serial + 1);
        QCOMPARE(again.svc.recorder.printedPages().back().serial, QString::number(serial + 1));
    }

    // A database of the version before, which kept the captions and colours that the card
    // windows showed, opens in this version: its unfinished game is offered and shows as it
    // was shown.
    void resumeOfTheVersionBefore_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("version");
        for (const auto& [name, script] : kGameScripts)
            QTest::newRow(name) << script << 3;
        QTest::newRow("both cards, opened board, version 2") << "d2 A1234 D d3" << 2;
    }
    void resumeOfTheVersionBefore()
    {
        QFETCH(QString, script);
        QFETCH(int, version);
        QStringList before;
        {
            QTemporaryDir elsewhere;
            App first(7, startIn(elsewhere.path()));
            play(first, script);
            // That version kept no rounds: its game is the first round of the event that
            // the conversion begins.
            before = inRound(asLastCalled(test::shownState(first.prog), first.prog.m), "event 1, number 1");
            writeAsVersion(version, first.prog, folder());
        }
        QStringList after;
        {
            auto question = answering("Command1");
            App again(8, startIn(folder(), question));
            QCOMPARE(question->asked, 1);
            QCOMPARE(again.prog.storage.database().schemaVersion(), int(Database::schemaSteps().size()));
            compareStates(test::shownState(again.prog), before);
            QVERIFY(again.svc.notices.empty());
            // Written on in this version's tables, it comes back once more.
            play(again, "d1 B");
            after = test::shownState(again.prog);
        }
        auto question = answering("Command1");
        App third(9, startIn(folder(), question));
        QCOMPARE(question->asked, 1);
        compareStates(test::shownState(third.prog), after);
    }

    // The question: its words, Enter and "続ける" go on with the game, Esc and "新しいゲーム"
    // start from the design state, and a window manager's close request keeps the game.
    void theQuestion_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("続ける") << "Command1" << true;
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("close request") << "close" << true;
        QTest::newRow("新しいゲーム") << "Command2" << false;
        QTest::newRow("Esc") << "Esc" << false;
        QTest::newRow("main window closed while asking") << "main window closed" << false;
    }
    void theQuestion()
    {
        QFETCH(QString, how);
        QFETCH(bool, goesOn);
        QStringList before;
        {
            App first(7, startIn(folder()));
            play(first, "B S1 d12");
            before = test::shownState(first.prog);
        }
        QStringList fresh;
        {
            QTemporaryDir elsewhere;
            App design(7, startIn(elsewhere.path()));
            // The game not gone on with was the event's first round: a new one is its second.
            fresh = inRound(test::shownState(design.prog), "event 1, number 2");
        }
        auto question = answering(how);
        {
            App again(8, startIn(folder(), question));
            QCOMPARE(question->asked, 1);
            QCOMPARE(question->caption, QString("前回のゲーム"));
            QCOMPARE(question->text, QString("前回のゲームが途中で終わっています（12 回目まで）。続けますか？"));
            QVERIFY(!again.prog.frmzokkou.visible());
            if (how == "main window closed")
                QVERIFY(again.svc.ended());
            else
                compareStates(test::shownState(again.prog), goesOn ? before : fresh);
        }
        // A game the operator chose not to go on with is not offered again; one that was not
        // answered is.
        auto third = answering("Command1");
        App last(9, startIn(folder(), third));
        QCOMPARE(third->asked, goesOn || how == "main window closed" ? 1 : 0);
        if (third->asked)
            compareStates(test::shownState(last.prog), before);
    }

    // The game given up at the question whether to go on, and the game a new game cleared
    // just before the program ended, are what "最初からを取り消す" brings back, as they were
    // shown, until the next call: also after a restart, and then kept as the journal's game.
    void aGameGivenUpCanBeUndone_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("restarts");
        QTest::newRow("新しいゲーム at the question") << "B S1 d12" << "" << "Command2" << 0;
        QTest::newRow("Esc at the question") << "B S1 d12" << "" << "Esc" << 0;
        QTest::newRow("Esc at the question, then a restart") << "A13 d12" << "" << "Esc" << 1;
        QTest::newRow("最初から (menu), then a crash") << "B S1 d12" << "Nm" << "" << 0;
        QTest::newRow("最初から (Esc), then a crash") << "B S1 d12" << "Ne" << "" << 0;
        QTest::newRow("最初から (button), then two restarts") << "A12 d12 Xb" << "Nb" << "" << 2;
        QTest::newRow("最初から, cards made, sheets printed, a crash") << "S2 d12" << "Nm B P2" << "" << 0;
    }
    void aGameGivenUpCanBeUndone()
    {
        QFETCH(QString, game);
        QFETCH(QString, then);
        QFETCH(QString, answer);
        QFETCH(int, restarts);
        QStringList before;
        QStringList callsBefore;
        {
            App first(7, startIn(folder()));
            play(first, game);
            before = test::shownState(first.prog);
            callsBefore = rows(first);
            play(first, then);
        }
        auto question = answering(answer.isEmpty() ? "Command1" : answer);
        auto app = std::make_unique<App>(8, startIn(folder(), question));
        QCOMPARE(question->asked, answer.isEmpty() ? 0 : 1);
        for (int i = 0; i < restarts; ++i) {
            QCoreApplication::processEvents();
            app.reset();
            question = answering("Command1");
            app = std::make_unique<App>(9 + i, startIn(folder(), question));
            QCOMPARE(question->asked, 0);
        }
        QCOMPARE(int(app->prog.m.kaisuu), 0);
        QVERIFY(undoAvailable(*app));
        play(*app, "U");
        compareStates(test::shownState(app->prog), before);
        QCOMPARE(rows(*app), callsBefore);
        QVERIFY(!undoAvailable(*app));
        QVERIFY(app->svc.notices.empty());

        play(*app, "d1");
        const QStringList after = test::shownState(app->prog);
        app.reset();
        question = answering("Command1");
        App last(20, startIn(folder(), question));
        QCOMPARE(question->asked, 1);
        compareStates(test::shownState(last.prog), after);
        QVERIFY(!undoAvailable(last));
    }

    // The undo of a game given up ends with the next call, and with the operator's end of the
    // program; a restart after the call offers the new game.
    void theUndoOfAGameGivenUpEnds_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("offered");
        QTest::newRow("a call after Esc at the question") << "d5" << "Esc" << "d1" << "crash" << 1;
        QTest::newRow("a call after 最初から") << "d5 Nm d2" << "Command1" << "" << "crash" << 2;
        QTest::newRow("OK of 終了 after 最初から") << "d5 Nm" << "" << "" << "OK" << 0;
        QTest::newRow("OK of 終了 after Esc at the question") << "d5" << "Esc" << "" << "OK" << 0;
        QTest::newRow("a close box after Esc at the question") << "d5" << "Esc" << "" << "close box" << 0;
    }
    void theUndoOfAGameGivenUpEnds()
    {
        QFETCH(QString, game);
        QFETCH(QString, answer);
        QFETCH(QString, second);
        QFETCH(QString, end);
        QFETCH(int, offered);
        {
            App first(7, startIn(folder()));
            play(first, game);
        }
        {
            auto question = answering(answer.isEmpty() ? "Command1" : answer);
            App again(8, startIn(folder(), question));
            QCOMPARE(question->asked, answer.isEmpty() ? 0 : 1);
            play(again, second);
            QCOMPARE(undoAvailable(again), second.isEmpty() && answer != "Command1");
            if (end == "OK") {
                again.svc.modalAnswers.push_back([](Form& w) { test::answer(w, "Command1"); });
                test::click(again.prog.Frmbingo, "Command2");
            } else if (end == "close box") {
                test::requestClose(again.prog.Frmbingo);
            }
            QCOMPARE(again.svc.ended(), end != "crash");
        }
        auto question = answering("Command1");
        App last(9, startIn(folder(), question));
        QCOMPARE(question->asked, offered > 0 ? 1 : 0);
        QCOMPARE(int(last.prog.m.kaisuu), offered);
        QCOMPARE(undoAvailable(last), end == "close box");
    }

    // Every window that follows the game follows a game that comes back as it follows a call:
    // after a new game (Esc) is undone, and after the game given up at the question whether to
    // go on is brought back, each shows what it showed of the game before.
    void windowsFollowAGameThatComesBack_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("atTheQuestion");
        for (const char* window : {"frmatari", "frmitiran", "frmkaijou", "frmrireki", "frmdeme", "frmbig"})
            for (bool question : {false, true})
                QTest::addRow("%s, %s", window, question ? "given up at the question" : "最初から (Esc)")
                    << QString::fromLatin1(window) << question;
    }
    void windowsFollowAGameThatComesBack()
    {
        QFETCH(QString, window);
        QFETCH(bool, atTheQuestion);
        QStringList before;
        auto app = std::make_unique<App>(7, startIn(folder()));
        recordSheets(*app);
        // Sheet 1 at bingo in its top row, sheet 2 a cell short of one.
        for (int x : {1, 16, 31, 46, 61, 2, 17, 47, 62})
            app->drawNumber(x);
        before = windowShows(openFollower(*app, window));
        QVERIFY(before.join('\n').contains(window == "frmatari" ? "ビンゴ！" : ""));
        if (atTheQuestion) {
            QCoreApplication::processEvents();
            app.reset();
            app = std::make_unique<App>(8, startIn(folder(), answering("Esc")));
            openFollower(*app, window);
        } else {
            play(*app, "Ne");
            // Past the time the venue display waits for an undo before it shows the new game.
            app->svc.clock.advance(newGameNoticeMs);
        }
        Form& w = test::window(app->prog, window);
        QVERIFY(windowShows(w) != before);
        play(*app, "U");
        compareStates(windowShows(w), before);
    }

    // Undoing a new game puts back the card windows that it closed, and leaves every other
    // window where the operator has put it since.
    void undoLeavesTheOtherWindowsWhereTheyAre()
    {
        App app(7, startIn(folder()));
        recordSheets(app);
        play(app, "A12 d3");
        openFollower(app, "frmatari");
        play(app, "Nb");
        QVERIFY(!app.prog.frmcard.visible());
        QVERIFY(!app.prog.frmkaad.loaded());
        test::requestClose(app.prog.frmatari);
        openFollower(app, "frmkaijou");
        play(app, "U");
        QVERIFY(app.prog.frmcard.visible());
        QVERIFY(app.prog.frmkaad.visible());
        QVERIFY(!app.prog.frmatari.loaded());
        QVERIFY(app.prog.frmkaijou.visible());
        QCOMPARE(test::label(app.prog.frmkaijou, "lblkaisuu").caption(), QString("3"));
    }

    // "続ける" brings back the windows that were open beside the game, as they were:
    // 当たり確認 on its sheet and event, ビンゴ一覧 on its event, the venue display full screen
    // if it was; a window closed stays closed.
    void resumeRestoresTheOpenWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("how");
        QTest::newRow("当たり確認 on a sheet") << "frmatari" << "";
        QTest::newRow("当たり確認 on a sheet of an older event") << "frmatari" << "older event";
        QTest::newRow("当たり確認 on a serial of no sheet") << "frmatari" << "no sheet";
        QTest::newRow("ビンゴ一覧") << "frmitiran" << "";
        QTest::newRow("ビンゴ一覧 on an older event") << "frmitiran" << "older event";
        QTest::newRow("会場表示 in a window") << "frmkaijou" << "";
        QTest::newRow("会場表示 full screen") << "frmkaijou" << "full screen";
        QTest::newRow("会場表示 closed") << "frmkaijou" << "closed";
    }
    void resumeRestoresTheOpenWindows()
    {
        QFETCH(QString, window);
        QFETCH(QString, how);
        QStringList before;
        bool fullScreen = false;
        {
            App first(7, startIn(folder()));
            recordSheets(first);
            if (how == "older event") {
                QVERIFY(first.prog.storage.ledger().startEvent(first.svc.now()).ok());
                recordSheets(first);
            }
            for (int x : {1, 16, 31, 46, 61, 2, 17})
                first.drawNumber(x);
            Form& w = openFollower(first, window);
            if (how == "older event") {
                auto* events = test::find<QComboBox>(w, "Combo1");
                QCOMPARE(events->count(), 2);
                events->setCurrentIndex(1);
                if (window == "frmatari")
                    first.prog.frmatari.Combo1_Click();
                else
                    first.prog.frmitiran.Combo1_Click();
            } else if (how == "no sheet") {
                test::find<QLineEdit>(w, "Text1")->setText("3");
                test::click(w, "Command1");
            } else if (how == "full screen") {
                test::press(w, Qt::Key_F11);
            } else if (how == "closed") {
                test::requestClose(w);
            }
            first.drawNumber(32);
            // What it asked to be written is written on the event loop.
            QCoreApplication::processEvents();
            before = windowShows(w);
            fullScreen = w.window() && w.window()->isFullScreen();
            QCOMPARE(fullScreen, how == "full screen");
        }
        auto question = answering("Command1");
        App again(8, startIn(folder(), question));
        QCOMPARE(question->asked, 1);
        Form& w = test::window(again.prog, window);
        QCOMPARE(w.visible(), how != "closed");
        compareStates(windowShows(w), before);
        QCOMPARE(w.window() && w.window()->isFullScreen(), fullScreen);
        // The game goes on in the main window, in front of the windows that came back.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), again.prog.Frmbingo.window());
        // The windows follow the game from there.
        again.drawNumber(62);
        if (window == "frmatari" && how != "no sheet")
            QVERIFY(test::label(w, "lblkekka").caption().startsWith("ビンゴ！"));
        if (window == "frmitiran")
            QCOMPARE(test::label(w, "lblbingo").caption(), QString("ビンゴ 2 枚"));
    }

    // Only a game with calls that the operator did not end is offered.
    void offersOnlyAnUnfinishedGame_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("offered");
        QTest::newRow("close box") << "d3" << "close box" << true;
        QTest::newRow("no end at all (a crash)") << "d3" << "" << true;
        QTest::newRow("cards, no call") << "A12 P2" << "" << false;
        QTest::newRow("a new game after the calls") << "d3 Nm" << "" << false;
        QTest::newRow("OK of the exit confirmation") << "d3" << "OK" << false;
        QTest::newRow("キャンセル of the exit confirmation") << "d3" << "cancel" << true;
        QTest::newRow("the end at 74 calls") << "d74" << "74" << false;
    }
    void offersOnlyAnUnfinishedGame()
    {
        QFETCH(QString, script);
        QFETCH(QString, end);
        QFETCH(bool, offered);
        {
            App first(7, startIn(folder()));
            play(first, script);
            Frmbingo& f = first.prog.Frmbingo;
            if (end == "close box") {
                test::requestClose(f);
            } else if (end == "OK" || end == "cancel") {
                first.svc.modalAnswers.push_back(
                    [end](Form& w) { test::answer(w, end == "OK" ? "Command1" : "Command2"); });
                test::click(f, "Command2");
            } else if (end == "74") {
                first.svc.modalAnswers.push_back([](Form& w) { test::answer(w, "Command2"); });
                test::click(f, "Command1");
            }
            QCOMPARE(first.svc.ended(), end == "close box" || end == "OK" || end == "74");
        }
        auto question = answering("Command1");
        App again(8, startIn(folder(), question));
        QCOMPARE(question->asked, offered ? 1 : 0);
    }

    // Each of the three new-game commands can be undone until the next call, with Ctrl+Z or
    // the menu item; the game comes back as it was shown, and the run's counters go on.
    void undoOfANewGame_data()
    {
        QTest::addColumn<QString>("newGame");
        QTest::newRow("button") << "Nb";
        QTest::newRow("menu") << "Nm";
        QTest::newRow("Esc") << "Ne";
    }
    void undoOfANewGame()
    {
        QFETCH(QString, newGame);
        auto running = std::make_unique<App>(7, startIn(folder()));
        App& app = *running;
        QVERIFY(!undoAvailable(app));
        play(app, "B S24 d6");
        QVERIFY(!undoAvailable(app));
        QStringList before = test::shownState(app.prog);
        const QStringList callsBefore = rows(app);
        play(app, newGame);
        QCOMPARE(int(app.prog.m.kaisuu), 0);
        QVERIFY(undoAvailable(app));
        QCOMPARE(app.prog.Frmbingo.window()->findChild<QAction*>("mnutorikesi")->shortcut(), QKeySequence("Ctrl+Z"));
        // A second new game of the empty game leaves the first one to undo.
        play(app, "Nm");
        QVERIFY(undoAvailable(app));
        play(app, "U");
        compareStates(test::shownState(app.prog), before);
        QCOMPARE(rows(app), callsBefore);
        QVERIFY(!undoAvailable(app));

        // Printed sheets and big cards made meanwhile keep their serials and count.
        play(app, newGame + " P2 B");
        const std::int64_t serial = app.prog.frminsatu.insatumaime;
        const std::int64_t cards = app.prog.m.maime;
        test::trigger(app.prog.Frmbingo, "mnutorikesi");
        QCOMPARE(int(app.prog.m.kaisuu), 6);
        QCOMPARE(app.prog.frminsatu.insatumaime, serial);
        QCOMPARE(app.prog.m.maime, cards);

        // Gone with the next call.
        play(app, newGame + " d1");
        QVERIFY(!undoAvailable(app));
        play(app, "U");
        QCOMPARE(int(app.prog.m.kaisuu), 1);

        // The game that came back is the one the journal holds.
        play(app, "Nm U d1");
        before = test::shownState(app.prog);
        running.reset();
        auto question = answering("Command1");
        App again(8, startIn(folder(), question));
        QCOMPARE(question->asked, 1);
        compareStates(test::shownState(again.prog), before);
    }

    // "呼んだ順": a row for each call, newest first, as "12  N-42  14:05:31", following every
    // call while open; "コピー" puts the rows on the clipboard; a new game empties it and its
    // undo brings the rows back.
    void callsInOrder()
    {
        App app(7, startIn(folder()));
        for (int x : {7, 42, 61})
            app.drawNumber(x);
        test::trigger(app.prog.Frmbingo, "mnurireki");
        frmrireki& r = app.prog.frmrireki;
        QVERIFY(r.visible());
        QCOMPARE(r.window()->windowTitle(), QString("呼んだ順"));
        // Each roulette with its request takes 5140 ms at first and 4680 ms afterwards, and
        // the test's draw waits 6000 ms in all.
        const QStringList three{"3  O-61  09:00:16", "2  N-42  09:00:10", "1  B-7  09:00:05"};
        QCOMPARE(rows(app), three);
        app.drawNumber(30);
        QCOMPARE(listed(app).front(), QString("4  I-30  09:00:22"));
        QCOMPARE(listed(app).size(), 4);
        test::click(r, "Command1");
        QCOMPARE(QGuiApplication::clipboard()->text(), (QStringList{"4  I-30  09:00:22"} + three).join('\n'));

        play(app, "Ne");
        QCOMPARE(listed(app), QStringList());
        play(app, "U");
        QCOMPARE(listed(app).size(), 4);
        // Closed and opened again, it lists the calls of the game as they stand.
        test::requestClose(r);
        app.drawNumber(75);
        test::trigger(app.prog.Frmbingo, "mnurireki");
        QCOMPARE(rows(app).front(), QString("5  O-75  09:00:28"));
        QCOMPARE(rows(app).size(), 5);
    }

    // A second running program neither offers the first one's game nor writes the journal:
    // it says once why this game is not being saved, and its game goes on.
    void secondProgram()
    {
        auto running = std::make_unique<App>(7, startIn(folder()));
        App& first = *running;
        play(first, "B d3");
        const QStringList firstGame = test::shownState(first.prog);
        auto question = answering("Command1");
        {
            App second(8, startIn(folder(), question));
            QCOMPARE(question->asked, 0);
            play(second, "d5 Nm d2 B");
            QCOMPARE(int(second.prog.m.kaisuu), 2);
            QCOMPARE(noticesWith(second, kNotSaved), 1);
            QCOMPARE(int(second.svc.notices.size()), 1);
            QVERIFY2(second.svc.notices.front().second.contains("別の marlop BINGO! が動いていて"),
                     qPrintable(second.svc.notices.front().second));
            QVERIFY(first.svc.notices.empty());
        }
        play(first, "d1");
        const QStringList firstAfter = test::shownState(first.prog);
        running.reset();
        QVERIFY(firstAfter != firstGame);
        App third(9, startIn(folder(), question));
        QCOMPARE(question->asked, 1);
        compareStates(test::shownState(third.prog), firstAfter);
    }

    // A folder that cannot be made, a full disk or a database that another program holds:
    // one notice says that this game is not being saved and why; the game goes on.
    void unsavedGameGoesOn_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unwritable folder") << "unwritable" << "作れません";
        QTest::newRow("full disk") << "full" << "ディスクがいっぱい";
        QTest::newRow("database held by another program") << "locked" << "別の marlop BINGO! が使っていて";
    }
    void unsavedGameGoesOn()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QString where = folder();
        std::unique_ptr<TmpfsMount> mount;
        std::unique_ptr<test::OtherProgram> other;
        if (fault == "unwritable") {
            QFile file(dir_->filePath("plain-file"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            where = dir_->filePath("plain-file/data");
        } else if (fault == "full") {
            mount = std::make_unique<TmpfsMount>(folder(), "size=256k");
            if (!mount->mounted())
                QSKIP("mounting a file system needs root");
        }
        {
            App app(7, startIn(where));
            if (fault == "full") {
                // What room is left after the first writes is taken by another file.
                play(app, "d1");
                QFile filler(QDir(where).filePath("filler"));
                QVERIFY(filler.open(QIODevice::WriteOnly));
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size() && filler.flush()) {
                }
            } else if (fault == "locked") {
                play(app, "d1");
                other = std::make_unique<test::OtherProgram>(QDir(where).filePath(Database::fileName()));
                QVERIFY(other->exec("BEGIN EXCLUSIVE"));
            }
            play(app, "B S1 d3 P1 Nm d2");
            QCOMPARE(int(app.prog.m.kaisuu), 2);
            QCOMPARE(noticesWith(app, kNotSaved), 1);
            const QString told = app.svc.notices.front().second;
            QVERIFY2(told.startsWith(kNotSaved) && told.contains(reason), qPrintable(told));
            // Undo and the list of calls need no journal.
            play(app, "Nm U");
            QCOMPARE(int(app.prog.m.kaisuu), 2);
            QCOMPARE(rows(app).size(), 2);
            QCOMPARE(noticesWith(app, kNotSaved), 1);
        }
    }

    // A lock file that no running program holds is taken over at start, whatever stands in
    // its place, and the game the last run left is offered; what was moved aside is told.
    void staleLockAtStart_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<bool>("told");
        QTest::newRow("an empty file") << "empty" << false;
        QTest::newRow("garbage") << "garbage" << false;
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("a symbolic link to a file elsewhere") << "link" << true;
    }
    void staleLockAtStart()
    {
        QFETCH(QString, lock);
        QFETCH(bool, told);
        QStringList before;
        {
            App first(7, startIn(folder()));
            play(first, "B d4");
            before = test::shownState(first.prog);
        }
        const QString path = QDir(folder()).filePath(Journal::lockFileName());
        const QString elsewhere = dir_->filePath("elsewhere.txt");
        QFile outside(elsewhere);
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("the operator's own file\n");
        outside.close();
        QFile file(path);
        if (lock == "empty" || lock == "garbage") {
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (lock == "garbage")
                file.write("\x7f\x01garbage\n\n\n");
            file.close();
        } else if (lock == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QVERIFY(QFile::link(elsewhere, path));
        }
        auto question = answering("Command1");
        App again(8, startIn(folder(), question));
        QCOMPARE(question->asked, 1);
        compareStates(test::shownState(again.prog), before);
        QCOMPARE(int(again.svc.notices.size()), told ? 1 : 0);
        if (told)
            QVERIFY2(again.svc.notices.front().second.contains(Journal::lockFileName() + ".broken-"),
                     qPrintable(again.svc.notices.front().second));
        QCOMPARE(QFile(elsewhere).size(), qint64(24));
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
    }

    // The game a new game cleared just before the last run ended, found only once the file
    // that another program held as this run started is free: "最初からを取り消す" brings it
    // back, unless a call was made meanwhile, which takes the undo away as at any start.
    void anUndoFoundLate_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("undoable");
        QTest::newRow("no call meanwhile") << "" << true;
        QTest::newRow("a call meanwhile") << "d1" << false;
    }
    void anUndoFoundLate()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, undoable);
        const QString file = QDir(folder()).filePath(Database::fileName());
        QStringList before;
        QStringList callsBefore;
        {
            App last(5, startIn(folder()));
            play(last, "B S1 d4");
            before = test::shownState(last.prog);
            callsBefore = rows(last);
            play(last, "Nm");
        }
        auto other = std::make_unique<test::OtherProgram>(file);
        QVERIFY(other->exec("PRAGMA locking_mode = EXCLUSIVE"));
        QVERIFY(other->exec("BEGIN EXCLUSIVE"));
        QVERIFY(other->exec("UPDATE journal_game SET maime = maime"));
        auto question = answering("Command1");
        {
            App app(7, startIn(folder(), question));
            QCOMPARE(question->asked, 0);
            QVERIFY(!undoAvailable(app));
            play(app, meanwhile);
            other.reset();
            app.svc.clock.advance(250);
            play(app, "B");
            QCOMPARE(undoAvailable(app), undoable);
            if (undoable) {
                play(app, "U");
                compareStates(test::shownState(app.prog), before);
                QCOMPARE(rows(app), callsBefore);
            }
        }
        // What the journal holds is the game as it stands.
        App again(8, startIn(folder(), question));
        QCOMPARE(question->asked, 1);
        QCOMPARE(question->text, QString("前回のゲームが途中で終わっています（%1 回目まで）。続けますか？").arg(undoable ? 4 : 1));
    }

    // The journal cannot be written for a while: the operator is told once, unless the file
    // was held only for a moment, and once more when saving works again; meanwhile each write
    // tries again, and the first that succeeds writes the whole game, so that a crash then
    // loses nothing. A data folder deleted meanwhile is made again at the next write.
    void savingComesBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("asked");
        // Each notice as "P:" (a problem) or "I:" (news), with the words it holds, "|" apart.
        QTest::addColumn<QStringList>("told");
        QTest::newRow("held for a moment") << "moment" << true << QStringList();
        QTest::newRow("held for longer") << "longer" << true
                                         << QStringList{"P:このゲームは保存されていません。|別の marlop BINGO! が使っていて",
                                                        "I:ゲームの保存を再開しました。"};
        QTest::newRow("held by a writer at start") << "writer at start" << true
                                                   << QStringList{"P:このゲームは保存されていません。",
                                                                  "I:ゲームの保存を再開しました。"};
        QTest::newRow("held exclusively at start") << "exclusive at start" << false
                                                   << QStringList{"P:このゲームは保存されていません。",
                                                                  "I:ゲームの保存を再開しました。|前回の途中のゲーム（4 回目まで）は記録に残して"};
        QTest::newRow("the data folder deleted") << "folder deleted" << true
                                                 << QStringList{"P:なくなっていたため、新しい記録を始めました|"
                                                                "このゲームは、ここまですべて新しい記録に保存しました。"};
    }
    void savingComesBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, asked);
        QFETCH(QStringList, told);
        const QString file = QDir(folder()).filePath(Database::fileName());
        std::unique_ptr<test::OtherProgram> other;
        if (how.endsWith("at start")) {
            // The game the last run left, and another program holding the file as this one starts.
            {
                App last(5, startIn(folder()));
                play(last, "S1 d4");
            }
            other = std::make_unique<test::OtherProgram>(file);
            if (how == "exclusive at start")
                QVERIFY(other->exec("PRAGMA locking_mode = EXCLUSIVE"));
            QVERIFY(other->exec("BEGIN EXCLUSIVE"));
            QVERIFY(other->exec("UPDATE journal_game SET maime = maime"));
        }
        QStringList before;
        {
            auto question = answering("Command1");
            App app(7, startIn(folder(), question));
            QCOMPARE(question->asked, how.endsWith("at start") ? int(asked) : 0);
            if (how == "moment") {
                play(app, "d1");
                other = std::make_unique<test::OtherProgram>(file);
                QVERIFY(other->exec("BEGIN EXCLUSIVE"));
                play(app, "B");
                app.svc.clock.advance(1000);
                other.reset();
                app.svc.clock.advance(250);
            } else if (how == "longer") {
                play(app, "d1");
                other = std::make_unique<test::OtherProgram>(file);
                QVERIFY(other->exec("BEGIN EXCLUSIVE"));
                play(app, "B d3");
                other.reset();
                play(app, "d1");
            } else if (how.endsWith("at start")) {
                play(app, "B d2");
                other.reset();
                play(app, "d1");
            } else if (how == "folder deleted") {
                play(app, "d3 P2");
                QVERIFY(QDir(folder()).removeRecursively());
                play(app, "d2");
                QCOMPARE(test::printRunsIn(folder()), QStringList());
                play(app, "P1");
                QCOMPARE(test::printRunsIn(folder()).size(), 1);
                // The round goes on in the new file's event, written there in full.
                QCoreApplication::processEvents();
                const auto rounds = app.prog.storage.rounds().ofEvent(app.prog.game.round().event);
                QVERIFY2(rounds.ok(), qPrintable(rounds.status.reason));
                QCOMPARE(int(rounds.value.size()), 1);
                QCOMPARE(rounds.value[0].calls, app.prog.game.calls());
            }
            QCOMPARE(int(app.svc.notices.size()), told.size());
            for (int i = 0; i < told.size(); ++i) {
                const auto& [kind, said] = app.svc.notices[std::size_t(i)];
                QCOMPARE(kind, told[i].startsWith("P:") ? Notice::Problem : Notice::Information);
                for (const QString& words : told[i].mid(2).split('|'))
                    QVERIFY2(said.contains(words), qPrintable(said));
            }
            before = test::shownState(app.prog);
        }
        // A crash now loses nothing.
        auto question = answering("Command1");
        {
            App again(8, startIn(folder(), question));
            QCOMPARE(question->asked, 1);
            compareStates(test::shownState(again.prog), before);
            QVERIFY(again.svc.notices.empty());
            if (how != "exclusive at start")
                return;
            // The game the last run left while the file was held is offered once this one ends.
            again.svc.modalAnswers.push_back([](Form& w) { test::answer(w, "Command1"); });
            test::click(again.prog.Frmbingo, "Command2");
            QVERIFY(again.svc.ended());
        }
        App third(9, startIn(folder(), question));
        QCOMPARE(question->asked, 2);
        QCOMPARE(question->text, QString("前回のゲームが途中で終わっています（4 回目まで）。続けますか？"));
    }
};

BINGO_TEST_MAIN(TestJournal)

#include "test_journal.moc"
