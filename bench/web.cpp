// The players' page under a hall's load: the real program with its real timer and its page on
// at the loopback address, 300 phones (BINGO_BENCH_PHONES) following it from a process of
// their own, and a number of draws (BINGO_BENCH_DRAWS, 20 unless told) as the operator's
// button asks for them. Measured: how long a draw takes to reach the last of the phones, the
// roulette's cadence meanwhile, what the phones cost the program in memory, and how often the
// page's thread and the program's own wake up while nothing happens. With --attack the phones'
// process also sends wrong tokens, oversized headers and paths out of the page in loops, and
// keeps 100 connections that send a byte a second.

#include "app/program.h"
#include "core/game_events.h"
#include "harness.h"
#include "platform/qt_phone_page.h"
#include "report.h"
#include "watched_timer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The page on the loopback address; every phone of the benchmark comes from it.
class PhoneBenchServices : public bench::WatchedServices {
public:
    PhoneBenchServices() : page_(place()) {}
    bingo::PhonePage& phonePage() override { return page_; }

private:
    static bingo::PhoneServerSetup place()
    {
        bingo::PhoneServerSetup setup;
        setup.loopback = true;
        setup.limits.perAddress = 2000;
        return setup;
    }
    bingo::QtPhonePage page_;
};

using bench::Clock;

// Events handled until the condition holds or the time is up; whether it holds.
bool waitFor(const std::function<bool()>& condition, double ms)
{
    const Clock::time_point t0 = Clock::now();
    while (!condition() && bench::msSince(t0) < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void waitMs(double ms)
{
    waitFor([] { return false; }, ms);
}

// This process's resident memory in kB.
long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}

// A thread of this process: one the program named, or with no name the main thread, whose id
// is the process's (threads that libraries start unnamed share the main thread's name).
struct Thread {
    QByteArray name;

    bool is(const QString& tid) const
    {
        if (name.isEmpty())
            return tid == QString::number(::getpid());
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
        return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name;
    }
};

// The times a thread of this process was switched to since it started.
long switches(const Thread& thread)
{
    long total = 0;
    for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!thread.is(tid))
            continue;
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(tid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return total;
}

// The wake-ups of a thread over a while in which the program does nothing but wait.
long wakeUps(const Thread& thread, int ms)
{
    const long before = switches(thread);
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    idle.exec();
    return switches(thread) - before;
}

} // namespace

