#include "drive.h"
#include "platform/look.h"
#include "storage/database.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <set>

using namespace bingo;
using bingo::test::App;

namespace {

QString caption(Form& f, const char* name)
{
    return test::label(f, name).caption();
}

// 自動で引く turned on from the menu, with the venue display open to show its seconds.
frmkaijou& startAutomatic(App& app)
{
    test::trigger(app.prog.Frmbingo, "mnukaijou");
    test::trigger(app.prog.Frmbingo, "mnujidou");
    return app.prog.frmkaijou;
}

bool turning(App& app)
{
    return app.prog.Frmbingo.Timer1.enabled();
}

// The roulette that is turning, to the moment of its drawn number.
void finishRoulette(App& app)
{
    for (int i = 0; i < 1000 && turning(app); ++i)
        app.svc.clock.advance(app.svc.clock.untilNext());
}

// The seconds left as the venue display shows them, or "" when it shows no automatic draw.
QString shownLeft(frmkaijou& k)
{
    return caption(k, "Label6").isEmpty() ? QString() : caption(k, "lblnokori");
}

} // namespace

class TestMain : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // The automatic draw asks for the next number the set seconds after the last call, the
    // seconds kept from an earlier run (brought into 5–60), 15 when none were kept; the venue
    // display counts them down.
    void automaticDrawWaitsTheSetSeconds_data()
    {
        QTest::addColumn<QVariant>("kept");
        QTest::addColumn<int>("seconds");
        QTest::newRow("none kept") << QVariant() << 15;
        QTest::newRow("the fewest") << QVariant(5) << 5;
        QTest::newRow("the most") << QVariant(60) << 60;
        QTest::newRow("too few") << QVariant(2) << 5;
        QTest::newRow("too many") << QVariant(600) << 60;
        QTest::newRow("not a number") << QVariant("soon") << 15;
    }
    void automaticDrawWaitsTheSetSeconds()
    {
        QFETCH(QVariant, kept);
        QFETCH(int, seconds);
        App app(1, [&](test::TestServices& s) {
            if (kept.isValid())
                s.openSettings()->setValue("jidou/seconds", kept);
        });
        QVERIFY(!test::find<QAction>(app.prog.Frmbingo, "mnujidou")->isChecked());
        frmkaijou& k = startAutomatic(app);
        QVERIFY(test::find<QAction>(app.prog.Frmbingo, "mnujidou")->isChecked());
        QCOMPARE(caption(k, "Label6"), QString("自動"));
        for (int call = 1; call <= 3; ++call) {
            QCOMPARE(shownLeft(k), QString::number(seconds));
            app.svc.clock.advance(1000);
            QCOMPARE(shownLeft(k), QString::number(seconds - 1));
            app.svc.clock.advance(seconds * 1000 - 1001);
            QVERIFY(!turning(app));
            QCOMPARE(app.prog.m.kaisuu, call - 1);
            app.svc.clock.advance(1);
            QVERIFY2(turning(app), qPrintable(QString("call %1").arg(call)));
            finishRoulette(app);
            QCOMPARE(app.prog.m.kaisuu, call);
        }
    }

    // Whatever else has the game holds the count at its whole length until it lets go: a
    // modal window, a roulette the operator started; turned off, nothing more is drawn.
    void automaticDrawHolds_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("a modal window") << "modal";
        QTest::newRow("Enter on the main window") << "Enter";
        QTest::newRow("turned off") << "off";
    }
    void automaticDrawHolds()
    {
        QFETCH(QString, what);
        App app;
        frmkaijou& k = startAutomatic(app);
        app.svc.clock.advance(10000);
        QCOMPARE(shownLeft(k), QString("5"));
        if (what == "modal") {
            app.svc.modalAnswers.push_back([&](Form& f) {
                app.svc.clock.advance(90000);
                QCOMPARE(shownLeft(k), QString("15"));
                test::answer(f, "Esc");
            });
            test::trigger(app.prog.Frmbingo, "mnukankaku");
            QVERIFY(!app.prog.frmjidou.visible());
            QVERIFY(!turning(app));
            QCOMPARE(app.prog.m.kaisuu, 0);
        } else if (what == "Enter") {
            test::press(app.prog.Frmbingo, Qt::Key_Return);
            QVERIFY(turning(app));
            app.svc.clock.advance(1000);
            QCOMPARE(shownLeft(k), QString("15"));
            finishRoulette(app);
            QCOMPARE(app.prog.m.kaisuu, 1);
        } else {
            test::trigger(app.prog.Frmbingo, "mnujidou");
            QCOMPARE(shownLeft(k), QString());
            QCOMPARE(caption(k, "lblnokori"), QString());
            app.svc.clock.advance(120000);
            QVERIFY(!turning(app));
            QCOMPARE(app.prog.m.kaisuu, 0);
            return;
        }
        const int calls = app.prog.m.kaisuu;
        app.svc.clock.advance(14999);
        QVERIFY(!turning(app));
        app.svc.clock.advance(1);
        QVERIFY(turning(app));
        finishRoulette(app);
        QCOMPARE(app.prog.m.kaisuu, calls + 1);
    }

    // "自動の間隔" sets the seconds from 5 to 60, kept for the next run, and a count under way
    // starts again with them; cancelled, it changes nothing.
    void automaticDrawSecondsAreSetAndKept()
    {
        const QString settings = QDir(QDir::tempPath()).filePath("bingo-auto-draw-settings.conf");
        QFile::remove(settings);
        const auto removed = qScopeGuard([&] { QFile::remove(settings); });
        auto choose = [](int seconds, const QString& how) {
            return [seconds, how](Form& f) {
                auto* box = test::find<QComboBox>(f, "Combo1");
                QCOMPARE(box->count(), 56);
                QCOMPARE(box->itemText(0), QString("5 秒"));
                box->setCurrentIndex(box->findData(seconds));
                test::answer(f, how);
            };
        };
        {
            App app(1, test::settingsIn(settings));
            frmkaijou& k = startAutomatic(app);
            app.svc.modalAnswers.push_back(choose(40, "Enter"));
            test::trigger(app.prog.Frmbingo, "mnukankaku");
            QCOMPARE(app.prog.Frmbingo.jidou.seconds(), 40);
            QCOMPARE(shownLeft(k), QString("40"));
            app.svc.modalAnswers.push_back(choose(5, "Command2"));
            test::trigger(app.prog.Frmbingo, "mnukankaku");
            QCOMPARE(app.prog.Frmbingo.jidou.seconds(), 40);
        }
        App again(1, test::settingsIn(settings));
        // Kept are the seconds, not the automatic draw itself: a new run starts by hand.
        QVERIFY(!again.prog.Frmbingo.jidou.on());
        QCOMPARE(again.prog.Frmbingo.jidou.seconds(), 40);
        again.svc.modalAnswers.push_back([](Form& f) {
            QCOMPARE(test::find<QComboBox>(f, "Combo1")->currentText(), QString("40 秒"));
            test::answer(f, "Esc");
        });
        test::trigger(again.prog.Frmbingo, "mnukankaku");
        QCOMPARE(again.prog.Frmbingo.jidou.seconds(), 40);
    }

    // The game's last number ends the automatic draw: it never asks for the end of the program.
    void automaticDrawEndsWithTheGame()
    {
        App app;
        app.drawUpTo(73);
        frmkaijou& k = startAutomatic(app);
        app.svc.clock.advance(15000);
        finishRoulette(app);
        QCOMPARE(app.prog.m.kaisuu, 74);
        QVERIFY(!test::find<QAction>(app.prog.Frmbingo, "mnujidou")->isChecked());
        QCOMPARE(shownLeft(k), QString());
        app.svc.clock.advance(120000);
        QVERIFY(!app.svc.modalsOpened.contains("frmowari"));
        // Nor can it be turned on again for a game that has nothing left to draw.
        test::trigger(app.prog.Frmbingo, "mnujidou");
        QVERIFY(!test::find<QAction>(app.prog.Frmbingo, "mnujidou")->isChecked());
        app.svc.clock.advance(120000);
        QVERIFY(!app.svc.modalsOpened.contains("frmowari"));
        QVERIFY(!app.svc.ended());
    }
    // Start-up does not wait for the database: the main window is shown first, and the file
    // is opened, to look for a game to go on with, once the window has been painted.
    void theDatabaseOpensOnceTheMainWindowIsShown()
    {
        test::TestServices svc;
        std::function<void()> held;
        svc.onFirstPaint = [&](std::function<void()> work) { held = std::move(work); };
        Program prog(svc);
        prog.start();
        const QString file = QDir(svc.dataFolder()).filePath(Database::fileName());
        QVERIFY(prog.Frmbingo.visible());
        QVERIFY(held);
        QVERIFY(!QFile::exists(file));
        held();
        QVERIFY(QFile::exists(file));
        QVERIFY(prog.storage.database().available());
        QVERIFY(prog.storage.journal().available());
    }

    void startsWithEmptyDisplays()
    {
        App app;
        Frmbingo& f = app.prog.Frmbingo;
        QVERIFY(f.visible());
        QCOMPARE(f.window()->windowTitle(), QString("marlop BINGO!"));
        for (const char* name : {"Label1", "lblkigou", "lblkaisuu", "lbl1mae", "lbl2mae", "lbl3mae"})
            QCOMPARE(caption(f, name), QString());
        QCOMPARE(f.window()->focusWidget(), f.ctl().Command1);
        QVERIFY(!f.Timer1.enabled());
        QCOMPARE(f.Timer1.interval(), 600);
    }

    // The first roulette of a run waits 600 ms for its first number, every later one 140;
    // the number is drawn 4540 ms after that first tick.
    void rouletteTiming_data()
    {
        QTest::addColumn<int>("earlierDraws");
        QTest::addColumn<int>("firstTick");
        QTest::newRow("first draw of the run") << 0 << 600;
        QTest::newRow("later draw") << 1 << 140;
        QTest::newRow("after a new game") << 3 << 140;
    }
    void rouletteTiming()
    {
        QFETCH(int, earlierDraws);
        QFETCH(int, firstTick);
        App app;
        app.drawUpTo(earlierDraws);
        if (earlierDraws == 3)
            app.prog.m.kaisuu = 0; // the count a new game leaves; the roulette does not care
        const int before = app.prog.m.kaisuu;
        const auto used = app.svc.rnd.used();
        test::click(app.prog.Frmbingo, "Command1");
        QVERIFY(app.prog.Frmbingo.Timer1.enabled());
        app.svc.clock.advance(firstTick - 1);
        QCOMPARE(app.svc.rnd.used(), used);
        app.svc.clock.advance(1);
        QCOMPARE(app.svc.rnd.used(), used + 1);
        const int schedule[] = {900, 805, 710, 615, 520, 425, 330};
        for (int wait : schedule)
            app.svc.clock.advance(wait);
        QCOMPARE(app.svc.rnd.used(), used + 8);
        app.svc.clock.advance(234);
        QCOMPARE(int(app.prog.m.kaisuu), before);
        app.svc.clock.advance(1);
        QCOMPARE(int(app.prog.m.kaisuu), before + 1);
        QVERIFY(!app.prog.Frmbingo.Timer1.enabled());
        QCOMPARE(app.prog.Frmbingo.Timer1.interval(), 140);
        app.svc.clock.advance(100000);
        QCOMPARE(int(app.prog.m.kaisuu), before + 1);
    }

    // A request during the roulette starts its intervals again: one draw, nine ticks after it.
    void secondRequestProlongsTheRoulette()
    {
        App app;
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.clock.advance(2000); // ticks at 600 and 1500
        test::press(app.prog.Frmbingo, Qt::Key_Return);
        // The wait in progress ends at 2305; from there the full schedule runs again.
        app.svc.clock.advance(2305 + 4540 - 1 - 2000);
        QCOMPARE(int(app.prog.m.kaisuu), 0);
        app.svc.clock.advance(1);
        QCOMPARE(int(app.prog.m.kaisuu), 1);
        app.svc.clock.advance(60000);
        QCOMPARE(int(app.prog.m.kaisuu), 1);
    }

    void historyShowsZerosEarlyInTheGame()
    {
        App app;
        const int numbers[] = {7, 22, 61, 40, 3};
        const char* expected[][3] = {
            {"0", "0", "0"}, {"7", "0", "0"}, {"22", "7", "0"}, {"61", "22", "7"}, {"40", "61", "22"}};
        for (int i = 0; i < 5; ++i) {
            app.drawNumber(numbers[i]);
            Frmbingo& f = app.prog.Frmbingo;
            QCOMPARE(caption(f, "Label1"), QString::number(numbers[i]));
            QCOMPARE(caption(f, "lblkaisuu"), QString::number(i + 1));
            QCOMPARE(caption(f, "lbl1mae"), QString(expected[i][0]));
            QCOMPARE(caption(f, "lbl2mae"), QString(expected[i][1]));
            QCOMPARE(caption(f, "lbl3mae"), QString(expected[i][2]));
        }
    }

    void drawnNumberShowsItsLetterAndColour_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<uint>("colour");
        QTest::newRow("13") << 13 << "B" << 0xFF0000u;
        QTest::newRow("16") << 16 << "I" << 0xC0C0u;
        QTest::newRow("45") << 45 << "N" << 0xFFu;
        QTest::newRow("46") << 46 << "G" << 0xC000C0u;
        QTest::newRow("75") << 75 << "O" << 0xC000u;
    }
    void drawnNumberShowsItsLetterAndColour()
    {
        QFETCH(int, x);
        QFETCH(QString, letter);
        QFETCH(uint, colour);
        App app;
        app.drawNumber(x);
        Frmbingo& f = app.prog.Frmbingo;
        QCOMPARE(caption(f, "Label1"), QString::number(x));
        QCOMPARE(caption(f, "lblkigou"), letter);
        QCOMPARE(app.prog.m.kigou, letter);
        QCOMPARE(test::label(f, "Label1").foreColor(), Colour(colour));
        QCOMPARE(test::label(f, "lblkigou").foreColor(), Colour(colour));
    }

    // The roulette flashes its numbers in the colour of the previous draw.
    void rouletteKeepsThePreviousColour()
    {
        App app;
        Frmbingo& f = app.prog.Frmbingo;
        test::click(f, "Command1");
        app.svc.rnd.pushPick(70, 75, 1);
        app.svc.clock.advance(600);
        QCOMPARE(caption(f, "Label1"), QString("70"));
        QCOMPARE(caption(f, "lblkigou"), QString("O"));
        QCOMPARE(test::label(f, "Label1").foreColor(), Colour(0xC00000));
        app.svc.clock.advance(6000);
        app.drawNumber(5);
        test::click(f, "Command1");
        app.svc.rnd.pushPick(70, 75, 1);
        app.svc.clock.advance(140);
        QCOMPARE(caption(f, "Label1"), QString("70"));
        QCOMPARE(test::label(f, "Label1").foreColor(), Colour(0xFF0000));
    }

    void aWholeGameDrawsDistinctNumbers()
    {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            App app(seed);
            app.drawUpTo(74);
            std::set<int> seen;
            for (int i = 1; i <= 74; ++i) {
                const int x = app.prog.m.deme(i);
                QVERIFY(x >= 1 && x <= 75);
                seen.insert(x);
            }
            QCOMPARE(int(seen.size()), 74);
            QCOMPARE(int(app.prog.m.deme(75)), 0);
        }
    }

    // A golden master of the random mapping: one seed plays exactly this game, its card and its
    // 74 draws in order, so that any change to how the program turns random values into card
    // numbers, roulette faces and draws is seen as a change of the game, not as another game
    // that is still a valid one.
    void aSeedPlaysExactlyThisGame()
    {
        App app(20251);
        test::trigger(app.prog.Frmbingo, "mnucard");
        QStringList draws;
        for (int i = 0; i < 74; ++i) {
            app.draw();
            draws << caption(app.prog.Frmbingo, "Label1");
        }
        QStringList columns;
        for (int c = 0; c < 5; ++c) {
            QStringList column;
            for (int k = 5 * c + 1; k <= 5 * c + 5; ++k)
                column << caption(app.prog.frmcard, qPrintable(QStringLiteral("Lblcard(%1)").arg(k)));
            columns << column.join(' ');
        }
        QCOMPARE(columns, (QStringList{"2 1 8 14 9", "17 23 16 24 19", "43 44 F 37 34", "48 56 47 49 59",
                                       "63 66 74 67 71"}));
        QCOMPARE(draws.join(' '), QStringLiteral("66 8 39 59 15 16 11 62 41 52 33 34 44 60 24 25 6 57 50 55 37 51 73 5 "
                                                 "35 45 65 63 42 28 72 31 43 68 20 32 69 22 58 14 47 61 56 29 48 4 12 "
                                                 "3 26 38 53 27 54 19 40 36 46 21 71 9 49 7 23 2 75 13 64 74 18 1 70 "
                                                 "30 10 17"));
    }

    // The game's trace is off until the environment's rules turn it on, as the README says,
    // and then tells each draw.
    void theTraceTellsTheDrawsWhenAskedFor()
    {
        static QStringList traced;
        traced.clear();
        const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context,
                                                                  const QString& text) {
            if (QByteArray(context.category).startsWith("bingo."))
                traced << QString::fromLatin1(context.category) + ": " + text;
        });
        const auto restore = qScopeGuard([before] {
            qInstallMessageHandler(before);
            QLoggingCategory::setFilterRules({});
        });
        App app;
        app.drawNumber(17);
        QCOMPARE(traced, QStringList());
        QLoggingCategory::setFilterRules(QStringLiteral("bingo.game.debug=true"));
        app.drawNumber(42);
        QCOMPARE(traced, QStringList{"bingo.game: draw 2 is 42"});
    }

    // At 74 draws every way of asking for a number opens the confirmation, and every way
    // out of it ends the program: the 75th number is never drawn. The big number window's
    // button and Enter ask as the main window's do.
    void theGameEndsAt74_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("answer");
        for (const char* opener : {"Command1", "mnutugi", "Enter", "Command2", "mnuowari", "frmbig Command1",
                                   "frmbig Enter"})
            for (const char* answer : {"Command1", "Command2", "Esc", "Enter", "close"})
                QTest::addRow("%s then %s", opener, answer) << opener << answer;
    }
    void theGameEndsAt74()
    {
        QFETCH(QString, opener);
        QFETCH(QString, answer);
        App app;
        app.drawUpTo(74);
        app.svc.modalAnswers.push_back([answer](Form& f) { test::answer(f, answer); });
        Frmbingo& f = app.prog.Frmbingo;
        if (opener.startsWith("frmbig ")) {
            app.prog.frmbig.Show();
            if (opener.endsWith("Enter"))
                test::press(app.prog.frmbig, Qt::Key_Return);
            else
                test::click(app.prog.frmbig, "Command1");
        } else if (opener == "Enter") {
            test::press(f, Qt::Key_Return);
        } else if (opener.startsWith("mnu")) {
            test::trigger(f, opener);
        } else {
            test::click(f, opener);
        }
        QCOMPARE(app.svc.modalsOpened, QStringList{"frmowari"});
        QCOMPARE(app.svc.ends, 1);
        QVERIFY(!f.loaded());
        QCOMPARE(app.svc.clock.running(), 0);
        QCOMPARE(int(app.prog.m.kaisuu), 74);
        QCOMPARE(int(app.prog.m.deme(75)), 0);
        QVERIFY(app.svc.loadsAfterEnd.isEmpty());
    }

    void cancelBelow74OnlyCloses_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("OK") << "Command1" << true;
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("キャンセル") << "Command2" << false;
        QTest::newRow("Esc") << "Esc" << false;
        QTest::newRow("close request") << "close" << false;
    }
    void cancelBelow74OnlyCloses()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ends);
        App app;
        app.drawUpTo(73);
        app.svc.modalAnswers.push_back([answer](Form& f) { test::answer(f, answer); });
        test::click(app.prog.Frmbingo, "Command2");
        QCOMPARE(app.svc.ends, ends ? 1 : 0);
        QVERIFY(!app.prog.frmowari.loaded());
        QCOMPARE(app.prog.Frmbingo.visible(), !ends);
        QCOMPARE(int(app.prog.m.kaisuu), 73);
    }

    // The note that Ctrl+Z brings a game cleared by 最初から back: only where there is a game
    // to bring back, in room of its own that covers none of the design's controls, and gone
    // with the undo.
    void theUndoIsToldAfterANewGame_data()
    {
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("told");
        QTest::newRow("Esc") << 3 << "Esc" << true;
        QTest::newRow("the button") << 3 << "Command4" << true;
        QTest::newRow("the menu item") << 74 << "mnusaisyo" << true;
        QTest::newRow("a game without calls") << 0 << "Esc" << false;
    }
    void theUndoIsToldAfterANewGame()
    {
        QFETCH(int, calls);
        QFETCH(QString, how);
        QFETCH(bool, told);
        App app;
        Frmbingo& f = app.prog.Frmbingo;
        app.drawUpTo(calls);
        Label& note = test::label(f, "lbltorikesi");
        QVERIFY(!note.isVisible());
        if (how == "mnusaisyo")
            test::trigger(f, how);
        else
            test::answer(f, how);
        QCOMPARE(note.isVisible(), told);
        if (!told)
            return;
        QCOMPARE(note.caption(), QString("Ctrl+Z（最初からを取り消す）で戻せます"));
        const QRect inside = f.window()->findChild<QWidget*>("client")->rect();
        QVERIFY(inside.contains(note.geometry()));
        for (QWidget* control : f.window()->findChild<QWidget*>("client")->findChildren<QWidget*>(
                 Qt::FindDirectChildrenOnly))
            if (control != &note)
                QVERIFY2(!control->geometry().intersects(note.geometry()), qPrintable(control->objectName()));
        QApplication::setActiveWindow(f.window());
        QTest::keyClick(f.window(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(app.prog.m.kaisuu), calls);
        QVERIFY(!note.isVisible());
    }

    void closingTheMainWindowEndsAtOnce()
    {
        App app;
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.clock.advance(1000); // in the middle of a roulette
        test::requestClose(app.prog.Frmbingo);
        QCOMPARE(app.svc.ends, 1);
        QVERIFY(app.svc.modalsOpened.isEmpty());
        QCOMPARE(app.svc.clock.running(), 0);
        QVERIFY(!app.prog.Frmbingo.loaded());
        app.svc.clock.advance(10000);
        QCOMPARE(int(app.prog.m.kaisuu), 0);
    }
};

BINGO_TEST_MAIN(TestMain)
#include "test_main.moc"
