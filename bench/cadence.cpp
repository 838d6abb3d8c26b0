// Roulette cadence: the real program with its real precise timer runs a number of draws
// (BINGO_BENCH_DRAWS, 20 unless told), each requested as the operator's button does.
// Every tick is timed as it fires, through a wrapper around the program's own timer, and
// set against the schedule of the roulette: the first wait is the interval the timer holds
// (600 ms at the first draw after start, 140 ms after a roulette), then 900, 805, … 235 ms.
// With --venue the venue display is open at 3840 × 2160 all the while, repainting what every
// tick and draw changes on it. With --voice each call is read aloud after its chime, and the
// next roulette begins while the words are being read, as a quick host's would. With --locked
// another process holds the program's database all the while, so that every write of the
// journal fails and is tried again. The program's data folder is a temporary one of the
// benchmark's own.

#include "app/application.h"
#include "app/program.h"
#include "platform/look.h"
#include "app/qt_services.h"
#include "holder.h"
#include "report.h"
#include "storage/database.h"
#include "watched_timer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    if (const std::optional<int> held = bench::holdIfAsked(argc, argv))
        return *held;
    // The program's records go to a folder of the benchmark's own, never the user's.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    bingo::prepareEnvironment();
    QApplication app(argc, argv);
    bingo::setUpApplication(app);

    const int draws = std::clamp(bench::envInt("BINGO_BENCH_DRAWS", bench::quick() ? 3 : 20), 1, 74);
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool venue = mode == "--venue";
    const bool voice = mode == "--voice";
    const bool locked = mode == "--locked";
    bench::WatchedServices svc(voice);
    bingo::Program prog(svc);
    std::unique_ptr<bench::DatabaseHolder> holder;
    // The chime sounds 1.6 s; the words follow it.
    const int pause = voice ? 1800 : 300;

    std::vector<double> tickDev, drawDev;
    long long requestedAt = 0;
    std::vector<long long> ideal;
    std::size_t tick = 0;
    int done = 0;

    auto request = [&] {
        const std::vector<int> waits = bench::schedule(prog.Frmbingo.Timer1.interval());
        requestedAt = bench::monotonicNs();
        ideal.clear();
        long long due = requestedAt;
        for (int w : waits)
            ideal.push_back(due += w * 1'000'000LL);
        tick = 0;
        prog.Frmbingo.Command1_Click();
    };

    svc.onTick = [&](long long begun, long long ended) {
        if (tick < ideal.size())
            tickDev.push_back(double(begun - ideal[tick]) / 1e6);
        ++tick;
        if (prog.Frmbingo.Timer1.enabled())
            return;
        const long long expected = requestedAt + (done == 0 ? 5140 : 4680) * 1'000'000LL;
        drawDev.push_back(double(ended - expected) / 1e6);
        std::fprintf(stderr, "cadence: draw %d of %d, %zu ticks, drawn %+.3f ms from its schedule\n", done + 1, draws,
                     tick, drawDev.back());
        // Not quit(): it asks every window to close first, and a window of the program that
        // answers by unloading itself (the venue display) keeps the event loop running.
        if (++done == draws)
            QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
        else
            QTimer::singleShot(pause, Qt::PreciseTimer, &app, request);
    };

    prog.start();
    if (venue) {
        prog.Frmbingo.mnukaijou_Click();
        prog.frmkaijou.window()->resize(3840, 2160);
    }
    // The first request comes once the window is on screen, as an operator's would; the other
    // process takes the file once the program has opened it.
    QTimer::singleShot(500, Qt::PreciseTimer, &app, [&] {
        if (locked) {
            holder = std::make_unique<bench::DatabaseHolder>(QDir(svc.dataFolder()).filePath(bingo::Database::fileName()));
            if (!holder->held()) {
                std::fprintf(stderr, "cadence: the other process could not hold the database\n");
                QCoreApplication::exit(1);
                return;
            }
        }
        request();
    });
    if (app.exec() != 0)
        return 1;

    auto rowOf = [](const char* name, const std::vector<double>& dev) {
        std::vector<double> absDev;
        for (double d : dev)
            absDev.push_back(std::fabs(d));
        const bench::Summary a = bench::summarise(absDev), s = bench::summarise(dev);
        const bool met = a.median <= 1.0 && a.max <= 3.0;
        // The median and worst of the size of the deviation, then the range of its sign.
        bench::row(name,
                   bench::format("%.2f ms", a.median) + bench::format(", worst %.2f ms", a.max)
                       + bench::format(" (%+.2f", s.min) + bench::format("…%+.2f)", s.max),
                   "0 ms", "—", "median ≤ 1 ms, worst ≤ 3 ms", bench::yesNo(met));
    };
    const std::string open = venue    ? ", venue display open at 3840×2160"
                             : voice  ? ", each call read aloud"
                             : locked ? ", the database held by another process"
                                      : "";
    rowOf(("roulette ticks (" + std::to_string(tickDev.size()) + open + ")").c_str(), tickDev);
    rowOf(("roulette draws (" + std::to_string(drawDev.size()) + open + ")").c_str(), drawDev);
    return 0;
}
