/*
 * Checks the line rule and the pattern rule of judgeSheet, and the WinnersTracker that follows a
 * game draw by draw. Pictures of a card are turned into a sheet, its draws and the cells expected
 * to be waiting, and judgeSheet's answer is compared with the figures written beside each picture.
 * The tracker is then compared with judgeSheet applied to all draws so far, on seeded sheets and
 * draw orders, so the tracker tests rely on the rule that the picture tests pin down. In those
 * games a draw goes to the tracker first, and only then is its state compared with the prefix that
 * ends in that draw.
 */
#include "core/numbering.h"
#include "core/lines.h"
#include "core/patterns.h"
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
    // Cells count down the columns from 1, so (k - 1) / 5 is the column and (k - 1) % 5 the row.
    // Cell 22 is column 4, row 1 and gets 15 * 4 + 1 + 1 = 62. Expected calls and numbers in the
    // tables below rest on this formula.
    for (int k = 1; k <= 25; ++k)
        sheet.numbers[std::size_t(k)] = Integer(15 * ((k - 1) / 5) + (k - 1) % 5 + 1);
    // Cells are freed once all numbers are in place, so the numbering cannot overwrite anything
    // setFree records.
    for (int k : freeCells)
        sheet.setFree(k);
    return sheet;
}

// Lets the data tables hold plain int lists, which QTest columns already handle, while judgeSheet
// gets Integers. The order of the list is kept, and it matters: a number's position in it is its
// call.
std::vector<Integer> integers(const QList<int>& list)
{
    return {list.begin(), list.end()};
}

// ORs one bit per line index, so order and duplicates in the list make no difference and an empty
// list gives 0, the value expected when no line is complete.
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
    // The modes build on each other: 0 gives no cells, 1 gives {13}, 2 gives {13, low} and 3 gives
    // {13, low, high}. With the default arguments, mode 3 frees 13, 1 and 25.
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
    // All randomness comes from this one generator, in sequence. Adding, removing or moving a call
    // to next() therefore changes the sheets that follow for the same seed.
    SeededRandom random(seed);
    // Sized once and never grown in the loop, so the reference taken to each element below stays
    // valid.
    std::vector<PrintedSheet> sheets(static_cast<std::size_t>(count));
    CardRecord card{};
    for (int i = 0; i < count; ++i) {
        PrintedSheet& s = sheets[std::size_t(i)];
        s.serial = i + 1;
        // The callback has nothing to do here; only the finished card is wanted.
        numberCard(card, random, [](int, Integer) {});
        s.numbers = card;
        // Picks a mode from 0 to 3, so sheets with and without a free centre stand side by side in
        // one tracker.
        const int mode = pickInt(random.next(), 4, 0);
        // The first pick lies in 1 to 12 and the second in 14 to 25, so neither can hit the
        // centre, 13, and the two can never be equal. Both picks are made whatever the mode, so a
        // sheet uses up the same amount of randomness here in every mode.
        for (int k : freeCellsOf(mode, pickInt(random.next(), 12, 1), pickInt(random.next(), 12, 14)))
            s.setFree(k);
        // Adds 1 to 6 picks from the whole card. A pick may repeat or hit a cell that is already
        // free, so the number of new free cells can be smaller. These sheets can be at reach, or
        // even complete, before the first draw.
        if (random.next() < 0.05)
            for (int extra = pickInt(random.next(), 6, 1); extra > 0; --extra)
                s.setFree(pickInt(random.next(), 25, 1));
    }
    // Swaps each place, from the last down, with one at or before it. The tracker thus gets its
    // sheets out of serial order, and winners that merely followed the order of the sheets would
    // not match the sorted list expected by the comparison helpers.
    for (std::size_t i = sheets.size(); i > 1; --i)
        std::swap(sheets[i - 1], sheets[std::size_t(pickInt(random.next(), int(i), 0))]);
    return sheets;
}

std::vector<Integer> randomDraws(std::uint64_t seed)
{
    // The whole game depends on the seed alone, so a failure that names a serial and a number of
    // draws can be reproduced from the data row's seed.
    SeededRandom random(seed);
    std::vector<Integer> all;
    for (int x = 1; x <= 75; ++x)
        all.push_back(Integer(x));
    // The shuffle moves numbers about without losing or repeating any, so no number is drawn twice
    // in a game.
    for (std::size_t i = all.size(); i > 1; --i)
        std::swap(all[i - 1], all[std::size_t(pickInt(random.next(), int(i), 0))]);
    // One of the 75 numbers stays undrawn. A sheet that holds it in a cell without "F" never has
    // all 25 cells marked, so a game can still end with sheets at reach for the full card.
    all.resize(74);
    return all;
}

// A sheet that completed at this call, with the lines the rule finds complete right after it,
// and those it completed since.
Winner winnerOf(const PrintedSheet& sheet, std::span<const Integer> draws, int call, Integer number, LineSet now)
{
    // Judges only the first call draws, which separates the lines that completed at the call from
    // later ones. With now holding the column and row 0, and only the column complete at the call,
    // the winner gets the column as its lines and row 0 as its later ones. A call of 0 passes an
    // empty span, which leaves the lines made of "F" cells alone.
    const LineSet atCall = judgeSheet(sheet, draws.first(std::size_t(call))).complete;
    return {sheet.serial, call, number, atCall, LineSet(now & ~atCall)};
}

