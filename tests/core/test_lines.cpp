#include "core/numbering.h"
#include "core/lines.h"
#include "core/winners.h"
#include "scripted_random.h"

#include <QTest>

#include <algorithm>

using namespace bingo;
using bingo::test::SeededRandom;

namespace {

// Column c, row r holds 15c + r + 1: B 1–5, I 16–20, N 31–35 (the centre 33), G 46–50, O 61–65.
PrintedSheet ladderSheet(const QList<int>& freeCells)
{
    PrintedSheet sheet;
    sheet.serial = 1;
    for (int k = 1; k <= 25; ++k)
        sheet.numbers[std::size_t(k)] = Integer(15 * ((k - 1) / 5) + (k - 1) % 5 + 1);
    for (int k : freeCells)
        sheet.setFree(k);
    return sheet;
}

std::vector<Integer> integers(const QList<int>& list)
{
    return {list.begin(), list.end()};
}

LineSet lineSet(const QList<int>& lines)
{
    LineSet set = 0;
    for (int line : lines)
        set |= lineBit(line);
    return set;
}

// The cells the print run makes "F" in a free mode, with the two extra cells chosen.
QList<int> freeCellsOf(int mode, int low = 1, int high = 25)
{
    QList<int> cells;
    if (mode >= 1)
        cells << 13;
    if (mode >= 2)
        cells << low;
    if (mode == 3)
        cells << high;
    return cells;
}

// Sheets numbered by the card rule, with the print run's free cells of a random mode and now
// and then extra "F" cells anywhere, in a shuffled order of serials.
std::vector<PrintedSheet> randomSheets(int count, std::uint64_t seed)
{
    SeededRandom random(seed);
    std::vector<PrintedSheet> sheets(static_cast<std::size_t>(count));
    CardRecord card{};
    for (int i = 0; i < count; ++i) {
        PrintedSheet& s = sheets[std::size_t(i)];
        s.serial = i + 1;
        numberCard(card, random, [](int, Integer) {});
        s.numbers = card;
        const int mode = pickInt(random.next(), 4, 0);
        for (int k : freeCellsOf(mode, pickInt(random.next(), 12, 1), pickInt(random.next(), 12, 14)))
            s.setFree(k);
        if (random.next() < 0.05)
            for (int extra = pickInt(random.next(), 6, 1); extra > 0; --extra)
                s.setFree(pickInt(random.next(), 25, 1));
    }
    for (std::size_t i = sheets.size(); i > 1; --i)
        std::swap(sheets[i - 1], sheets[std::size_t(pickInt(random.next(), int(i), 0))]);
    return sheets;
}

std::vector<Integer> randomDraws(std::uint64_t seed)
{
    SeededRandom random(seed);
    std::vector<Integer> all;
    for (int x = 1; x <= 75; ++x)
        all.push_back(Integer(x));
    for (std::size_t i = all.size(); i > 1; --i)
        std::swap(all[i - 1], all[std::size_t(pickInt(random.next(), int(i), 0))]);
    all.resize(74);
    return all;
}

// The tracker's whole state against the line rule applied afresh to every sheet.
void compareWithLineRule(const WinnersTracker& tracker, std::span<const Integer> draws)
{
    QCOMPARE(tracker.calls(), int(draws.size()));
    std::vector<Winner> winners;
    int reach = 0;
    for (std::size_t i = 0; i < tracker.sheets().size(); ++i) {
        const PrintedSheet& sheet = tracker.sheets()[i];
        const LineResult expected = judgeSheet(sheet, draws);
        if (tracker.result(i) != expected)
            QFAIL(qPrintable(QStringLiteral("serial %1 after %2 draws").arg(sheet.serial).arg(draws.size())));
        if (expected.bingo())
            winners.push_back({sheet.serial, expected.call, expected.number, expected.complete});
        else if (expected.reach)
            ++reach;
    }
    std::sort(winners.begin(), winners.end(), [](const Winner& a, const Winner& b) {
        return a.call != b.call ? a.call < b.call : a.serial < b.serial;
    });
    QVERIFY(tracker.winners() == winners);
    QCOMPARE(tracker.bingoCount(), int(winners.size()));
    QCOMPARE(tracker.reachCount(), reach);
}

} // namespace

class TestLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineRule_data()
    {
        QTest::addColumn<QList<int>>("freeCells");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QList<int>>("complete");
        QTest::addColumn<int>("reach");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("number");

        const QList<int> none;
        for (int r = 0; r < 5; ++r)
            QTest::addRow("row %d", r + 1) << none << QList<int>{61 + r, 46 + r, 31 + r, 16 + r, 1 + r}
                                           << QList<int>{rowLine(r)} << 0 << 5 << 1 + r;
        for (int c = 0; c < 5; ++c)
            QTest::addRow("column %d", c + 1) << none << QList<int>{15 * c + 5, 15 * c + 1, 15 * c + 3, 15 * c + 2, 15 * c + 4}
                                              << QList<int>{columnLine(c)} << 0 << 5 << 15 * c + 4;
        QTest::newRow("diagonal from the top left") << none << QList<int>{1, 17, 33, 49, 65}
                                                    << QList<int>{diagonalFromTopLeft} << 0 << 5 << 65;
        QTest::newRow("diagonal from the bottom left") << none << QList<int>{5, 19, 33, 47, 61}
                                                       << QList<int>{diagonalFromBottomLeft} << 0 << 5 << 61;

        // Cells not on the card and numbers drawn after the bingo change nothing of its call.
        QTest::newRow("completes at the last missing cell") << none << QList<int>{1, 70, 2, 3, 75, 4, 5, 6}
                                                            << QList<int>{columnLine(0)} << 0 << 7 << 5;
        QTest::newRow("one short: reach") << none << QList<int>{1, 2, 3, 4} << QList<int>{} << 1 << 0 << 0;
        QTest::newRow("two lines one short") << none << QList<int>{1, 2, 3, 4, 16, 31, 46} << QList<int>{} << 2 << 0
                                             << 0;
        QTest::newRow("two lines at once") << none << QList<int>{16, 31, 46, 61, 2, 3, 4, 5, 1}
                                           << QList<int>{rowLine(0), columnLine(0)} << 0 << 9 << 1;
        QTest::newRow("four lines through the centre at once")
            << none << QList<int>{3, 18, 48, 63, 31, 32, 34, 35, 1, 17, 49, 65, 5, 19, 47, 61, 33}
            << QList<int>{rowLine(2), columnLine(2), diagonalFromTopLeft, diagonalFromBottomLeft} << 0 << 17 << 33;
        QTest::newRow("a second line later keeps the first call")
            << none << QList<int>{1, 2, 3, 4, 5, 16, 31, 46, 61}
            << QList<int>{columnLine(0), rowLine(0)} << 0 << 5 << 5;

        // The centre: a number like any other without "F", marked from the start with it.
        QTest::newRow("mode 0: the centre number drawn last") << freeCellsOf(0) << QList<int>{3, 18, 48, 63, 33}
                                                              << QList<int>{rowLine(2)} << 0 << 5 << 33;
        QTest::newRow("mode 0: the centre not drawn") << freeCellsOf(0) << QList<int>{3, 18, 48, 63}
                                                      << QList<int>{} << 1 << 0 << 0;
        QTest::newRow("mode 1: the centre number drawn last") << freeCellsOf(1) << QList<int>{3, 18, 48, 63, 33}
                                                              << QList<int>{rowLine(2)} << 0 << 4 << 63;
        QTest::newRow("mode 1: four draws complete the centre column") << freeCellsOf(1) << QList<int>{35, 31, 34, 32}
                                                                       << QList<int>{columnLine(2)} << 0 << 4 << 32;
        QTest::newRow("mode 1: nothing drawn, nothing short") << freeCellsOf(1) << QList<int>{} << QList<int>{} << 0
                                                              << 0 << 0;
        QTest::newRow("mode 2: centre and cell 1, the diagonal in three")
            << freeCellsOf(2, 1) << QList<int>{17, 49, 65} << QList<int>{diagonalFromTopLeft} << 0 << 3 << 65;
        QTest::newRow("mode 2: centre and cell 12, the centre column one short")
            << freeCellsOf(2, 12) << QList<int>{31, 34} << QList<int>{} << 1 << 0 << 0;
        QTest::newRow("mode 3: centre, 1 and 25, the diagonal in two")
            << freeCellsOf(3, 1, 25) << QList<int>{49, 17} << QList<int>{diagonalFromTopLeft} << 0 << 2 << 17;
        QTest::newRow("mode 3: centre, 6 and 20 share no line") << freeCellsOf(3, 6, 20) << QList<int>{3}
                                                                << QList<int>{} << 0 << 0 << 0;
        QTest::newRow("mode 3: cells 14 and 12 around the centre column")
            << freeCellsOf(3, 12, 14) << QList<int>{31, 35} << QList<int>{columnLine(2)} << 0 << 2 << 35;
        // Extra "F" cells anywhere: a whole line of them is a bingo before the first draw.
        QTest::newRow("a row of F cells") << QList<int>{1, 6, 11, 16, 21} << QList<int>{2}
                                          << QList<int>{rowLine(0)} << 0 << 0 << 0;
        QTest::newRow("four F cells of a row: a reach before any draw") << QList<int>{1, 6, 11, 16} << QList<int>{}
                                                                        << QList<int>{} << 1 << 0 << 0;
        QTest::newRow("an F cell's number drawn counts for nothing") << QList<int>{2, 7, 12, 17} << QList<int>{2, 62}
                                                                     << QList<int>{rowLine(1)} << 0 << 2 << 62;
    }
    void lineRule()
    {
        QFETCH(QList<int>, freeCells);
        QFETCH(QList<int>, draws);
        QFETCH(QList<int>, complete);
        QFETCH(int, reach);
        QFETCH(int, call);
        QFETCH(int, number);
        const PrintedSheet sheet = ladderSheet(freeCells);
        const std::vector<Integer> all = integers(draws);
        const LineResult r = judgeSheet(sheet, all);
        QCOMPARE(r.complete, lineSet(complete));
        QCOMPARE(r.bingo(), !complete.isEmpty());
        QCOMPARE(r.reachCount(), reach);
        QCOMPARE(r.call, call);
        QCOMPARE(r.number, Integer(number));
        for (int k = 1; k <= 25; ++k)
            QCOMPARE(bool(r.marked & cellBit(k)),
                     freeCells.contains(k) || draws.contains(sheet.numbers[std::size_t(k)]));
        // The bingo comes exactly with its call: one draw fewer is not one yet.
        if (call > 0) {
            const LineResult before = judgeSheet(sheet, std::span(all).first(std::size_t(call - 1)));
            QVERIFY(!before.bingo());
            QVERIFY(before.reachCount() >= 1);
            QVERIFY(judgeSheet(sheet, std::span(all).first(std::size_t(call))).bingo());
        }
    }

    void linesCoverTheCardInColumnOrder_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QList<int>>("cells");
        QTest::newRow("top row") << rowLine(0) << QList<int>{1, 6, 11, 16, 21};
        QTest::newRow("bottom row") << rowLine(4) << QList<int>{5, 10, 15, 20, 25};
        QTest::newRow("column B") << columnLine(0) << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("column O") << columnLine(4) << QList<int>{21, 22, 23, 24, 25};
        QTest::newRow("diagonal from the top left") << diagonalFromTopLeft << QList<int>{1, 7, 13, 19, 25};
        QTest::newRow("diagonal from the bottom left") << diagonalFromBottomLeft << QList<int>{5, 9, 13, 17, 21};
    }
    void linesCoverTheCardInColumnOrder()
    {
        QFETCH(int, line);
        QFETCH(QList<int>, cells);
        CellMask mask = 0;
        for (int k : cells)
            mask |= cellBit(k);
        QCOMPARE(lineCells(line), mask);
        for (int k = 1; k <= 25; ++k)
            QCOMPARE(bool(linesThrough(k) & lineBit(line)), cells.contains(k));
    }

    // After every draw of several games the tracker holds what the line rule gives when
    // applied afresh; a new game starts it again, and a rebuild from the draws matches.
    void trackerFollowsTheLineRule_data()
    {
        QTest::addColumn<int>("sheets");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("1 sheet") << 1 << quint64(3);
        QTest::newRow("40 sheets") << 40 << quint64(11);
        QTest::newRow("600 sheets") << 600 << quint64(29);
        QTest::newRow("2000 sheets") << 2000 << quint64(47);
    }
    void trackerFollowsTheLineRule()
    {
        QFETCH(int, sheets);
        QFETCH(quint64, seed);
        WinnersTracker tracker(randomSheets(sheets, seed));
        for (std::uint64_t game = 0; game < 3; ++game) {
            const std::vector<Integer> draws = randomDraws(seed * 100 + game);
            if (game > 0)
                tracker.newGame();
            compareWithLineRule(tracker, {});
            for (std::size_t n = 1; n <= draws.size(); ++n) {
                tracker.draw(draws[n - 1]);
                compareWithLineRule(tracker, std::span(draws).first(n));
                if (QTest::currentTestFailed())
                    return;
            }
            // A game taken up again after 30 draws.
            WinnersTracker resumed(std::vector<PrintedSheet>(tracker.sheets().rbegin(), tracker.sheets().rend()));
            resumed.draw(draws[0]);
            resumed.rebuild(std::span(draws).first(30));
            compareWithLineRule(resumed, std::span(draws).first(30));
        }
    }

    // Winners by the call at which they completed, by serial within one call, whatever the
    // order of the sheets given; a later line adds to a winner's lines in place.
    void winnersInOrderOfTheirCall()
    {
        auto sheet = [](std::int64_t serial, int shift) {
            PrintedSheet s = ladderSheet({13});
            s.serial = serial;
            // Column B holds 1–5 moved by shift, so each sheet completes its column at its own draw.
            for (int k = 1; k <= 5; ++k)
                s.numbers[std::size_t(k)] = Integer((k - 1 + shift) % 15 + 1);
            return s;
        };
        WinnersTracker tracker({sheet(9, 1), sheet(2, 2), sheet(5, 1), sheet(7, 0)});
        // Column B: serials 5 and 9 hold 2–6, serial 7 holds 1–5, serial 2 holds 3–7.
        for (int x : {2, 3, 4, 5, 6})
            tracker.draw(Integer(x));
        QCOMPARE(tracker.bingoCount(), 2);
        QCOMPARE(tracker.winners()[0].serial, 5);
        QCOMPARE(tracker.winners()[1].serial, 9);
        QCOMPARE(tracker.winners()[0].call, 5);
        QCOMPARE(tracker.winners()[0].number, Integer(6));
        QCOMPARE(tracker.reachCount(), 2);
        tracker.draw(1);
        tracker.draw(7);
        std::vector<std::int64_t> order;
        for (const Winner& w : tracker.winners())
            order.push_back(w.serial);
        QCOMPARE(order, (std::vector<std::int64_t>{5, 9, 7, 2}));
        QCOMPARE(tracker.winners()[2].call, 6);
        QCOMPARE(tracker.winners()[3].call, 7);
        // The row through 1, 16, 31, 46, 61 on serial 7.
        for (int x : {16, 31, 46, 61})
            tracker.draw(Integer(x));
        QCOMPARE(tracker.winners()[2].lines, LineSet(lineBit(columnLine(0)) | lineBit(rowLine(0))));
        QCOMPARE(tracker.winners()[2].call, 6);
        tracker.newGame();
        QCOMPARE(tracker.bingoCount(), 0);
        QCOMPARE(tracker.reachCount(), 0);
        QCOMPARE(tracker.calls(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLines)
#include "test_lines.moc"
