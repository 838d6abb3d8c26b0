// The ledger and the winners: recording the sheets of a 999-sheet run (the whole print run with
// and without the ledger is bench-print's), reading back an event of 32,767 sheets and following
// it through whole games, the claim check of one serial, and opening the file.

#include "core/numbering.h"
#include "core/lines.h"
#include "core/winners.h"
#include "report.h"
#include "storage/database.h"
#include "storage/ledger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using bench::Clock;

constexpr int kRunSheets = 999;
constexpr int kSessionSheets = 32767;
const QDateTime kStart = QDateTime::fromMSecsSinceEpoch(1'766'200'000'000);

// Sheets as the print run makes them: numbered by the card rule, the centre "F".
std::vector<bingo::PrintedSheet> printedSheets(std::int64_t first, int count, bingo::RandomSource& random)
{
    std::vector<bingo::PrintedSheet> sheets;
    bingo::CardRecord card{};
    for (int i = 0; i < count; ++i) {
        bingo::numberCard(card, random, [](int, bingo::Integer) {});
        bingo::PrintedSheet s{first + i, card, 0};
        s.setFree(13);
        sheets.push_back(s);
    }
    return sheets;
}

bingo::PrintRunRecord runOf(std::vector<bingo::PrintedSheet> sheets)
{
    bingo::PrintRunRecord run;
    run.started = kStart;
    run.finished = kStart.addSecs(1);
    run.pdfFile = QStringLiteral("/tmp/cards.pdf");
    run.sheets = std::move(sheets);
    return run;
}