// The tracker's whole state against the line rule applied afresh to every sheet.
void compareWithLineRule(const WinnersTracker& tracker, std::span<const Integer> draws)
{
    // A failing QCOMPARE, QVERIFY or QFAIL returns from this helper only, not from the test that
    // called it. A caller that loops must ask QTest::currentTestFailed() itself, or it would go on
    // through the rest of the game.
    QCOMPARE(tracker.calls(), int(draws.size()));
    std::vector<Winner> winners;
    int reach = 0;
    for (std::size_t i = 0; i < tracker.sheets().size(); ++i) {
        // Expected values are read from the tracker's own sheets by index, so result(i) and
        // sheets()[i] must speak of the same sheet, whatever order the sheets were given in.
        const PrintedSheet& sheet = tracker.sheets()[i];
        const LineResult expected = judgeSheet(sheet, draws);
        // Compares the entire LineResult, so a wrong mark, call or number is caught even where the
        // sheet is correctly at bingo. The message gives the serial and the number of draws needed
        // to find the case again.
        if (tracker.result(i).lines != expected)
            QFAIL(qPrintable(QStringLiteral("serial %1 after %2 draws").arg(sheet.serial).arg(draws.size())));
        // Bingo takes precedence: a sheet with a complete line is a winner and is not counted at
        // reach, even when another of its lines is one short.
        if (expected.bingo())
            winners.push_back(winnerOf(sheet, draws, expected.call, expected.number, expected.complete));
        else if (expected.reach)
            ++reach;
    }
    // Orders by call and then by serial. Serials are unique within randomSheets, so no two winners
    // tie and the expected order is fully determined even though std::sort is not stable.
    std::sort(winners.begin(), winners.end(), [](const Winner& a, const Winner& b) {
        return a.call != b.call ? a.call < b.call : a.serial < b.serial;
    });
    // The comparison is element by element and in order, so it covers the winners' ranking as well
    // as each one's call, number, lines and later lines.
    QVERIFY(tracker.winners() == winners);
    QCOMPARE(tracker.bingoCount(), int(winners.size()));
    QCOMPARE(tracker.reachCount(), reach);
}

// A card as a picture of 25 characters, its rows from the top and each row from column B to
// O: "X" a cell whose number is drawn, "*" the cell drawn last, "F" an "F" cell, "?" a cell
// not marked whose number would complete the pattern, "." any other cell. The numbers are
// ladderSheet's, the X cells drawn in the order the picture is read.
struct Picture {
    PrintedSheet sheet;
    // In the order of drawing: the position of a number, counted from 1, is the call at which it
    // came.
    std::vector<Integer> draws;
    // The cells shown as "?". They are expected results only: nothing about them is put on the
    // sheet or among the draws.
    CellMask waiting = 0;
};

// Turns a position in the picture, which runs along the rows, into a cell number, which runs down
// the columns. Position 4, the top right corner, is row 0, column 4 and gives cell 21; position
// 20, the bottom left corner, gives cell 5. The centre is 12 in the picture and 13 on the card.
int pictureCell(int at)
{
    const int row = at / 5;
    const int column = at % 5;
    return 5 * column + row + 1;
}

Picture readPicture(const QString& rows)
{
    Picture p;
    p.sheet = ladderSheet({});
    // 0 means that the picture has no "*". That cannot be mistaken for a drawn number, because
    // ladderSheet's numbers begin at 1.
    Integer last = 0;
    for (int at = 0; at < 25; ++at) {
        const int k = pictureCell(at);
        // QString::at needs a valid index, so a picture must have at least 25 characters. A
        // character that is not one of the four marks counts as an undrawn cell, and a typing slip
        // in a picture is therefore not reported here.
        switch (rows.at(at).toLatin1()) {
        case 'X':
            p.draws.push_back(p.sheet.numbers[std::size_t(k)]);
            break;
        case 'F':
            p.sheet.setFree(k);
            break;
        // Held back until the picture has been read to its end, so its number comes last wherever
        // the cell stands. "*XXXX" as the top row gives the draws 16, 31, 46, 61, 1. A picture can
        // hold just one such cell, since a second would replace the first.
        case '*':
            last = p.sheet.numbers[std::size_t(k)];
            break;
        case '?':
            p.waiting |= cellBit(k);
            break;
        default:
            break;
        }
    }
    if (last != 0)
        p.draws.push_back(last);
    return p;
}

// A pattern by its name, or the operator's own drawn as a picture with "#" for its cells.
Pattern patternNamed(const QString& name)
{
    // The names are the ones used in the "pattern" column of patternRule_data. Text that is not in
    // this list is taken for a picture, so a new name has to be added here before a row can use
    // it.
    static const QList<std::pair<QString, PatternKind>> kNames{
        {"1 列", PatternKind::OneLine},      {"2 列", PatternKind::TwoLines}, {"3 列", PatternKind::ThreeLines},
        {"四すみ", PatternKind::FourCorners}, {"X", PatternKind::Cross},       {"ふち", PatternKind::Frame},
        {"全部", PatternKind::Full}};
    // The whole text must match, so the name "X" cannot be confused with a picture, which has 25
    // characters.
    for (const auto& [text, kind] : kNames)
        if (name == text)
            return Pattern::of(kind);
    // Reads the text as a picture with the same cell order as readPicture, so a pattern and the
    // card beside it can be laid one over the other. Without any "#" the mask stays 0, which is
    // the pattern with no cells.
    CellMask cells = 0;
    for (int at = 0; at < 25; ++at)
        if (name.at(at) == QLatin1Char('#'))
            cells |= cellBit(pictureCell(at));
    return Pattern::customCells(cells);
}