int main(int argc, char* argv[])
{
    // Records and settings of its own: no game of another program on the machine is in the way,
    // and nothing of the user's is changed.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    bench::ProgramApplication app(argc, argv);
    const bool attack = argc > 1 && std::string(argv[1]) == "--attack";
    const int draws = std::clamp(bench::envInt("BINGO_BENCH_DRAWS", bench::quick() ? 3 : 20), 1, 74);
    const int phones = std::max(1, bench::envInt("BINGO_BENCH_PHONES", 300));
    const Thread mainThread;
    const Thread pageThread{"phones"};

    PhoneBenchServices svc;
    bingo::Program prog(svc);
    std::vector<double> tickDev, drawDev;
    long long requestedAt = 0;
    std::vector<long long> ideal;
    std::size_t tick = 0;
    int done = 0;
    // When the tick that drew each count of the game began.
    std::map<int, long long> drawnAt;
    bool drawing = false;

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
        if (!drawing)
            return;
        if (tick < ideal.size())
            tickDev.push_back(double(begun - ideal[tick]) / 1e6);
        ++tick;
        if (prog.Frmbingo.Timer1.enabled())
            return;
        drawnAt[prog.m.kaisuu] = begun;
        std::fprintf(stderr, "bench-web: draw %d of %d\n", done + 1, draws);
        const long long expected = requestedAt + (done == 0 ? 5140 : 4680) * 1'000'000LL;
        drawDev.push_back(double(ended - expected) / 1e6);
        if (++done == draws)
            QTimer::singleShot(1000, &app, [] { QCoreApplication::exit(0); });
        else
            QTimer::singleShot(300, Qt::PreciseTimer, &app, request);
    };

    prog.start();
    waitMs(1000);
    const long offKb = residentKb();
    const long offMain = wakeUps(mainThread, 5000);

    prog.Frmbingo.mnuweb_Click();
    QWidget* web = prog.frmweb.window();
    web->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    prog.frmweb.Check1_Click();
    auto* urlLabel = web->findChild<bingo::Label*>(QStringLiteral("lblurl"));
    waitFor([&] { return urlLabel->caption().startsWith(QLatin1String("http://")); }, 10000);
    const QUrl url(urlLabel->caption());
    if (url.port() <= 0) {
        std::fprintf(stderr, "bench-web: the page did not come on\n");
        return 1;
    }
    prog.frmweb.Unload();
    waitMs(1000);
    const long onKb = residentKb();
    std::fprintf(stderr, "bench-web: the page is on at %s\n", qPrintable(url.toString()));
    const long onMain = wakeUps(mainThread, 5000);
    const long onPage = wakeUps(pageThread, 10000);

    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(url.port());
    QStringList args{QStringLiteral("ws://%1%2live").arg(host, url.path()), QStringLiteral("http://") + host,
                     QString::number(phones)};
    if (attack)
        args << QStringLiteral("--attack") << QString::number(url.port()) << host;
    // The phones and the attackers are other machines in a hall: here they share this one, and
    // take its time after the program.
    client.setChildProcessModifier([] { [[maybe_unused]] const int n = ::nice(10); });
    client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/phones-client"), args);
    std::map<int, long long> lastArrival;
    bool ready = false;
    QObject::connect(&client, &QProcess::readyReadStandardOutput, &app, [&] {
        while (client.canReadLine()) {
            const QList<QByteArray> words = client.readLine().trimmed().split(' ');
            if (words.value(0) == "ready")
                ready = true;
            else if (words.value(0) == "got" && words.size() == 4)
                lastArrival[words[1].toInt()] = words[3].toLongLong();
        }
    });
    if (!waitFor([&] { return ready; }, 30000)) {
        std::fprintf(stderr, "bench-web: the phones did not connect\n");
        return 1;
    }
    std::fprintf(stderr, "bench-web: %d phones connected\n", phones);
    waitMs(2000);
    const long phonesKb = residentKb();
    const long idleMain = attack ? 0 : wakeUps(mainThread, 5000);
    const long idlePage = attack ? 0 : wakeUps(pageThread, 10000);

    drawing = true;
    QTimer::singleShot(300, Qt::PreciseTimer, &app, request);
    app.exec();
    client.closeWriteChannel();
    client.waitForFinished(10000);

    std::vector<double> latency;
    for (const auto& [count, at] : drawnAt) {
        const auto arrived = lastArrival.find(count);
        if (arrived != lastArrival.end())
            latency.push_back(double(arrived->second - at) / 1e6);
    }
    const std::string load = std::to_string(phones) + " phones" + (attack ? " and attacks" : "");
    const bench::Summary l = bench::summarise(latency);
    const bool allArrived = int(latency.size()) == draws;
    bench::row("page: a draw reaching the last of " + load + " (" + std::to_string(latency.size()) + " of "
                   + std::to_string(draws) + " draws)",
               bench::format("%.1f ms", l.median) + bench::format(", worst %.1f ms", l.max), "—", "—",
               "median and worst ≤ 200 ms", bench::yesNo(allArrived && l.median <= 200 && l.max <= 200));
    auto cadence = [&](const std::string& name, const std::vector<double>& dev) {
        std::vector<double> size;
        for (double d : dev)
            size.push_back(std::fabs(d));
        const bench::Summary a = bench::summarise(size), s = bench::summarise(dev);
        bench::row(name + " (" + std::to_string(dev.size()) + ", " + load + ")",
                   bench::format("%.2f ms", a.median) + bench::format(", worst %.2f ms", a.max)
                       + bench::format(" (%+.2f", s.min) + bench::format("…%+.2f)", s.max),
                   "0 ms", "—", "median ≤ 1 ms, worst ≤ 3 ms", bench::yesNo(a.median <= 1.0 && a.max <= 3.0));
    };
    cadence("roulette ticks", tickDev);
    cadence("roulette draws", drawDev);
    if (attack)
        return 0;
    const double perPhones = double(phonesKb - onKb) / 1024.0;
    bench::row("page: memory of " + std::to_string(phones) + " phones connected",
               bench::format("%+.1f MB", perPhones) + bench::format(" (%.1f MB", double(onKb) / 1024.0)
                   + bench::format(" → %.1f MB)", double(phonesKb) / 1024.0),
               "—", "—", "≤ 20 MB", bench::yesNo(perPhones <= 20));
    bench::row("page: memory of the page turned on, no phones (its module loaded)",
               bench::format("%+.1f MB", double(onKb - offKb) / 1024.0), "—", "—", "—", "—");
    bench::row("page: wake-ups of the page's thread in 10 s, on, no phones", std::to_string(onPage), "—", "—", "0",
               bench::yesNo(onPage == 0));
    bench::row("page: wake-ups of the page's thread in 10 s, " + std::to_string(phones) + " idle phones",
               std::to_string(idlePage), "—", "—", "≤ 1 (a ping every 30 s)", bench::yesNo(idlePage <= 1));
    bench::row("page: wake-ups of the program's thread in 5 s: off, on, " + std::to_string(phones) + " idle phones",
               std::to_string(offMain) + ", " + std::to_string(onMain) + ", " + std::to_string(idleMain), "—", "—",
               "on and with phones no more than off", bench::yesNo(onMain <= offMain && idleMain <= offMain));
    return 0;
}
