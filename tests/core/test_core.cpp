#include "core/numbers.h"
#include "scripted_random.h"

#include <QTest>

using namespace bingo;
using bingo::test::ScriptedRandom;

class TestCore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void letterAndColour_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<uint>("colour");
        QTest::newRow("1") << 1 << "B" << 0xFF0000u;
        QTest::newRow("13") << 13 << "B" << 0xFF0000u;
        QTest::newRow("15") << 15 << "B" << 0xFF0000u;
        QTest::newRow("16") << 16 << "I" << 0xC0C0u;
        QTest::newRow("30") << 30 << "I" << 0xC0C0u;
        QTest::newRow("31") << 31 << "N" << 0xFFu;
        QTest::newRow("45") << 45 << "N" << 0xFFu;
        QTest::newRow("46") << 46 << "G" << 0xC000C0u;
        QTest::newRow("60") << 60 << "G" << 0xC000C0u;
        QTest::newRow("61") << 61 << "O" << 0xC000u;
        QTest::newRow("75") << 75 << "O" << 0xC000u;
    }
    void letterAndColour()
    {
        QFETCH(int, x);
        QFETCH(QString, letter);
        QFETCH(uint, colour);
        QCOMPARE(letterOf(x), letter);
        QCOMPARE(letterColour(x), Colour(colour));
    }

    // The largest value below 1 must still land on the top number of every range.
    void pickStaysInRange_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("b");
        QTest::newRow("draw") << 75 << 1;
        QTest::newRow("column O") << 15 << 61;
        QTest::newRow("free cell low") << 12 << 1;
        QTest::newRow("free cell high") << 12 << 14;
    }
    void pickStaysInRange()
    {
        QFETCH(int, n);
        QFETCH(int, b);
        QCOMPARE(pickInt(0.0, n, b), b);
        QCOMPARE(pickInt(std::nextafter(1.0, 0.0), n, b), b + n - 1);
    }

    void randomValuesAreBelowOne()
    {
        Mt64Random r(12345);
        double lowest = 1, highest = 0;
        for (int i = 0; i < 200000; ++i) {
            const double v = r.next();
            QVERIFY(v >= 0.0 && v < 1.0);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        QVERIFY(lowest < 0.001);
        QVERIFY(highest > 0.999);
    }

    // A candidate equal to any drawn number is thrown away; the comparison starts again
    // from deme(1) with the next candidate.
    void newNumberSkipsDrawnOnes()
    {
        Module1 m;
        m.deme(1) = 10;
        m.deme(2) = 20;
        m.kaisuu = 3; // the new slot counts, and holds 0
        ScriptedRandom r;
        r.pushPick(20, 75, 1);
        r.pushPick(10, 75, 1);
        r.pushPick(20, 75, 1);
        r.pushPick(33, 75, 1);
        QCOMPARE(chooseNewNumber(m, r), Integer(33));
        QCOMPARE(r.used(), 4u);
    }

    void demeKeepsItsFixedZeros()
    {
        Module1 m;
        QCOMPARE(m.deme(-2), Integer(0));
        QCOMPARE(m.deme(75), Integer(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.deme(-3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.deme(76));
    }
};

QTEST_GUILESS_MAIN(TestCore)
#include "test_core.moc"