// Every pattern, and custom ones of a few cells to most of the card.
std::vector<Pattern> everyPattern(std::uint64_t seed)
{
    std::vector<Pattern> patterns;
    // Stops before the last kind. Patterns with cells of their own are made through customCells
    // below, since they need a mask and not just a kind.
    for (int kind = 0; kind < patternKindCount - 1; ++kind)
        patterns.push_back(Pattern::of(PatternKind(kind)));
    SeededRandom random(seed);
    for (int cells : {1, 3, 8, 20}) {
        CellMask mask = 0;
        // A pick that repeats a cell leaves the mask and its popcount as they were, so the loop
        // goes on until exactly that many different cells are set. The count must not exceed 25,
        // or the loop would never end.
        while (std::popcount(mask) < cells)
            mask |= cellBit(pickInt(random.next(), 25, 1));
        patterns.push_back(Pattern::customCells(mask));
    }
    return patterns;
}

// The tracker's whole state against the pattern rule applied afresh to every sheet.
void compareWithPatternRule(const WinnersTracker& tracker, std::span<const Integer> draws)
{
    // As in compareWithLineRule, a failure here leaves only this helper, and the caller has to
    // check for it before going on.
    QCOMPARE(tracker.calls(), int(draws.size()));
    std::vector<Winner> winners;
    int reach = 0;
    for (std::size_t i = 0; i < tracker.sheets().size(); ++i) {
        const PrintedSheet& sheet = tracker.sheets()[i];
        // Uses the pattern the tracker holds at this moment. That is what lets the same helper
        // serve in the middle of a game, after setPattern has changed it.
        const PatternResult expected = judgeSheet(sheet, draws, tracker.pattern());
        if (tracker.result(i) != expected)
            QFAIL(qPrintable(QStringLiteral("serial %1 after %2 draws").arg(sheet.serial).arg(draws.size())));
        // A winner is a sheet whose pattern is complete, but the lines recorded for it are still
        // the card's lines. A sheet can therefore win with a pattern such as the four corners
        // while its winner entry has no lines at all.
        if (expected.complete)
            winners.push_back(winnerOf(sheet, draws, expected.call, expected.number, expected.lines.complete));
        else if (expected.atReach())
            ++reach;
    }
    std::sort(winners.begin(), winners.end(), [](const Winner& a, const Winner& b) {
        return a.call != b.call ? a.call < b.call : a.serial < b.serial;
    });
    // Compares the winners in order, which settles their number too.
    QVERIFY(tracker.winners() == winners);
    QCOMPARE(tracker.reachCount(), reach);
}

} // namespace

