// The claim check and the winners list in the real windows, on the manual clock, with a ledger
// whose current event holds 32,767 sheets (and two older ones of 999): the final tick of each
// draw with ビンゴ一覧 and 当たり確認 open and following the game, against the same tick with
// both closed, for one line and for every other pattern; the winners list opening on that
// event; its table of every sheet at bingo filled and sorted; and a serial checked in 当たり確認.

#include "app/program.h"
#include "core/numbering.h"
#include "drive.h"
#include "harness.h"
#include "report.h"
#include "storage/database.h"
#include "storage/ledger.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using bench::Clock;

constexpr int kRunSheets = 999;
constexpr int kSessionSheets = 32767;

// An event of sheets printed in runs as the print run makes them, numbered by the card rule,
// the centre "F".
bool recordEvent(bingo::Database& db, const QDateTime& started, int count, bingo::RandomSource& random)
{
    bingo::Ledger ledger(db, started);
    if (!ledger.startEvent(started).ok())
        return false;
    bingo::CardRecord card{};
    for (int first = 1; first <= count; first += kRunSheets) {
        bingo::PrintRunRecord run;
        run.started = started;
        run.finished = started.addSecs(1);
        run.pdfFile = QStringLiteral("/tmp/cards.pdf");
        for (int serial = first; serial < first + kRunSheets && serial <= count; ++serial) {
            bingo::numberCard(card, random, [](int, bingo::Integer) {});
            bingo::PrintedSheet s{serial, card, 0};
            s.setFree(13);
            run.sheets.push_back(s);
        }
        if (!ledger.record(run).ok())
            return false;
    }
    return true;
}

// The ticks of one roulette but the last.
void runUpToFinalTick(bingo::test::App& app)
{
    app.prog.Frmbingo.Command1_Click();
    for (int i = 0; i < 8; ++i)
        app.svc.clock.advance(app.svc.clock.untilNext());
}

