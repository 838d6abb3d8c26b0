// The game journal, in process with the program's windows and a database in a folder of its
// own: the write that follows each draw on the event loop (the state of every card window
// read and what changed written, in one transaction), timed from the end of the draw's tick
// to the end of that write, against the shortest wait before the next roulette tick; and the
// look at the journal that start-up makes right after the main window's first paint: the
// file opened and checked, the lock taken, an unfinished game of 74 calls read.

#include "app/program.h"
#include "drive.h"
#include "harness.h"
#include "report.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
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
    bench::ProgramApplication qapp(argc, argv);

    const int games = bench::quick() ? 2 : 6;
    QTemporaryDir folder;
    auto inFolder = [&](bingo::test::TestServices& svc) { svc.dataFolderInUse = folder.path(); };

    std::vector<double> writeMs;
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
        if (!app.svc.notices.empty()) {
            std::fprintf(stderr, "journal: %s\n", qPrintable(app.svc.notices.front().second));
            return 1;
        }
    }
    const bench::Summary writes = bench::summarise(writeMs);
    bench::row("journal: write after a draw, every card shown (" + std::to_string(writeMs.size()) + " draws)",
               bench::medianRange(writes, "%.2f", "ms"), "140 ms", bench::format("%.3f×", writes.max / 140),
               "longest ≤ 14 ms (a tenth of the shortest wait for the next tick)", bench::yesNo(writes.max <= 14));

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
