// The game journal, in process with the program's windows and a database in a folder of its
// own: the write that follows each draw on the event loop (the state of every card window
// read and what changed written, in one transaction), timed from the end of the draw's tick
// to the end of that write, against the shortest wait before the next roulette tick, and then
// until the database's own thread has it on the disk; the same write while another process
// holds the file (it fails at once and is tried again later), and the write of the whole game
// once the file is free again; and
// the look at the journal that start-up makes right after the main window's first paint: the
// file opened and checked, the lock taken, an unfinished game of 74 calls read.

#include "app/program.h"
#include "drive.h"
#include "harness.h"
#include "holder.h"
#include "report.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using bench::Clock;

// Every card generated and shown, so that every draw has cards to read and write.
void prepare(bingo::test::App& app)
{
    bingo::Program& p = app.prog;
    for (auto* box : p.frmsyo.ctl().Check)
        box->setChecked(true);
    p.Frmbingo.mnuryou_Click();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> held = bench::holdIfAsked(argc, argv))
        return *held;
    bench::ProgramApplication qapp(argc, argv);

    const int games = bench::quick() ? 2 : 6;
    QTemporaryDir folder;
    auto inFolder = [&](bingo::test::TestServices& svc) { svc.dataFolderInUse = folder.path(); };

    std::vector<double> writeMs;
    std::vector<double> diskMs;
    {
        bingo::test::App app(7, inFolder);
        for (int g = 0; g < games; ++g) {
            app.prog.Frmbingo.mnusaisyo_Click();
            prepare(app);
            for (int d = 0; d < 74; ++d) {
                app.draw();
                const Clock::time_point t0 = Clock::now();
                QApplication::processEvents();
                writeMs.push_back(bench::msSince(t0));
            }
        }
        // A game more, each write followed until it is on the disk, as the draws of a real
        // game are seconds apart.
        app.prog.Frmbingo.mnusaisyo_Click();
        prepare(app);
        for (int d = 0; d < 74; ++d) {
            app.draw();
            QApplication::processEvents();
            const Clock::time_point t0 = Clock::now();
            if (!app.prog.storage.database().waitUntilOnDisk(10000)) {
                std::fprintf(stderr, "journal: a write was not on the disk within 10 s\n");
                return 1;
            }
            diskMs.push_back(bench::msSince(t0));
        }
        if (!app.svc.notices.empty()) {
            std::fprintf(stderr, "journal: %s\n", qPrintable(app.svc.notices.front().second));
            return 1;
        }
    }
    const bench::Summary writes = bench::summarise(writeMs);
    bench::row("journal: write after a draw, every card shown (" + std::to_string(writeMs.size()) + " draws)",
               bench::medianRange(writes, "%.2f", "ms"), "140 ms", bench::format("%.3f×", writes.max / 140),
               "longest ≤ 14 ms (a tenth of the shortest wait for the next tick)", bench::yesNo(writes.max <= 14));
    bench::row("journal: that write on the disk, written through on a thread of its own (" +
                   std::to_string(diskMs.size()) + " draws)",
               bench::medianRange(bench::summarise(diskMs), "%.2f", "ms"), "—", "—", "report only", "—");

    // Another process holds the file for most of each game, then lets go before its last draw.
    std::vector<double> heldMs;
    std::vector<double> wholeMs;
    {
        QTemporaryDir heldFolder;
        bingo::test::App app(7, [&](bingo::test::TestServices& svc) { svc.dataFolderInUse = heldFolder.path(); });
        const QString file = QDir(heldFolder.path()).filePath(bingo::Database::fileName());
        for (int g = 0; g < games; ++g) {
            app.prog.Frmbingo.mnusaisyo_Click();
            prepare(app);
            auto holder = std::make_unique<bench::DatabaseHolder>(file);
            if (!holder->held()) {
                std::fprintf(stderr, "journal: the other process could not hold the file\n");
                return 1;
            }
            for (int d = 0; d < 73; ++d) {
                app.draw();
                const Clock::time_point t0 = Clock::now();
                QApplication::processEvents();
                heldMs.push_back(bench::msSince(t0));
            }
            holder.reset();
            app.draw();
            const Clock::time_point t0 = Clock::now();
            QApplication::processEvents();
            wholeMs.push_back(bench::msSince(t0));
        }
        // Each game: saving stopped, and came back.
        if (app.svc.notices.size() != std::size_t(2 * games)) {
            std::fprintf(stderr, "journal: %zu notices while the file was held, not %d\n", app.svc.notices.size(),
                         2 * games);
            return 1;
        }
    }
    const bench::Summary held = bench::summarise(heldMs);
    bench::row("journal: write after a draw while another process holds the file (" + std::to_string(heldMs.size()) +
                   " draws)",
               bench::medianRange(held, "%.2f", "ms"), "140 ms", bench::format("%.3f×", held.max / 140),
               "longest ≤ 14 ms", bench::yesNo(held.max <= 14));
    const bench::Summary whole = bench::summarise(wholeMs);
    bench::row("journal: the whole game of 74 calls written once the file is free again",
               bench::medianRange(whole, "%.2f", "ms"), "140 ms", bench::format("%.3f×", whole.max / 140),
               "longest ≤ 14 ms", bench::yesNo(whole.max <= 14));

    // The last game left open with its 74 calls, as a program that was killed leaves it.
    std::vector<double> startMs;
    for (int round = 0; round < games; ++round) {
        const Clock::time_point t0 = Clock::now();
        bingo::Storage storage(folder.path(), QDateTime::currentDateTime());
        const auto found = storage.journal().unfinished();
        startMs.push_back(bench::msSince(t0));
        if (!found.ok() || !found.value || found.value->game.state.calls.size() != 74) {
            std::fprintf(stderr, "journal: no unfinished game of 74 calls found\n");
            return 1;
        }
    }
    bench::row("journal: look at start (open, lock, read a game of 74 calls), after the first paint",
               bench::medianRange(bench::summarise(startMs), "%.2f", "ms"), "—", "—", "report only", "—");
    return 0;
}