// The final tick of every draw of whole games, in milliseconds.
std::vector<double> finalTicks(bingo::test::App& app, int games)
{
    std::vector<double> ms;
    for (int g = 0; g < games; ++g) {
        app.prog.Frmbingo.mnusaisyo_Click();
        QApplication::processEvents();
        for (int d = 0; d < 74; ++d) {
            runUpToFinalTick(app);
            const Clock::time_point t0 = Clock::now();
            app.svc.clock.advance(app.svc.clock.untilNext());
            ms.push_back(bench::msSince(t0));
            // What the draw asked to be repainted is painted before the next one.
            QApplication::processEvents();
        }
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::ProgramApplication qapp(argc, argv);

    const bool quick = bench::quick();
    const int games = quick ? 2 : 6;
    bingo::Mt64Random random(2024);

    QTemporaryDir folder;
    {
        bingo::Database db(folder.path());
        const QDateTime now = QDateTime::currentDateTime();
        if (!db.available() || !recordEvent(db, now.addDays(-2), kRunSheets, random) ||
            !recordEvent(db, now.addDays(-1), kRunSheets, random) ||
            !recordEvent(db, now.addSecs(-3600), kSessionSheets, random)) {
            std::fprintf(stderr, "claim: the ledger could not be filled\n");
            return 1;
        }
    }

    bingo::test::App app(7, bingo::test::dataIn(folder.path()));
    const std::vector<double> closed = finalTicks(app, games);

    std::vector<double> openMs;
    for (int round = 0; round < (quick ? 2 : 5); ++round) {
        app.prog.frmitiran.Unload();
        const Clock::time_point t0 = Clock::now();
        app.prog.Frmbingo.mnuitiran_Click();
        openMs.push_back(bench::msSince(t0));
        QApplication::processEvents();
    }
    auto* list = bingo::test::find<QTableView>(app.prog.frmitiran, QStringLiteral("Grid1"));
    if (!list || bingo::test::label(app.prog.frmitiran, QStringLiteral("lblbingo")).caption().isEmpty()) {
        std::fprintf(stderr, "claim: the winners list did not open\n");
        return 1;
    }
    app.prog.Frmbingo.mnuatari_Click();
    app.prog.frmatari.ctl().Text1->setText(QStringLiteral("1"));
    app.prog.frmatari.Command1_Click();
    const std::vector<double> following = finalTicks(app, games);
    const int rows = list->model()->rowCount();

    const bench::Summary open = bench::summarise(following);
    const bench::Summary floor = bench::summarise(closed);
    bench::row("winners after a draw in ビンゴ一覧, 32,767 sheets (final tick, " + std::to_string(following.size()) +
                   " draws, 当たり確認 open too)",
               bench::medianRange(open, "%.2f", "ms"), bench::medianRange(floor, "%.3f", "ms"), "—",
               "median ≤ 20 ms", bench::yesNo(open.median <= 20));

    // Every other pattern, the operator's own (an H) among them, each for whole games.
    std::vector<double> patterned;
    bool everyMet = true;
    for (int kind = 1; kind < bingo::patternKindCount; ++kind) {
        const bingo::Pattern pattern =
            bingo::PatternKind(kind) == bingo::PatternKind::Custom
                ? bingo::Pattern::customCells(bingo::lineCells(bingo::columnLine(0)) |
                                              bingo::lineCells(bingo::columnLine(4)) |
                                              bingo::lineCells(bingo::rowLine(2)))
                : bingo::Pattern::of(bingo::PatternKind(kind));
        app.prog.game.setRound(pattern, {});
        const std::vector<double> ms = finalTicks(app, quick ? 1 : 2);
        const bench::Summary each = bench::summarise(ms);
        everyMet = everyMet && each.median <= 20;
        std::fprintf(stderr, "claim: pattern %d, median %.2f ms\n", kind, each.median);
        patterned.insert(patterned.end(), ms.begin(), ms.end());
    }
    app.prog.game.setRound({}, {});
    bench::row("winners after a draw in ビンゴ一覧, 32,767 sheets, the seven other patterns (the operator's own "
               "included; final tick, " +
                   std::to_string(patterned.size()) + " draws)",
               bench::medianRange(bench::summarise(patterned), "%.2f", "ms"), bench::medianRange(floor, "%.3f", "ms"),
               "—", "each pattern's median ≤ 20 ms", bench::yesNo(everyMet));

    bench::row("ビンゴ一覧 opens on an event of 32,767 sheets in a game of 74 draws",
               bench::medianRange(bench::summarise(openMs), "%.1f", "ms"), "—", "—", "report only", "—");

    // ビンゴ一覧 as a table of every sheet, each at bingo after 74 draws: filled as the window
    // opens and painted, and sorted by each column both ways, painted again.
    std::vector<double> fillMs;
    std::vector<double> sortMs;
    for (int round = 0; round < (quick ? 2 : 5); ++round) {
        app.prog.frmitiran.Unload();
        const Clock::time_point opened = Clock::now();
        app.prog.Frmbingo.mnuitiran_Click();
        auto* grid = bingo::test::find<QTableView>(app.prog.frmitiran, QStringLiteral("Grid1"));
        grid->viewport()->repaint();
        fillMs.push_back(bench::msSince(opened));
        if (grid->model()->rowCount() != kSessionSheets) {
            std::fprintf(stderr, "claim: %d rows in the table, not every sheet\n", grid->model()->rowCount());
            return 1;
        }
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
                const Clock::time_point t0 = Clock::now();
                grid->sortByColumn(column, order);
                grid->viewport()->repaint();
                sortMs.push_back(bench::msSince(t0));
            }
        QApplication::processEvents();
    }
    const bench::Summary fill = bench::summarise(fillMs);
    const bench::Summary sorted = bench::summarise(sortMs);
    bench::row("ビンゴ一覧 as a table, 32,767 sheets at bingo: opened, filled and painted",
               bench::medianRange(fill, "%.1f", "ms"), "—", "—", "≤ 100 ms", bench::yesNo(fill.max <= 100));
    bench::row("ビンゴ一覧 as a table, 32,767 sheets at bingo: sorted by a column and painted (each column, both ways)",
               bench::medianRange(sorted, "%.1f", "ms"), "—", "—", "≤ 100 ms", bench::yesNo(sorted.max <= 100));

    std::vector<double> claimMs;
    for (int i = 0; i < (quick ? 300 : 2000); ++i) {
        const int serial = bingo::pickInt(random.next(), kSessionSheets, 1);
        app.prog.frmatari.ctl().Text1->setText(QString::number(serial));
        const Clock::time_point t0 = Clock::now();
        app.prog.frmatari.Command1_Click();
        claimMs.push_back(bench::msSince(t0));
        if (app.prog.frmatari.Lblcard(1).caption().isEmpty()) {
            std::fprintf(stderr, "claim: serial %d not shown\n", serial);
            return 1;
        }
        if (i % 50 == 0)
            QApplication::processEvents();
    }
    const bench::Summary claim = bench::summarise(claimMs);
    bench::row("claim check in 当たり確認: one serial among 32,767 (and two older events)",
               bench::medianRange(claim, "%.3f", "ms"), "—", "—", "≤ 5 ms", bench::yesNo(claim.max <= 5));
    std::fprintf(stderr, "claim: %d rows in the winners list at the end\n", rows);
    return 0;
}
