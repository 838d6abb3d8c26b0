// The draw and a whole game, in process on the manual clock, with every card generated and
// every window loaded: the final draw's tick (the ninth of a roulette, which draws, stores
// and shows the number on every window and card) timed alone with a steady clock, and one
// game of 74 draws timed from its first request to its last number.

#include "app/program.h"
#include "drive.h"
#include "harness.h"
#include "report.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

using bench::Clock;

// Every card generated and every window loaded, the cards and displays on screen.
void prepare(bingo::test::App& app)
{
    bingo::Program& p = app.prog;
    for (auto* box : p.frmsyo.ctl().Check)
        box->setChecked(true);
    p.Frmbingo.mnuryou_Click();
    p.Frmbingo.Command3_Click();
    p.Frmbingo.mnubig_Click();
    p.Frmbingo.mnuprev_Click();
    p.frmowari.Load();
    p.frminsatu.Load();
    QApplication::processEvents();
}

// The ticks of one roulette but the last.
void runUpToFinalTick(bingo::test::App& app)
{
    app.prog.Frmbingo.Command1_Click();
    for (int i = 0; i < 8; ++i)
        app.svc.clock.advance(app.svc.clock.untilNext());
}

} // namespace

int main(int argc, char* argv[])
{
    bench::ProgramApplication qapp(argc, argv);

    const int games = bench::quick() ? 2 : 6;

    std::vector<double> drawUs;
    {
        bingo::test::App app(7);
        for (int g = 0; g < games; ++g) {
            app.prog.Frmbingo.mnusaisyo_Click();
            prepare(app);
            for (int d = 0; d < 74; ++d) {
                runUpToFinalTick(app);
                const auto before = app.prog.m.kaisuu;
                const Clock::time_point t0 = Clock::now();
                app.svc.clock.advance(app.svc.clock.untilNext());
                const Clock::time_point t1 = Clock::now();
                if (app.prog.m.kaisuu != before + 1) {
                    std::fprintf(stderr, "draw: the ninth tick drew no number\n");
                    return 1;
                }
                drawUs.push_back(bench::us(t1 - t0));
                // What the draw asked to be repainted is painted before the next one.
                QApplication::processEvents();
            }
        }
    }
    const bench::Summary ds = bench::summarise(drawUs);
    std::fprintf(stderr, "draw: %zu final ticks\n", drawUs.size());
    bench::row("draw (final tick, " + std::to_string(drawUs.size()) + " draws)", bench::medianRange(ds, "%.1f", "µs"),
               "—", "—", "median ≤ 100 µs", bench::yesNo(ds.median <= 100));

    std::vector<double> gameMs;
    for (int g = 0; g < games; ++g) {
        bingo::test::App app(100 + std::uint64_t(g));
        prepare(app);
        const Clock::time_point t0 = Clock::now();
        for (int d = 0; d < 74; ++d) {
            app.prog.Frmbingo.Command1_Click();
            app.svc.clock.advance(6000);
        }
        const Clock::time_point t1 = Clock::now();
        if (app.prog.m.kaisuu != 74) {
            std::fprintf(stderr, "game: %d draws instead of 74\n", int(app.prog.m.kaisuu));
            return 1;
        }
        gameMs.push_back(bench::ms(t1 - t0));
        std::fprintf(stderr, "game: %.2f ms\n", gameMs.back());
    }
    bench::row("game (74 draws, manual clock)", bench::medianRange(bench::summarise(gameMs), "%.2f", "ms"), "—", "—",
               "report only", "—");
    return 0;
}
