#include "drive.h"
#include "platform/look.h"

#include <QLineEdit>

#include <set>

using namespace bingo;
using bingo::test::App;

namespace {

std::set<int> drawn(const Module1& m)
{
    std::set<int> s;
    for (int i = 1; i <= m.kaisuu; ++i)
        s.insert(m.deme(i));
    return s;
}

// Every cell of a freshly generated card: "F" in the hit colour in the centre, the hit
// colour on the numbers already drawn, ink everywhere else.
void checkFreshCard(const Module1& m, const CardRecord& card, const std::function<Label&(int)>& cell)
{
    const auto numbers = drawn(m);
    for (int k = 1; k <= 25; ++k) {
        Label& l = cell(k);
        if (k == 13) {
            QCOMPARE(l.caption(), QString("F"));
            QCOMPARE(l.foreColor(), hitColour);
            continue;
        }
        QCOMPARE(l.caption(), QString::number(card[k]));
        QCOMPARE(l.foreColor(), numbers.count(card[k]) ? hitColour : inkColour);
    }
}

void check(App& app, int n, bool on)
{
    app.prog.frmsyo.ctl().Check[std::size_t(n - 1)]->setChecked(on);
}

void name(App& app, int n, const QString& text)
{
    app.prog.frmsyo.ctl().Text[std::size_t(n - 1)]->setText(text);
}

// The columns of a picture, from one up to another, in which anything dark is drawn.
int darkColumns(const QImage& image, int from, int to)
{
    int dark = 0;
    for (int x = from; x < to; ++x) {
        bool any = false;
        for (int y = 0; y < image.height() && !any; ++y)
            any = qGray(image.pixel(x, y)) < 128;
        dark += any;
    }
    return dark;
}

// A number that is on both cards, away from the centre of either.
int commonNumber(const CardRecord& a, const CardRecord& b)
{
    for (int j = 1; j <= 25; ++j)
        for (int k = 1; k <= 25; ++k)
            if (j != 13 && k != 13 && a[j] == b[k])
                return a[j];
    return 0;
}

} // namespace

class TestCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheCardWindowsLoadedHidden()
    {
        App app;
        QVERIFY(app.prog.frmcard.loaded() && !app.prog.frmcard.visible());
        QVERIFY(app.prog.frmsyo.loaded() && !app.prog.frmsyo.visible());
        QVERIFY(!app.prog.frmkaad.loaded());
        const QStringList loads = app.svc.log.filter("load ");
        QCOMPARE(loads, (QStringList{"load Frmbingo", "load frmcard", "load frmprint", "load frmbig", "load frmsyo"}));
    }

    // A big card shows the numbers drawn before it in the hit colour, and only those: a mark
    // of the previous card in the same cell does not stay.
    void bigCardColoursWhatIsDrawnAlready()
    {
        App app;
        test::trigger(app.prog.Frmbingo, "mnucard");
        auto cell = [&](int k) -> Label& { return app.prog.frmcard.Lblcard(k); };
        checkFreshCard(app.prog.m, app.prog.m.card, cell);
        app.drawUpTo(10);
        test::trigger(app.prog.Frmbingo, "mnucard");
        QVERIFY(app.prog.frmcard.visible());
        checkFreshCard(app.prog.m, app.prog.m.card, cell);
        QCOMPARE(test::label(app.prog.frmcard, "Label10").caption(), QString("2"));
    }

    // Later draws mark their cell in the mark colour; the centre keeps reading "F".
    void drawsMarkTheBigCard()
    {
        App app;
        test::trigger(app.prog.Frmbingo, "mnucard");
        const CardRecord card = app.prog.m.card;
        app.drawNumber(card[13]);
        app.drawNumber(card[1]);
        QCOMPARE(app.prog.frmcard.Lblcard(13).caption(), QString("F"));
        QCOMPARE(app.prog.frmcard.Lblcard(13).foreColor(), markColour);
        QCOMPARE(app.prog.frmcard.Lblcard(1).foreColor(), markColour);
        QCOMPARE(app.prog.frmcard.Lblcard(2).foreColor(), inkColour);
    }

    void counterCountsEveryBigCard()
    {
        App app;
        auto counter = [&] { return test::label(app.prog.frmcard, "Label10").caption(); };
        QCOMPARE(counter(), QString("L"));
        test::trigger(app.prog.Frmbingo, "mnucard");
        QCOMPARE(counter(), QString("1"));
        app.prog.frmsyo.Show();
        test::click(app.prog.frmsyo, "Command3");
        QCOMPARE(counter(), QString("2"));
        QVERIFY(!app.prog.frmsyo.visible());
        app.prog.frmsyo.Show();
        test::click(app.prog.frmsyo, "Command4");
        QCOMPARE(counter(), QString("3"));
        test::trigger(app.prog.Frmbingo, "mnuryou");
        QCOMPARE(counter(), QString("4"));
        test::click(app.prog.Frmbingo, "Command4");
        QVERIFY(!app.prog.frmcard.visible());
        QCOMPARE(counter(), QString("L"));
        test::trigger(app.prog.Frmbingo, "mnucard");
        QCOMPARE(counter(), QString("5"));
        // The count never wraps, however long the evening.
        app.prog.m.maime = 32767;
        test::trigger(app.prog.Frmbingo, "mnucard");
        QCOMPARE(counter(), QString("32768"));
    }

    void theMenuItemLeavesTheDialogOpen()
    {
        App app;
        test::click(app.prog.Frmbingo, "Command5");
        QVERIFY(app.prog.frmsyo.visible());
        test::trigger(app.prog.Frmbingo, "mnucard");
        QVERIFY(app.prog.frmsyo.visible());
        QVERIFY(app.prog.frmcard.visible());
    }

    // A number on the big card and on small card 3 marks both, though neither is on screen.
    void drawsMarkHiddenCards()
    {
        App app;
        check(app, 3, true);
        test::trigger(app.prog.Frmbingo, "mnuryou");
        int x = commonNumber(app.prog.m.card, app.prog.m.kaad3);
        for (int tries = 0; x == 0 && tries < 50; ++tries) {
            test::trigger(app.prog.Frmbingo, "mnuryou");
            x = commonNumber(app.prog.m.card, app.prog.m.kaad3);
        }
        QVERIFY(x != 0);
        app.prog.frmcard.Hide();
        app.prog.frmkaad.Hide();
        app.drawNumber(x);
        const auto onCard = [x](const CardRecord& c) {
            return int(std::find(c.begin() + 1, c.end(), x) - c.begin());
        };
        QCOMPARE(app.prog.frmcard.Lblcard(onCard(app.prog.m.card)).foreColor(), markColour);
        QCOMPARE(app.prog.frmkaad.cell(3, onCard(app.prog.m.kaad3)).foreColor(), markColour);
        QVERIFY(!app.prog.frmcard.visible());
        QVERIFY(!app.prog.frmkaad.visible());
    }

    // A big card made during a roulette marks only the numbers drawn before it; the pending
    // number is marked by its own draw.
    void bigCardDuringTheRoulette()
    {
        App app;
        app.drawUpTo(2);
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.clock.advance(1000);
        test::trigger(app.prog.Frmbingo, "mnucard");
        checkFreshCard(app.prog.m, app.prog.m.card, [&](int k) -> Label& { return app.prog.frmcard.Lblcard(k); });
        app.svc.clock.advance(6000);
        const int x = app.prog.m.deme(3);
        for (int k = 1; k <= 25; ++k)
            if (app.prog.m.card[k] == x)
                QCOMPARE(app.prog.frmcard.Lblcard(k).foreColor(), markColour);
    }

    void smallCardsFromTheDialog()
    {
        App app;
        name(app, 1, "山田");
        name(app, 2, "<b>鈴木</b>");
        check(app, 2, true);
        test::click(app.prog.Frmbingo, "Command5");
        test::click(app.prog.frmsyo, "Command1");
        QVERIFY(!app.prog.frmsyo.visible());
        QVERIFY(app.prog.frmkaad.visible());
        QCOMPARE(app.prog.m.namae1, QString("山田"));
        QCOMPARE(app.prog.m.namae4, QString("No.4"));
        QCOMPARE(app.prog.frmkaad.ctl().Text1[1]->text(), QString("<b>鈴木</b>"));
        checkFreshCard(app.prog.m, app.prog.m.kaad2, [&](int k) -> Label& { return app.prog.frmkaad.cell(2, k); });
        for (int n : {1, 3, 4}) {
            QCOMPARE(app.prog.m.kaad(n), CardRecord{});
            QCOMPARE(app.prog.frmkaad.cell(n, 13).caption(), QString("F"));
            QCOMPARE(app.prog.frmkaad.cell(n, 13).foreColor(), Colour(0xFF));
            QCOMPARE(app.prog.frmkaad.cell(n, 1).caption(), QString());
        }
        QCOMPARE(app.prog.frmkaad.cell(2, 13).foreColor(), hitColour);
    }

    // Generating card 2 again leaves cards 1, 3 and 4 as they were, and card 2 shows exactly
    // the numbers drawn so far: no stale mark from its previous numbers.
    void regeneratedSmallCardIsColouredAfresh()
    {
        App app;
        for (int n = 1; n <= 4; ++n)
            check(app, n, true);
        test::trigger(app.prog.Frmbingo, "mnukaad");
        app.drawUpTo(20);
        QList<Colour> before;
        for (int n : {1, 3, 4})
            for (int k = 1; k <= 25; ++k)
                before << app.prog.frmkaad.cell(n, k).foreColor();
        const CardRecord card1 = app.prog.m.kaad1;
        for (int n : {1, 3, 4})
            check(app, n, false);
        test::trigger(app.prog.Frmbingo, "mnukaad");
        checkFreshCard(app.prog.m, app.prog.m.kaad2, [&](int k) -> Label& { return app.prog.frmkaad.cell(2, k); });
        QList<Colour> after;
        for (int n : {1, 3, 4})
            for (int k = 1; k <= 25; ++k)
                after << app.prog.frmkaad.cell(n, k).foreColor();
        QCOMPARE(after, before);
        QCOMPARE(app.prog.m.kaad1, card1);
    }

    void menuItemBeforeTheDialogWasOpened()
    {
        App app;
        test::trigger(app.prog.Frmbingo, "mnukaad");
        QCOMPARE(app.prog.m.namae3, QString("No.3"));
        QVERIFY(app.prog.frmkaad.visible());
        QCOMPARE(app.prog.frmkaad.ctl().Text1[2]->text(), QString("No.3"));
        QCOMPARE(app.prog.frmkaad.cell(1, 7).caption(), QString());
        QCOMPARE(app.prog.m.kaad1, CardRecord{});
    }

    // Names reach the small-cards window only when it loads.
    void namesReachTheWindowWhenItLoads()
    {
        App app;
        test::trigger(app.prog.Frmbingo, "mnusaisyo"); // loads it, with the names still empty
        QVERIFY(app.prog.frmkaad.loaded());
        check(app, 1, true);
        test::trigger(app.prog.Frmbingo, "mnukaad");
        QCOMPARE(app.prog.frmkaad.ctl().Text1[0]->text(), QString());
        QVERIFY(!app.prog.frmkaad.cell(1, 1).caption().isEmpty());
        test::requestClose(app.prog.frmkaad);
        QVERIFY(!app.prog.frmkaad.loaded());
        test::trigger(app.prog.Frmbingo, "mnukaad");
        QCOMPARE(app.prog.frmkaad.ctl().Text1[0]->text(), QString("No.1"));
    }

    // A name box of the small cards shows a name from its start: one too long for the box
    // starts at its left edge, one that fits keeps to the right, as the box is aligned.
    void nameBoxesShowTheStartOfTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        QTest::newRow("a short name") << "山田" << true;
        // Black squares first, then dots: the left of the box is dark only where the start shows.
        QTest::newRow("a long name") << QString("■■■■") + QString(40, QChar(u'・')) << false;
    }
    void nameBoxesShowTheStartOfTheName()
    {
        QFETCH(QString, name);
        QFETCH(bool, fits);
        App app;
        for (int n = 1; n <= 4; ++n)
            ::name(app, n, name);
        test::trigger(app.prog.Frmbingo, "mnukaad");
        QVERIFY(app.prog.frmkaad.visible());
        for (int n = 0; n < 4; ++n) {
            TextBox* box = app.prog.frmkaad.ctl().Text1[std::size_t(n)];
            QCOMPARE(box->text(), name);
            const QImage image = box->grab().toImage().scaled(box->size());
            const int quarter = image.width() / 4;
            const int leftDark = darkColumns(image, 3, 3 + quarter);
            if (fits) {
                QCOMPARE(leftDark, 0);
                QVERIFY(darkColumns(image, image.width() - 3 - quarter, image.width() - 3) > 0);
            } else {
                QVERIFY2(leftDark > quarter * 2 / 3, qPrintable(QString::number(leftDark)));
            }
        }
    }

    // The menu item empties the cards and leaves the card windows open; the button closes
    // the dialog and the small cards. Both leave the card records.
    void newGameOnTheCards_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu item") << "mnusaisyo";
        QTest::newRow("button") << "Command4";
    }
    void newGameOnTheCards()
    {
        QFETCH(QString, how);
        App app;
        check(app, 1, true);
        check(app, 4, true);
        test::click(app.prog.Frmbingo, "Command5");
        test::click(app.prog.frmsyo, "Command4");
        test::click(app.prog.Frmbingo, "Command5");
        app.drawUpTo(5);
        const CardRecord card = app.prog.m.card;
        const CardRecord kaad4 = app.prog.m.kaad4;
        if (how == "mnusaisyo")
            test::trigger(app.prog.Frmbingo, how);
        else
            test::click(app.prog.Frmbingo, how);
        const bool button = how == "Command4";
        QCOMPARE(app.prog.m.card, card);
        QCOMPARE(app.prog.m.kaad4, kaad4);
        QVERIFY(!app.prog.frmcard.visible());
        QCOMPARE(test::label(app.prog.frmcard, "Label10").caption(), QString("L"));
        QCOMPARE(app.prog.frmcard.Lblcard(1).caption(), QString());
        QCOMPARE(app.prog.frmsyo.visible(), !button);
        QCOMPARE(app.prog.frmkaad.loaded(), !button);
        if (!button) {
            QVERIFY(app.prog.frmkaad.visible());
            QCOMPARE(app.prog.frmkaad.cell(4, 1).caption(), QString());
            QCOMPARE(app.prog.frmkaad.cell(4, 1).foreColor(), inkColour);
            QCOMPARE(app.prog.frmkaad.cell(4, 13).foreColor(), hitColour);
            QCOMPARE(app.prog.frmkaad.ctl().Text1[3]->text(), QString("No.4"));
        }
        // The old cards still take part: a draw colours their now empty cells.
        app.drawNumber(kaad4[1]);
        QCOMPARE(app.prog.frmkaad.cell(4, 1).foreColor(), markColour);
        QCOMPARE(app.prog.frmkaad.cell(4, 1).caption(), QString());
    }

    void dialogKeysAndCloseRequest_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("makesCards");
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("Esc") << "Esc" << false;
        QTest::newRow("close request") << "close" << false;
    }
    void dialogKeysAndCloseRequest()
    {
        QFETCH(QString, how);
        QFETCH(bool, makesCards);
        App app;
        check(app, 1, true);
        test::click(app.prog.Frmbingo, "Command5");
        app.prog.frmsyo.ctl().Text[0]->setFocus();
        if (how == "Enter")
            test::press(app.prog.frmsyo, Qt::Key_Return);
        else if (how == "Esc")
            test::press(app.prog.frmsyo, Qt::Key_Escape);
        else
            test::requestClose(app.prog.frmsyo);
        QVERIFY(app.prog.frmsyo.loaded());
        QVERIFY(!app.prog.frmsyo.visible());
        QCOMPARE(app.prog.frmkaad.visible(), makesCards);
        QCOMPARE(app.prog.m.kaad1 != CardRecord{}, makesCards);
        QVERIFY(app.prog.frmsyo.ctl().Check[0]->isChecked());
    }

    // Whatever is typed or pasted becomes the name exactly, and shows as typed.
    void namesAreTakenAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << "   ";
        QTest::newRow("full-width") << "ＡＢＣ１２３";
        QTest::newRow("signs") << "-+1e3";
        QTest::newRow("control characters") << QString("a\x01\tb\x7f");
        QTest::newRow("right-to-left") << QString("\u202Eשלום\u200F");
        QTest::newRow("emoji") << "🎱😀👨‍👩‍👧";
        QTest::newRow("markup") << "<b>太字</b><img src=x>&amp;";
        QTest::newRow("long") << QString(500, QChar(u'長'));
        QTest::newRow("pasted lines") << "一行目\n二行目";
    }
    void namesAreTakenAsTyped()
    {
        QFETCH(QString, typed);
        App app;
        test::click(app.prog.Frmbingo, "Command5");
        QLineEdit* box = app.prog.frmsyo.ctl().Text[0];
        box->selectAll();
        box->insert(typed);
        check(app, 1, true);
        test::click(app.prog.frmsyo, "Command1");
        QCOMPARE(app.prog.m.namae1, box->text());
        test::requestClose(app.prog.frmkaad);
        test::trigger(app.prog.Frmbingo, "mnukaad");
        QCOMPARE(app.prog.frmkaad.ctl().Text1[0]->text(), app.prog.m.namae1);
        QVERIFY(!app.prog.frmkaad.window()->grab().isNull());
        QCOMPARE(app.prog.m.namae1, typed);
    }

    void shutdownUnloadsTheCardWindows()
    {
        App app;
        check(app, 1, true);
        test::trigger(app.prog.Frmbingo, "mnuryou");
        test::requestClose(app.prog.Frmbingo);
        const QStringList unloads = app.svc.log.filter("unload ");
        QCOMPARE(unloads, (QStringList{"unload frmcard", "unload frmbig", "unload frmprint", "unload frmkaad"}));
    }
};

BINGO_TEST_MAIN(TestCards)
#include "test_cards.moc"