std::vector<bingo::Integer> shuffledDraws(bingo::RandomSource& random)
{
    std::vector<bingo::Integer> all;
    for (int x = 1; x <= 75; ++x)
        all.push_back(bingo::Integer(x));
    for (std::size_t i = all.size(); i > 1; --i)
        std::swap(all[i - 1], all[std::size_t(bingo::pickInt(random.next(), int(i), 0))]);
    all.resize(74);
    return all;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    const bool quick = bench::quick();
    const int rounds = quick ? 2 : 5;
    bingo::Mt64Random random(2024);

    // Recording one run of 999 sheets, each round into an event of its own in one file.
    std::vector<double> recordMs;
    {
        QTemporaryDir folder;
        bingo::Database db(folder.path());
        if (!db.available()) {
            std::fprintf(stderr, "storage: %s\n", qPrintable(db.status().reason));
            return 1;
        }
        for (int round = 0; round < rounds * 4; ++round) {
            bingo::Ledger ledger(db, kStart.addSecs(round));
            ledger.startEvent(kStart.addSecs(round));
            const bingo::PrintRunRecord run = runOf(printedSheets(1, kRunSheets, random));
            const Clock::time_point t0 = Clock::now();
            const bingo::StorageStatus recorded = ledger.record(run).status;
            recordMs.push_back(bench::msSince(t0) / kRunSheets);
            if (!recorded.ok()) {
                std::fprintf(stderr, "storage: %s\n", qPrintable(recorded.reason));
                return 1;
            }
        }
    }
    const bench::Summary record = bench::summarise(recordMs);
    bench::row("ledger: record a 999-sheet run, time a sheet", bench::medianRange(record, "%.4f", "ms"), "—", "—",
               "≤ 0.08 ms a sheet", bench::yesNo(record.median <= 0.08));

    // A file holding an event of 32,767 sheets, the current one, and two older events of 999.
    QTemporaryDir folder;
    std::int64_t event = 0;
    {
        bingo::Database db(folder.path());
        for (int older = 0; older < 2; ++older) {
            bingo::Ledger ledger(db, kStart.addDays(-2 + older));
            ledger.startEvent(kStart.addDays(-2 + older));
            ledger.record(runOf(printedSheets(1, kRunSheets, random)));
        }
        bingo::Ledger ledger(db, kStart);
        ledger.startEvent(kStart);
        for (std::int64_t first = 1; first <= kSessionSheets; first += kRunSheets)
            ledger.record(runOf(printedSheets(first, int(std::min<std::int64_t>(kRunSheets, kSessionSheets - first + 1)),
                                              random)));
        const auto events = ledger.events();
        if (!events.ok() || events.value.empty() || events.value[0].sheetCount != kSessionSheets) {
            std::fprintf(stderr, "storage: the event of %d sheets was not recorded\n", kSessionSheets);
            return 1;
        }
        event = events.value[0].id;
    }

    std::vector<double> openMs;
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point t0 = Clock::now();
        bingo::Database db(folder.path());
        openMs.push_back(bench::msSince(t0));
    }
    bench::row("database: open and check a file of " + std::to_string(kSessionSheets + 2 * kRunSheets) + " sheets",
               bench::medianRange(bench::summarise(openMs), "%.1f", "ms"), "—", "—", "report only", "—");

    bingo::Database db(folder.path());
    bingo::Ledger ledger(db, kStart.addDays(1));

    // Reading the event's sheets and indexing them, as the winners list does when it opens.
    std::vector<double> loadMs;
    std::vector<bingo::PrintedSheet> sheets;
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point t0 = Clock::now();
        auto read = ledger.eventSheets(event);
        const bingo::WinnersTracker tracker(read.value);
        loadMs.push_back(bench::msSince(t0));
        sheets = std::move(read.value);
    }
    bench::row("winners: read an event of 32,767 sheets and index it",
               bench::medianRange(bench::summarise(loadMs), "%.1f", "ms"), "—", "—", "report only", "—");

    // Whole games of 74 draws: each draw's winners and counts, then a game taken up again.
    bingo::WinnersTracker tracker(sheets);
    std::vector<double> drawMs;
    std::vector<double> rebuildMs;
    std::int64_t seen = 0;
    const int games = quick ? 3 : 10;
    for (int game = 0; game < games; ++game) {
        const std::vector<bingo::Integer> draws = shuffledDraws(random);
        tracker.newGame();
        for (bingo::Integer x : draws) {
            const Clock::time_point t0 = Clock::now();
            tracker.draw(x);
            for (const bingo::Winner& w : tracker.winners())
                seen += w.serial;
            seen += tracker.bingoCount() + tracker.reachCount();
            drawMs.push_back(bench::msSince(t0));
        }
        const Clock::time_point t0 = Clock::now();
        tracker.rebuild(draws);
        rebuildMs.push_back(bench::msSince(t0));
    }
    const bench::Summary draw = bench::summarise(drawMs);
    bench::row("winners after a draw, 32,767 sheets (" + std::to_string(drawMs.size()) + " draws)",
               bench::medianRange(draw, "%.3f", "ms"), "—", "—", "median ≤ 20 ms",
               bench::yesNo(draw.median <= 20));
    bench::row("winners: a game of 74 draws taken up again, 32,767 sheets",
               bench::medianRange(bench::summarise(rebuildMs), "%.1f", "ms"), "—", "—", "report only", "—");

    // The pattern changed after 40 draws of a game: every sheet judged again.
    std::vector<double> patternMs;
    {
        const std::vector<bingo::Integer> game = shuffledDraws(random);
        tracker.rebuild(std::span(game).first(40));
        for (int round = 0; round < rounds; ++round)
            for (int kind = 0; kind < bingo::patternKindCount; ++kind) {
                // The operator's own: an H.
                const bingo::Pattern pattern =
                    bingo::PatternKind(kind) == bingo::PatternKind::Custom
                        ? bingo::Pattern::customCells(bingo::lineCells(bingo::columnLine(0)) |
                                                      bingo::lineCells(bingo::columnLine(4)) |
                                                      bingo::lineCells(bingo::rowLine(2)))
                        : bingo::Pattern::of(bingo::PatternKind(kind));
                const Clock::time_point t0 = Clock::now();
                tracker.setPattern(pattern);
                patternMs.push_back(bench::msSince(t0));
                seen += tracker.bingoCount() + tracker.reachCount();
            }
    }
    bench::row("winners: the pattern changed after 40 draws, every sheet of 32,767 judged again",
               bench::medianRange(bench::summarise(patternMs), "%.1f", "ms"), "—", "—", "report only", "—");

    // The claim check: one serial looked up in every event, judged against 40 draws.
    const std::vector<bingo::Integer> draws = shuffledDraws(random);
    const std::span<const bingo::Integer> called = std::span(draws).first(40);
    std::vector<double> claimMs;
    for (int i = 0; i < (quick ? 300 : 2000); ++i) {
        const std::int64_t serial = bingo::pickInt(random.next(), kSessionSheets, 1);
        const Clock::time_point t0 = Clock::now();
        const auto found = ledger.findSerial(serial);
        for (const bingo::SerialMatch& m : found.value)
            seen += bingo::judgeSheet(m.sheet, called).reachCount();
        claimMs.push_back(bench::msSince(t0));
        if (found.value.empty()) {
            std::fprintf(stderr, "storage: serial %lld not found\n", static_cast<long long>(serial));
            return 1;
        }
    }
    const bench::Summary claim = bench::summarise(claimMs);
    bench::row("claim check: one serial among 32,767 (and two older events)", bench::medianRange(claim, "%.3f", "ms"),
               "—", "—", "≤ 5 ms", bench::yesNo(claim.max <= 5));
    std::fprintf(stderr, "storage: checksum %lld\n", static_cast<long long>(seen));
    return 0;
}
