#include "core/numbering.h"
#include "scripted_random.h"

#include <QTest>

#include <set>

using namespace bingo;
using bingo::test::ScriptedRandom;
using bingo::test::SeededRandom;

namespace {

CardRecord withColumnB(std::initializer_list<int> b)
{
    CardRecord card{};
    int k = 1;
    for (int x : b)
        card[std::size_t(k++)] = Integer(x);
    return card;
}

void scriptColumnB(ScriptedRandom& r, std::initializer_list<int> candidates)
{
    for (int x : candidates)
        r.pushPick(x, 15, 1);
}

// Columns I to O filled with the first five numbers of their ranges, in order.
void scriptOtherColumns(ScriptedRandom& r)
{
    for (int c = 1; c < 5; ++c)
        for (int i = 0; i < 5; ++i)
            r.pushPick(15 * c + 1 + i, 15, 15 * c + 1);
}

} // namespace

class TestNumbering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Candidates for column B against a previous card 1, 2, 3, 4, 5: each cell is compared
    // with cells 1–4 as they stand, the refilled ones above it and the old ones below.
    void comparesWithTheColumnsFirstFourCells_data()
    {
        QTest::addColumn<QList<int>>("candidates");
        QTest::addColumn<QList<int>>("column");
        // Top: 1 and 4 are the old rows 1 and 4, 5 is the old bottom and never compared.
        // Row 2: 2 is its own old number, 3 an old row below. Row 3: 3 (own), 4 (below).
        // Row 4: 4 (own). Bottom: 5 and 6 are the new top and second rows.
        QTest::newRow("old numbers") << QList<int>{1, 4, 5, 2, 3, 6, 3, 4, 1, 4, 7, 5, 6, 8}
                                     << QList<int>{5, 6, 1, 7, 8};
        // The bottom may repeat the old bottom: only the four new numbers above it count.
        QTest::newRow("bottom repeats") << QList<int>{9, 10, 11, 12, 5} << QList<int>{9, 10, 11, 12, 5};
        // A bottom candidate equal to the old row 4 is free once row 4 has been refilled.
        QTest::newRow("old row 4 freed") << QList<int>{9, 10, 11, 12, 4} << QList<int>{9, 10, 11, 12, 4};
    }
    void comparesWithTheColumnsFirstFourCells()
    {
        QFETCH(QList<int>, candidates);
        QFETCH(QList<int>, column);
        CardRecord card = withColumnB({1, 2, 3, 4, 5});
        ScriptedRandom r;
        for (int x : candidates)
            r.pushPick(x, 15, 1);
        scriptOtherColumns(r);
        QList<int> shown;
        numberCard(card, r, [&](int k, Integer x) {
            if (k <= 5)
                shown << x;
        });
        QCOMPARE(shown, column);
        QCOMPARE(r.used(), quint64(candidates.size() + 20));
    }

    // On a record never filled, zero is never a candidate: only the column itself counts.
    void firstFillingOfZeros()
    {
        CardRecord card{};
        ScriptedRandom r;
        scriptColumnB(r, {15, 15, 1, 15, 1, 2, 3, 3, 4});
        scriptOtherColumns(r);
        numberCard(card, r, [](int, Integer) {});
        QCOMPARE(QList<int>(card.begin() + 1, card.begin() + 6), (QList<int>{15, 1, 2, 3, 4}));
        QCOMPARE(r.used(), quint64(9 + 20));
        QCOMPARE(int(card[0]), 0);
        QCOMPARE(int(card[13]), 33);
    }

    // Many fillings of one record: every column holds five different numbers of its range,
    // every number is shown as it is stored, and a new top never repeats the old top four.
    void everyFillingIsAValidCard()
    {
        SeededRandom r(7);
        CardRecord card{};
        for (int round = 0; round < 2000; ++round) {
            const CardRecord before = card;
            QList<int> order;
            numberCard(card, r, [&](int k, Integer x) {
                order << k;
                QCOMPARE(card[std::size_t(k)], x);
            });
            QCOMPARE(order.size(), 25);
            for (int i = 0; i < 25; ++i)
                QCOMPARE(order[i], i + 1);
            QCOMPARE(int(card[0]), 0);
            for (int c = 0; c < 5; ++c) {
                std::set<int> seen;
                for (int k = 5 * c + 1; k <= 5 * c + 5; ++k) {
                    QVERIFY(card[k] >= 15 * c + 1 && card[k] <= 15 * c + 15);
                    seen.insert(card[k]);
                }
                QCOMPARE(int(seen.size()), 5);
                for (int j = 5 * c + 1; j <= 5 * c + 4; ++j)
                    QVERIFY(card[5 * c + 1] != before[j]);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "test_numbering.moc"
