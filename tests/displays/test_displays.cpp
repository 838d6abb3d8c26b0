#include "core/numbers.h"
#include "drive.h"
#include "ink.h"
#include "platform/look.h"

#include <cmath>

using namespace bingo;
using bingo::test::App;

namespace {

QList<int> visibleCells(App& app)
{
    QList<int> shown;
    for (int n = 1; n <= 75; ++n)
        if (app.prog.frmdeme.Lbldeme(n).visibleFlag())
            shown << n;
    return shown;
}

} // namespace

class TestDisplays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boardShowsTheDrawnNumbersInTheirCells_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<uint>("colour");
        QTest::newRow("7") << 7 << 3885 << 105 << 0xFF0000u;
        QTest::newRow("22") << 22 << 3885 << 735 << 0xFFFFu;
        QTest::newRow("61") << 61 << 735 << 2625 << 0xC000u;
    }
    void boardShowsTheDrawnNumbersInTheirCells()
    {
        QFETCH(int, n);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(uint, colour);
        App app;
        for (int x : {7, 22, 61})
            app.drawNumber(x);
        test::click(app.prog.Frmbingo, "Command3");
        QVERIFY(app.prog.frmdeme.visible());
        QCOMPARE(visibleCells(app), (QList<int>{7, 22, 61}));
        Label& cell = app.prog.frmdeme.Lbldeme(n);
        QCOMPARE(cell.caption(), QString::number(n));
        QCOMPARE(cell.geometry().topLeft(), QPoint(px(left), px(top)));
        QCOMPARE(cell.foreColor(), Colour(colour));
        test::trigger(app.prog.Frmbingo, "mnudeme");
        QCOMPARE(visibleCells(app), (QList<int>{7, 22, 61}));
    }

    void boardBeforeTheFirstDrawShowsOnlyTheHeaders()
    {
        App app;
        test::trigger(app.prog.Frmbingo, "mnudeme");
        QVERIFY(app.prog.frmdeme.visible());
        QVERIFY(visibleCells(app).isEmpty());
        QVERIFY(app.prog.frmdeme.Lbldeme(0).visibleFlag());
        QCOMPARE(app.prog.frmdeme.Lbldeme(0).caption(), QString("B"));
    }

    // Closed, the board forgets its cells; the next draw reloads it hidden with only its own
    // cell, and opening restores every number drawn in the game.
    void boardAfterCloseAndMoreDraws()
    {
        App app;
        app.drawNumber(5);
        app.drawNumber(50);
        test::click(app.prog.Frmbingo, "Command3");
        test::requestClose(app.prog.frmdeme);
        QVERIFY(!app.prog.frmdeme.loaded());
        app.drawNumber(33);
        QVERIFY(app.prog.frmdeme.loaded());
        QVERIFY(!app.prog.frmdeme.visible());
        QCOMPARE(visibleCells(app), QList<int>{33});
        QCOMPARE(app.prog.frmdeme.Lbldeme(5).caption(), QString("B"));
        QCOMPARE(app.prog.frmdeme.Lbldeme(33).fontSize(), 15.75);
        test::click(app.prog.Frmbingo, "Command3");
        QCOMPARE(visibleCells(app), (QList<int>{5, 33, 50}));
    }

    // The main window's first request of a game prepares the board; the big number
    // window's request does not.
    void firstDrawPreparesTheBoard_data()
    {
        QTest::addColumn<bool>("fromMainWindow");
        QTest::addColumn<double>("size");
        QTest::newRow("main window") << true << 16.0;
        QTest::newRow("big number window") << false << 15.75;
    }
    void firstDrawPreparesTheBoard()
    {
        QFETCH(bool, fromMainWindow);
        QFETCH(double, size);
        App app;
        Label& cell = app.prog.frmdeme.Lbldeme(40);
        cell.setFontItalic(true);
        cell.setVisible(true);
        if (fromMainWindow)
            test::click(app.prog.Frmbingo, "Command1");
        else
            test::click(app.prog.frmbig, "Command1");
        QVERIFY(app.prog.Frmbingo.Timer1.enabled());
        QCOMPARE(cell.fontSize(), size);
        QCOMPARE(cell.fontItalic(), !fromMainWindow);
        QCOMPARE(cell.visibleFlag(), !fromMainWindow);
        QCOMPARE(app.prog.frmdeme.Lbldeme(1).fontSize(), size);
    }

    void newGameEmptiesAnOpenBoard()
    {
        App app;
        app.drawUpTo(5);
        test::click(app.prog.Frmbingo, "Command3");
        test::click(app.prog.Frmbingo, "Command4");
        QVERIFY(app.prog.frmdeme.visible());
        QVERIFY(visibleCells(app).isEmpty());
    }

    // The roulette flashes in the colour of the previous draw, or the design colour in a
    // freshly loaded window; only the drawing tick sets the colour.
    void bigNumberWindowThroughTheRoulette()
    {
        App app;
        frmbig& big = app.prog.frmbig;
        test::trigger(app.prog.Frmbingo, "mnubig");
        QVERIFY(big.visible());
        QCOMPARE(test::label(big, "Label2").caption(), QString());
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.rnd.pushPick(62, 75, 1);
        app.svc.clock.advance(600);
        QCOMPARE(test::label(big, "Label2").caption(), QString("62"));
        QCOMPARE(test::label(big, "Label1").caption(), QString("O"));
        QCOMPARE(test::label(big, "Label2").foreColor(), Colour(0xC00000));
        app.svc.clock.advance(6000);
        app.drawNumber(20);
        QCOMPARE(test::label(big, "Label2").caption(), QString("20"));
        QCOMPARE(test::label(big, "Label1").caption(), QString("I"));
        QCOMPARE(test::label(big, "Label1").foreColor(), Colour(0xC0C0));
        QCOMPARE(test::label(big, "Label2").foreColor(), Colour(0xC0C0));

        test::requestClose(big);
        QVERIFY(!big.loaded());
        test::trigger(app.prog.Frmbingo, "mnubig");
        QCOMPARE(test::label(big, "Label2").caption(), QString());
        QCOMPARE(test::label(big, "Label2").foreColor(), Colour(0xC00000));
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.rnd.pushPick(3, 75, 1);
        app.svc.clock.advance(140);
        QCOMPARE(test::label(big, "Label2").caption(), QString("3"));
        QCOMPARE(test::label(big, "Label2").foreColor(), Colour(0xC00000));
    }

    // Every number keeps its ink inside its big box, clear of the border, and centred across
    // it: the stand-in face's two digits are wider by their advances than frmbig's box, a "1"
    // sits far off the middle of its own advance, and the main window's number leans to the
    // right, its slant drawn beyond the advances.
    void bigNumberInkStaysInsideAndCentred_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("scale");
        for (const char* window : {"frmbig", "Frmbingo"})
            for (double scale : {1.0, 1.5, 2.0})
                QTest::addRow("%s, scale %g", window, scale)
                    << window << (QString(window) == "frmbig" ? "Label2" : "Label1") << scale;
    }
    void bigNumberInkStaysInsideAndCentred()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(double, scale);
        App app;
        Label& number = test::label(test::window(app.prog, window), label);
        const QColor back = toQColor(*number.backColor());
        // The border's line is one pixel of the window, and where that is not a whole number
        // of device pixels, the device pixel it shares with the inside.
        const int border = int(std::ceil(scale));
        for (int n = 1; n <= 75; ++n) {
            number.setCaption(QString::number(n));
            number.setForeColor(letterColour(n));
            const QImage image = test::drawnAt(number, scale);
            const QRect ink = test::inkBox(image, toQColor(letterColour(n)), back);
            const int left = ink.left() - border;
            const int right = image.width() - border - 1 - ink.right();
            const int top = ink.top() - border;
            const int bottom = image.height() - border - 1 - ink.bottom();
            const QByteArray where = QStringLiteral("%1: ink %2 px from the left, %3 from the right, %4 from the top, %5 from the bottom")
                                         .arg(n).arg(left).arg(right).arg(top).arg(bottom).toUtf8();
            QVERIFY2(left > 0 && right > 0 && top > 0 && bottom > 0, where.constData());
            QVERIFY2(std::abs(left - right) <= 4 * scale, where.constData());
        }
    }

    void enterInTheBigNumberWindowAsksForTheNextNumber()
    {
        App app;
        app.prog.frmbig.Show();
        test::press(app.prog.frmbig, Qt::Key_Return);
        QVERIFY(app.prog.Frmbingo.Timer1.enabled());
        app.svc.clock.advance(6000);
        QCOMPARE(int(app.prog.m.kaisuu), 1);
    }

    void newGameEmptiesTheDisplays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "Command4";
        QTest::newRow("menu item") << "mnusaisyo";
        QTest::newRow("Esc") << "Esc";
    }
    void newGameEmptiesTheDisplays()
    {
        QFETCH(QString, how);
        App app;
        app.drawUpTo(6);
        const Colour last = letterColour(app.prog.m.deme(6));
        Frmbingo& f = app.prog.Frmbingo;
        if (how == "Esc")
            test::press(f, Qt::Key_Escape);
        else if (how == "mnusaisyo")
            test::trigger(f, how);
        else
            test::click(f, how);
        QCOMPARE(int(app.prog.m.kaisuu), 0);
        for (int i = -2; i <= 75; ++i)
            QCOMPARE(int(app.prog.m.deme(i)), 0);
        for (const char* name : {"Label1", "lblkigou", "lblkaisuu", "lbl1mae", "lbl2mae", "lbl3mae"})
            QCOMPARE(test::label(f, name).caption(), QString());
        QCOMPARE(test::label(app.prog.frmbig, "Label1").caption(), QString());
        QCOMPARE(test::label(app.prog.frmbig, "Label2").caption(), QString());
        QCOMPARE(test::label(f, "Label1").foreColor(), last);
        QCOMPARE(test::label(app.prog.frmbig, "Label2").foreColor(), last);
        QVERIFY(!app.prog.m.kigou.isEmpty());
    }

    // A new game does not stop a running roulette: its number is the first of the new game.
    void newGameDuringTheRoulette()
    {
        App app;
        app.drawUpTo(3);
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.clock.advance(1000);
        test::click(app.prog.Frmbingo, "Command4");
        QVERIFY(app.prog.Frmbingo.Timer1.enabled());
        app.svc.clock.advance(6000);
        QCOMPARE(int(app.prog.m.kaisuu), 1);
        const int x = app.prog.m.deme(1);
        QVERIFY(x >= 1 && x <= 75);
        QCOMPARE(test::label(app.prog.Frmbingo, "lblkaisuu").caption(), QString("1"));
        QCOMPARE(visibleCells(app), QList<int>{x});
    }

    // After a game of 74, a new game makes drawing possible again, and "キャンセル" only
    // closes the confirmation.
    void newGameAfter74()
    {
        App app;
        app.drawUpTo(74);
        test::click(app.prog.Frmbingo, "Command4");
        test::click(app.prog.Frmbingo, "Command1");
        QVERIFY(app.svc.modalsOpened.isEmpty());
        app.svc.clock.advance(6000);
        QCOMPARE(int(app.prog.m.kaisuu), 1);
        app.svc.modalAnswers.push_back([](Form& f) { test::click(f, "Command2"); });
        test::click(app.prog.Frmbingo, "Command2");
        QCOMPARE(app.svc.ends, 0);
        QVERIFY(app.prog.Frmbingo.visible());
    }

    void shutdownUnloadsTheDisplays()
    {
        App app;
        app.draw();
        test::click(app.prog.Frmbingo, "Command3");
        test::requestClose(app.prog.Frmbingo);
        QCOMPARE(app.svc.ends, 1);
        const QStringList log = app.svc.log;
        QVERIFY(log.indexOf("unload frmdeme") >= 0);
        QVERIFY(log.indexOf("unload frmdeme") < log.indexOf("unload frmbig"));
        QCOMPARE(log.last(), QString("end"));
    }
};

BINGO_TEST_MAIN(TestDisplays)
#include "test_displays.moc"