// Each test with a table has a slot of the same name ending in _data, which Qt Test runs first to
// fill the rows; the test then runs once for each row. Renaming one of the two without the other
// breaks that link, and the QFETCH calls would find no columns.
class TestLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The line rule on pictures of a card (see readPicture): the lines complete, the number of
    // lines one short, and the draw at which the first line completed.
    void lineRule_data()
    {
        // The column names and types must agree with the QFETCH calls in lineRule, and the values
        // of a row must follow in this order. The reach column is a number of lines, not of cells.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QList<int>>("complete");
        QTest::addColumn<int>("reach");
        QTest::addColumn<int>("call");

        // Adjacent literals join into one string of 25 characters, so each piece must be exactly
        // five long. The corner is drawn last here, after the rest of its row, and the row
        // completes at call 5 with number 1.
        QTest::newRow("row 1") << "*XXXX"
                                  "....."
                                  "....."
                                  "....."
                                  "....." << QList<int>{rowLine(0)} << 0 << 5;
        QTest::newRow("row 2") << "....."
                                  "*XXXX"
                                  "....."
                                  "....."
                                  "....." << QList<int>{rowLine(1)} << 0 << 5;
        QTest::newRow("row 3") << "....."
                                  "....."
                                  "*XXXX"
                                  "....."
                                  "....." << QList<int>{rowLine(2)} << 0 << 5;
        QTest::newRow("row 4") << "....."
                                  "....."
                                  "....."
                                  "*XXXX"
                                  "....." << QList<int>{rowLine(3)} << 0 << 5;
        QTest::newRow("row 5") << "....."
                                  "....."
                                  "....."
                                  "....."
                                  "*XXXX" << QList<int>{rowLine(4)} << 0 << 5;
        // The "*" stands above an "X" and is still drawn last: the draws are 1, 2, 3, 5, 4, so the
        // line completes at call 5 with number 4.
        QTest::newRow("column 1") << "X...."
                                     "X...."
                                     "X...."
                                     "*...."
                                     "X...." << QList<int>{columnLine(0)} << 0 << 5;
        QTest::newRow("column 2") << ".X..."
                                     ".X..."
                                     ".X..."
                                     ".*..."
                                     ".X..." << QList<int>{columnLine(1)} << 0 << 5;
        QTest::newRow("column 3") << "..X.."
                                     "..X.."
                                     "..X.."
                                     "..*.."
                                     "..X.." << QList<int>{columnLine(2)} << 0 << 5;
        QTest::newRow("column 4") << "...X."
                                     "...X."
                                     "...X."
                                     "...*."
                                     "...X." << QList<int>{columnLine(3)} << 0 << 5;
        QTest::newRow("column 5") << "....X"
                                     "....X"
                                     "....X"
                                     "....*"
                                     "....X" << QList<int>{columnLine(4)} << 0 << 5;
        QTest::newRow("diagonal from the top left") << "X...."
                                                       ".X..."
                                                       "..X.."
                                                       "...X."
                                                       "....*" << QList<int>{diagonalFromTopLeft} << 0 << 5;
        QTest::newRow("diagonal from the bottom left") << "....*"
                                                          "...X."
                                                          "..X.."
                                                          ".X..."
                                                          "X...." << QList<int>{diagonalFromBottomLeft} << 0 << 5;
        // Four of five cells make a reach, not a bingo, and the call stays 0 as long as no line is
        // complete.
        QTest::newRow("one short: reach") << "X...."
                                             "X...."
                                             "X...."
                                             "X...."
                                             "?...." << QList<int>{} << 1 << 0;
        // The top row lacks cell 21 and the first column lacks cell 5, so two lines and two
        // different cells are waiting after seven draws.
        QTest::newRow("two lines one short") << "XXXX?"
                                                "X...."
                                                "X...."
                                                "X...."
                                                "?...." << QList<int>{} << 2 << 0;
        // The shared corner is held back until the other eight cells are drawn, so both lines
        // complete at the same call, 9.
        QTest::newRow("two lines at once") << "*XXXX"
                                              "X...."
                                              "X...."
                                              "X...."
                                              "X...." << QList<int>{rowLine(0), columnLine(0)} << 0 << 9;
        // Sixteen draws leave the row, the column and both diagonals each lacking only the centre,
        // and the seventeenth completes all four.
        QTest::newRow("four lines through the centre at once") << "X.X.X"
                                                                  ".XXX."
                                                                  "XX*XX"
                                                                  ".XXX."
                                                                  "X.X.X"
            << QList<int>{rowLine(2), columnLine(2), diagonalFromTopLeft, diagonalFromBottomLeft} << 0 << 17;
        // Read from the top, the fifth draw is cell 5, which ends the column. The bottom row ends
        // at the ninth draw and is added to the complete lines, but the call stays 5.
        QTest::newRow("a second line later keeps the first call")
            << "X...."
               "X...."
               "X...."
               "X...."
               "XXXXX" << QList<int>{columnLine(0), rowLine(4)} << 0 << 5;

        // The centre: a number like any other without "F", marked from the start with it.
        QTest::newRow("mode 0: the centre number drawn last") << "....."
                                                                 "....."
                                                                 "XX*XX"
                                                                 "....."
                                                                 "....." << QList<int>{rowLine(2)} << 0 << 5;
        // Without "F" the centre needs its number, 33, like any other cell, so its row is only at
        // reach after four draws.
        QTest::newRow("mode 0: the centre not drawn") << "....."
                                                         "....."
                                                         "XX?XX"
                                                         "....."
                                                         "....." << QList<int>{} << 1 << 0;
        QTest::newRow("mode 1: the centre completes its row") << "....."
                                                                 "....."
                                                                 "XXFXX"
                                                                 "....."
                                                                 "....." << QList<int>{rowLine(2)} << 0 << 4;
        // The "F" cell needs no draw, so the last of the four, cell 12 with number 32, completes
        // the column at call 4 instead of 5.
        QTest::newRow("mode 1: four draws complete the centre column")
            << "..X.."
               "..*.."
               "..F.."
               "..X.."
               "..X.." << QList<int>{columnLine(2)} << 0 << 4;
        // The free centre gives each of its four lines one marked cell out of five, which is far
        // from a reach.
        QTest::newRow("mode 1: nothing drawn, nothing short") << "....."
                                                                 "....."
                                                                 "..F.."
                                                                 "....."
                                                                 "....." << QList<int>{} << 0 << 0;
        QTest::newRow("mode 2: centre and cell 1, the diagonal in three")
            << "F...."
               ".X..."
               "..F.."
               "...X."
               "....*" << QList<int>{diagonalFromTopLeft} << 0 << 3;
        // Cell 12 lies right above the centre in the same column, so two draws bring that column
        // to four cells out of five. Cell 15 is the one it still lacks.
        QTest::newRow("mode 2: centre and cell 12, the centre column one short")
            << "..X.."
               "..F.."
               "..F.."
               "..X.."
               "..?.." << QList<int>{} << 1 << 0;
        // The diagonal has three free cells out of five. Cell 19 is drawn first and cell 7 last,
        // which gives call 2.
        QTest::newRow("mode 3: centre, 1 and 25, the diagonal in two")
            << "F...."
               ".*..."
               "..F.."
               "...X."
               "....F" << QList<int>{diagonalFromTopLeft} << 0 << 2;
        // Cell 6 is in the top row of the second column and cell 20 in the bottom row of the
        // fourth. Neither lies on a line with the other or with the centre, so no line gains more
        // than one free cell.
        QTest::newRow("mode 3: centre, 6 and 20 share no line") << ".F..."
                                                                   "....."
                                                                   "X.F.."
                                                                   "....."
                                                                   "...F." << QList<int>{} << 0 << 0;
        QTest::newRow("mode 3: cells 14 and 12 around the centre column")
            << "..X.."
               "..F.."
               "..F.."
               "..F.."
               "..*.." << QList<int>{columnLine(2)} << 0 << 2;

        // Extra "F" cells anywhere: a whole line of them is a bingo before the first draw.
        QTest::newRow("a row of F cells") << "FFFFF"
                                             "X...."
                                             "....."
                                             "....."
                                             "....." << QList<int>{rowLine(0)} << 0 << 0;
        // Shows a reach without any draw: the list of draws is empty and four of the five cells
        // are marked from the start.
        QTest::newRow("four F cells of a row: a reach before any draw")
            << "FFFF?"
               "....."
               "....."
               "....."
               "....." << QList<int>{} << 1 << 0;
    }
    void lineRule()
    {
        // Names and types must be those declared in lineRule_data.
        QFETCH(QString, picture);
        QFETCH(QList<int>, complete);
        QFETCH(int, reach);
        QFETCH(int, call);
        const Picture card = readPicture(picture);
        const LineResult r = judgeSheet(card.sheet, card.draws);
        QCOMPARE(r.complete, lineSet(complete));
        QCOMPARE(r.bingo(), !complete.isEmpty());
        QCOMPARE(r.reachCount(), reach);
        QCOMPARE(r.call, call);
        // The call counts from 1 and the draws are indexed from 0, hence call - 1. A call of 0 has
        // no draw behind it and goes with number 0, both for a card without a line and for one
        // completed by "F" cells alone.
        QCOMPARE(r.number, call > 0 ? card.draws[std::size_t(call - 1)] : Integer(0));
        // Checks all 25 marks in both directions: a cell is marked if it is free or its number has
        // been drawn, and otherwise it is not.
        for (int k = 1; k <= 25; ++k)
            QCOMPARE(bool(r.marked & cellBit(k)),
                     card.sheet.isFree(k) || std::ranges::count(card.draws, card.sheet.numbers[std::size_t(k)]) > 0);
        // The "?" cells are those a line one short still lacks.
        QCOMPARE(cellsOf(r.reach) & ~r.marked, card.waiting);
        // The bingo comes exactly with its call: one draw fewer is not one yet.
        if (call > 0) {
            // With one draw fewer there must be no line yet, but at least one line a cell short,
            // since a single draw was enough to complete it.
            const LineResult before = judgeSheet(card.sheet, std::span(card.draws).first(std::size_t(call - 1)));
            QVERIFY(!before.bingo());
            QVERIFY(before.reachCount() >= 1);
            QVERIFY(judgeSheet(card.sheet, std::span(card.draws).first(std::size_t(call))).bingo());
        }
    }

    // The call counts every draw of the game: numbers not on the card, numbers of its "F" cells,
    // and no number drawn after the line.
    void lineRuleCountsEveryDraw_data()
    {
        QTest::addColumn<QList<int>>("freeCells");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("number");
        // 70 and 75 belong to column O's range but ladderSheet holds only 61 to 65 there. They
        // still count as draws, so number 5, the fifth cell of the column, comes at call 7. The 6
        // drawn afterwards changes nothing.
        QTest::newRow("numbers not on the card, and after the line")
            << QList<int>{} << QList<int>{1, 70, 2, 3, 75, 4, 5, 6} << columnLine(0) << 7 << 5;
        // Row 1 is free except for cell 22, whose number is 62. The 2 belongs to free cell 2 and
        // marks nothing new, yet it is the first call, so the row completes at call 2.
        QTest::newRow("an F cell's number") << QList<int>{2, 7, 12, 17} << QList<int>{2, 62} << rowLine(1) << 2 << 62;
        // The row needs 3, 18, 48 and 63 beside its free centre and completes at call 4. The
        // centre's own number, 33, comes one draw later and must not move the call.
        QTest::newRow("mode 1: the centre's number after its row")
            << freeCellsOf(1) << QList<int>{3, 18, 48, 63, 33} << rowLine(2) << 4 << 63;
    }
    void lineRuleCountsEveryDraw()
    {
        QFETCH(QList<int>, freeCells);
        QFETCH(QList<int>, draws);
        QFETCH(int, line);
        QFETCH(int, call);
        QFETCH(int, number);
        // Judges the draws as a whole, including those after the line, so a call taken from the
        // length of the list would fail here.
        const LineResult r = judgeSheet(ladderSheet(freeCells), integers(draws));
        QCOMPARE(r.complete, LineSet(lineBit(line)));
        QCOMPARE(r.call, call);
        QCOMPARE(r.number, Integer(number));
    }

    void linesCoverTheCardInColumnOrder_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QList<int>>("cells");
        // With cells counted down the columns, a row steps by 5 and a column by 1. The diagonal
        // from the top left steps by 6 and the one from the bottom left by 4.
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
        // The two lookups are checked against the same list: lineCells from the line to its cells,
        // and linesThrough from a cell back to its lines. For every cell outside the list the
        // line's bit must be absent.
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
        // The same tracker serves all three games of a row, so anything left over from one game
        // would show up in the next.
        WinnersTracker tracker(randomSheets(sheets, seed));
        for (std::uint64_t game = 0; game < 3; ++game) {
            const std::vector<Integer> draws = randomDraws(seed * 100 + game);
            if (game > 0)
                tracker.newGame();
            // Compared before the first draw too, since a sheet with a whole line of "F" cells is
            // a winner at call 0.
            compareWithLineRule(tracker, {});
            for (std::size_t n = 1; n <= draws.size(); ++n) {
                tracker.draw(draws[n - 1]);
                compareWithLineRule(tracker, std::span(draws).first(n));
                // Ends the test at the first draw that differs. Without this check the loop would
                // report the failure and then repeat the comparison for all remaining draws.
                if (QTest::currentTestFailed())
                    return;
            }
            // A game taken up again after 30 draws.
            WinnersTracker resumed(std::vector<PrintedSheet>(tracker.sheets().rbegin(), tracker.sheets().rend()));
            // The single draw before the rebuild is there to be discarded. If rebuild kept it, the
            // tracker would not stand at exactly 30 calls, which the comparison checks first. The
            // sheets are given in reverse, so the result must not depend on their order either.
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
        // The sheets are out of serial order on purpose, and serials 9 and 5 share the same column
        // so that they complete at the same draw.
        WinnersTracker tracker({sheet(9, 1), sheet(2, 2), sheet(5, 1), sheet(7, 0)});
        // Column B: serials 5 and 9 hold 2–6, serial 7 holds 1–5, serial 2 holds 3–7.
        for (int x : {2, 3, 4, 5, 6})
            tracker.draw(Integer(x));
        // Must come before the winners are indexed: if the count is wrong, QCOMPARE returns from
        // the test and elements that do not exist are not read.
        QCOMPARE(tracker.bingoCount(), 2);
        QCOMPARE(tracker.winners()[0].serial, 5);
        QCOMPARE(tracker.winners()[1].serial, 9);
        QCOMPARE(tracker.winners()[0].call, 5);
        QCOMPARE(tracker.winners()[0].number, Integer(6));
        // Serial 7 still lacks 1 and serial 2 still lacks 7, so each has four cells of its column.
        // The two winners are not counted here.
        QCOMPARE(tracker.reachCount(), 2);
        // 1 completes serial 7 at call 6 and 7 completes serial 2 at call 7. The expected order 5,
        // 9, 7, 2 can thus not come from sorting by serial alone.
        tracker.draw(1);
        tracker.draw(7);
        std::vector<std::int64_t> order;
        for (const Winner& w : tracker.winners())
            order.push_back(w.serial);
        QCOMPARE(order, (std::vector<std::int64_t>{5, 9, 7, 2}));
        QCOMPARE(tracker.winners()[2].call, 6);
        QCOMPARE(tracker.winners()[3].call, 7);
        // The row through 1, 16, 31, 46, 61 on serial 7, completed after its call: kept apart
        // from the column that completed at it.
        for (int x : {16, 31, 46, 61})
            tracker.draw(Integer(x));
        // Index 2 is still serial 7. Its top row completes at call 11, but the entry keeps its
        // place, its call and the lines it won with, and the row goes to later.
        QCOMPARE(tracker.winners()[2].lines, LineSet(lineBit(columnLine(0))));
        QCOMPARE(tracker.winners()[2].later, LineSet(lineBit(rowLine(0))));
        QCOMPARE(tracker.winners()[2].call, 6);
        tracker.newGame();
        QCOMPARE(tracker.bingoCount(), 0);
        QCOMPARE(tracker.reachCount(), 0);
        QCOMPARE(tracker.calls(), 0);
    }

    // The pattern rule on pictures of a card: complete or not, the cells that would complete
    // it, and the draw at which it completed.
    void patternRule_data()
    {
        // The picture also carries an expected result: its "?" cells are exactly those that would
        // complete the pattern if drawn next. A cell that only brings the pattern closer has to be
        // drawn as ".".
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("call");

        QTest::newRow("1 列: the top row") << "1 列" << "XXXXX"
                                                       "....."
                                                       "..F.."
                                                       "....."
                                                       "....." << true << 5;
        QTest::newRow("1 列: a row a cell short") << "1 列" << "XXXX?"
                                                              "....."
                                                              "..F.."
                                                              "....."
                                                              "....." << false << 0;
        // Eight "X" cells come first, and the eighth, cell 5, ends the column. The "*" ends the
        // top row at the ninth draw, after the pattern was already complete, so the call stays 8.
        QTest::newRow("1 列: the first of two lines") << "1 列" << "XXXX*"
                                                                  "X...."
                                                                  "X.F.."
                                                                  "X...."
                                                                  "X...." << true << 8;
        // The top row and the last column both lack cell 21. Two lines are one short, but just one
        // cell is waiting.
        QTest::newRow("1 列: two lines waiting for one cell") << "1 列" << "XXXX?"
                                                                          "....X"
                                                                          "..F.X"
                                                                          "....X"
                                                                          "....X" << false << 0;
        QTest::newRow("1 列: three lines wait for the centre") << "1 列" << "X.X.."
                                                                           ".XX.."
                                                                           "XX?XX"
                                                                           "..XX."
                                                                           "..X.X" << false << 0;
        QTest::newRow("2 列: one line is not enough") << "2 列" << "XXXXX"
                                                                  "....."
                                                                  "..F.."
                                                                  "....."
                                                                  "....." << false << 0;
        QTest::newRow("2 列: a line and a line a cell short") << "2 列" << "XXXXX"
                                                                          "XXXX?"
                                                                          "..F.."
                                                                          "....."
                                                                          "....." << false << 0;
        // No line is complete yet, but cell 21 ends the row and the column together. Reach for
        // several lines therefore has to ask what one draw adds, not how many lines are already
        // complete.
        QTest::newRow("2 列: one cell completes two lines at once") << "2 列" << "XXXX?"
                                                                                "....X"
                                                                                "..F.X"
                                                                                "....X"
                                                                                "....X" << false << 0;
        // The top row lacks cell 21 and the bottom row cell 5. A single draw can complete only one
        // of them, so no cell is waiting and the card is not at reach for two lines.
        QTest::newRow("2 列: two lines a cell short, each its own cell") << "2 列" << "XXXX."
                                                                                     "....."
                                                                                     "..F.."
                                                                                     "....."
                                                                                     ".XXXX" << false << 0;
        QTest::newRow("2 列: the second row completes it") << "2 列" << "XXXXX"
                                                                       "XXXXX"
                                                                       "..F.."
                                                                       "....."
                                                                       "....." << true << 10;
        QTest::newRow("2 列: two lines at one draw") << "2 列" << "XXXX*"
                                                                 "....X"
                                                                 "..F.X"
                                                                 "....X"
                                                                 "....X" << true << 9;
        QTest::newRow("3 列: two lines and one a cell short") << "3 列" << "XXXXX"
                                                                          "XXXXX"
                                                                          "XXFX?"
                                                                          "....."
                                                                          "....." << false << 0;
        // The centre would complete the middle row, the middle column and a diagonal in one draw,
        // so the card goes from no line to three and is at reach.
        QTest::newRow("3 列: three lines wait for the centre") << "3 列" << "X.X.."
                                                                           ".XX.."
                                                                           "XX?XX"
                                                                           "..XX."
                                                                           "..X.X" << false << 0;
        // Differs from the row above in one cell: cell 12 is not drawn, so the middle column lacks
        // two cells. The centre would now complete two lines, one too few.
        QTest::newRow("3 列: two lines wait for the centre") << "3 列" << "X.X.."
                                                                         ".X..."
                                                                         "XX.XX"
                                                                         "..XX."
                                                                         "..X.X" << false << 0;
        QTest::newRow("3 列: the third row completes it") << "3 列" << "XXXXX"
                                                                      "XXXXX"
                                                                      "XXFXX"
                                                                      "....."
                                                                      "....." << true << 14;
        QTest::newRow("四すみ: three corners") << "四すみ" << "X...?"
                                                              "....."
                                                              "..F.."
                                                              "....."
                                                              "X...X" << false << 0;
        // A complete row gives only two of the four corners. The pattern stays open and no cell is
        // waiting, because cells 5 and 25 are both missing.
        QTest::newRow("四すみ: a row on the way is not enough") << "四すみ" << "XXXXX"
                                                                               "....."
                                                                               "..F.."
                                                                               "....."
                                                                               "....." << false << 0;
        // Five draws for the row, one for cell 7 and two for the lower corners: the eighth draw
        // completes the pattern, although a line was complete at the fifth.
        QTest::newRow("四すみ: the last corner") << "四すみ" << "XXXXX"
                                                                ".X..."
                                                                "..F.."
                                                                "....."
                                                                "X...X" << true << 8;
        QTest::newRow("X: one diagonal is not enough") << "X" << "X...."
                                                                 ".X..."
                                                                 "..F.."
                                                                 "...X."
                                                                 "....X" << false << 0;
        QTest::newRow("X: a cell short") << "X" << "X...X"
                                                   ".X.X."
                                                   "..F.."
                                                   ".X.?."
                                                   "X...X" << false << 0;
        QTest::newRow("X: both diagonals") << "X" << "X...X"
                                                     ".X.X."
                                                     "..F.."
                                                     ".X.X."
                                                     "X...X" << true << 8;
        // Both diagonals have nine cells between them, as they share the centre. Without "F" the
        // centre needs its own draw, which makes call 9 where the row above gives 8.
        QTest::newRow("X: the centre last") << "X" << "X...X"
                                                      ".X.X."
                                                      "..*.."
                                                      ".X.X."
                                                      "X...X" << true << 9;
        QTest::newRow("X: without F the centre counts") << "X" << "X...X"
                                                                  ".X.X."
                                                                  "..?.."
                                                                  ".X.X."
                                                                  "X...X" << false << 0;
        QTest::newRow("ふち: a corner short") << "ふち" << "XXXXX"
                                                           "X...X"
                                                           "X.F.X"
                                                           "X...X"
                                                           "XXXX?" << false << 0;
        // Cells 22 and 25 are missing, so no single draw completes the ring.
        QTest::newRow("ふち: two cells short") << "ふち" << "XXXXX"
                                                            "X...."
                                                            "X.F.X"
                                                            "X...X"
                                                            "XXXX." << false << 0;
        QTest::newRow("ふち: the ring") << "ふち" << "XXXXX"
                                                     "X...X"
                                                     "X.F.X"
                                                     "X...X"
                                                     "XXXXX" << true << 16;
        QTest::newRow("全部: every cell but one") << "全部" << "XXXXX"
                                                               "XXXXX"
                                                               "XXFXX"
                                                               "XXXXX"
                                                               "XXXX?" << false << 0;
        QTest::newRow("全部: every cell") << "全部" << "XXXXX"
                                                       "XXXXX"
                                                       "XXFXX"
                                                       "XXXXX"
                                                       "XXXXX" << true << 24;
        QTest::newRow("全部: every number but the centre") << "全部" << "XXXXX"
                                                                        "XXXXX"
                                                                        "XX?XX"
                                                                        "XXXXX"
                                                                        "XXXXX" << false << 0;
        const QString plus = "..#.."
                             "..#.."
                             "#####"
                             "..#.."
                             "..#..";
        QTest::newRow("own: a plus a cell short") << plus << "..X.."
                                                            "..X.."
                                                            "XXFXX"
                                                            "..X.."
                                                            "..?.." << false << 0;
        QTest::newRow("own: a plus, its foot last") << plus << "..X.."
                                                              "..X.."
                                                              "XXFXX"
                                                              "..X.."
                                                              "..*.." << true << 8;
        QTest::newRow("own: a plus without F, its centre last") << plus << "..X.."
                                                                          "..X.."
                                                                          "XX*XX"
                                                                          "..X.."
                                                                          "..X.." << true << 9;
        // The four outer lines are complete, yet the plus still lacks several cells. A pattern
        // made of cells is judged by those cells alone.
        QTest::newRow("own: lines elsewhere count for nothing") << plus << "XXXXX"
                                                                          "X...X"
                                                                          "X.F.X"
                                                                          "X...X"
                                                                          "XXXXX" << false << 0;
        // The pattern's only cell is free, so it is complete with an empty list of draws, at call
        // 0 and number 0.
        QTest::newRow("own: F cells alone complete it") << "....."
                                                           "....."
                                                           "..#.."
                                                           "....."
                                                           "....." << "....."
                                                                      "....."
                                                                      "..F.."
                                                                      "....."
                                                                      "....." << true << 0;
        // The "#" is cell 21, the top right corner. The second draw marks it and completes the
        // pattern, without any line being complete.
        QTest::newRow("own: a single corner") << "....#"
                                                 "....."
                                                 "....."
                                                 "....."
                                                 "....." << "X...X"
                                                            "....."
                                                            "....."
                                                            "....."
                                                            "....." << true << 2;
        // A pattern with no cells would count as complete on any card if the test were only that
        // none of its cells is missing. Even with every cell marked it must stay incomplete, with
        // nothing waiting.
        QTest::newRow("own: no cells is never complete") << "....."
                                                            "....."
                                                            "....."
                                                            "....."
                                                            "....." << "XXXXX"
                                                                       "XXXXX"
                                                                       "XXFXX"
                                                                       "XXXXX"
                                                                       "XXXXX" << false << 0;
    }
    void patternRule()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, picture);
        QFETCH(bool, complete);
        QFETCH(int, call);
        const Pattern p = patternNamed(pattern);
        const Picture card = readPicture(picture);
        const PatternResult r = judgeSheet(card.sheet, card.draws, p);
        // Whether the pattern is complete is kept apart from the call, since a call of 0 goes with
        // an open pattern as well as with one completed by "F" cells alone.
        QCOMPARE(r.complete, complete);
        QCOMPARE(r.reachCells, card.waiting);
        QCOMPARE(r.atReach(), card.waiting != 0);
        QCOMPARE(r.call, call);
        QCOMPARE(r.number, call > 0 ? card.draws[std::size_t(call - 1)] : Integer(0));
        // Its lines are the line rule's, whatever the pattern.
        QCOMPARE(r.lines, judgeSheet(card.sheet, card.draws));
        // A pattern of lines wins with the cells of all complete lines, including those added
        // after its call: for the first column and the top row that is nine cells. A pattern of
        // cells wins with exactly its own cells, and an open one with none.
        QCOMPARE(winningCells(p, r), !complete ? CellMask(0)
                                     : p.lineCount() > 0 ? cellsOf(r.lines.complete)
                                                         : p.cells());
        // Complete exactly at its call: one draw fewer is not yet, and any "?" cell drawn next
        // completes it.
        if (call > 0)
            QVERIFY(!judgeSheet(card.sheet, std::span(card.draws).first(std::size_t(call - 1)), p).complete);
        // Draws each waiting cell by itself on top of the original draws, so every "?" must
        // complete the pattern alone, and at that very draw. If several cells are marked "?", each
        // is an alternative, not a part of a set.
        for (int k = 1; k <= 25; ++k) {
            if (!(card.waiting & cellBit(k)))
                continue;
            std::vector<Integer> more = card.draws;
            more.push_back(card.sheet.numbers[std::size_t(k)]);
            const PatternResult next = judgeSheet(card.sheet, more, p);
            QVERIFY(next.complete);
            QCOMPARE(next.call, int(more.size()));
        }
    }

    // One line is the line rule itself: the same sheets at bingo, at the same call, and the
    // same sheets at reach.
    void oneLineIsTheLineRule()
    {
        const std::vector<PrintedSheet> sheets = randomSheets(300, 5);
        const std::vector<Integer> draws = randomDraws(6);
        // Takes 0, 7, 14 and so on up to 70 draws, which covers the state before the first draw
        // and a spread of stages of the game.
        for (std::size_t n = 0; n <= draws.size(); n += 7) {
            const std::span<const Integer> some = std::span(draws).first(n);
            for (const PrintedSheet& s : sheets) {
                const LineResult line = judgeSheet(s, some);
                // Relies on a default Pattern being one line, the same default a tracker uses when
                // it is given no pattern.
                const PatternResult pattern = judgeSheet(s, some, Pattern{});
                QCOMPARE(pattern.complete, line.bingo());
                QCOMPARE(pattern.call, line.call);
                QCOMPARE(pattern.number, line.number);
                // The pattern is no longer at reach once it is complete, while LineResult may
                // still list lines one short on a card with a bingo. The line rule's reach
                // therefore has to be limited to cards without one.
                QCOMPARE(pattern.atReach(), !line.bingo() && line.reach != 0);
            }
        }
    }

    // The tracker holds what the pattern rule gives after every draw of seeded games, for
    // every pattern; a pattern changed in the middle of a game judges every sheet again.
    void trackerFollowsThePatternRule_data()
    {
        QTest::addColumn<int>("sheets");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("40 sheets") << 40 << quint64(13);
        QTest::newRow("500 sheets") << 500 << quint64(31);
    }
    void trackerFollowsThePatternRule()
    {
        QFETCH(int, sheets);
        QFETCH(quint64, seed);
        const std::vector<Pattern> patterns = everyPattern(seed);
        // Each pattern gets sheets and draws from seeds of its own, shifted by its index, so a
        // change in the order of everyPattern also changes the games played.
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            WinnersTracker tracker(randomSheets(sheets, seed + p), patterns[p]);
            const std::vector<Integer> draws = randomDraws(seed * 100 + p);
            compareWithPatternRule(tracker, {});
            for (std::size_t n = 1; n <= draws.size(); ++n) {
                tracker.draw(draws[n - 1]);
                // Every pattern in turn for a draw, then back to the game's own.
                if (n == 20 || n == 45) {
                    // A different pattern is chosen as long as n is not a multiple of the number
                    // of patterns. If the list ever grew or shrank to a divisor of 20 or 45, that
                    // switch would set the same pattern again and test nothing.
                    const Pattern other = patterns[(p + n) % patterns.size()];
                    tracker.setPattern(other);
                    QCOMPARE(tracker.pattern(), other);
                    compareWithPatternRule(tracker, std::span(draws).first(n));
                    // Going back must give the state the tracker would have had without the
                    // detour, calls of earlier winners included. The comparison below checks this
                    // at the same draw.
                    tracker.setPattern(patterns[p]);
                }
                compareWithPatternRule(tracker, std::span(draws).first(n));
                if (QTest::currentTestFailed())
                    return;
            }
            // A new game drops the draws but keeps the pattern, so the comparison with no draws is
            // again made against this pattern.
            tracker.newGame();
            QCOMPARE(tracker.pattern(), patterns[p]);
            compareWithPatternRule(tracker, {});
        }
    }
};

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file: the generated code has
// to be compiled where the class is visible.
QTEST_GUILESS_MAIN(TestLines)
#include "test_lines.moc"
