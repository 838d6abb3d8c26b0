// Start-up and memory: starts the real program and the floor program in turns, each a fresh
// process, and takes the time from just before the process is spawned to the first paint of
// its window, and the peak resident memory at that moment. Offscreen always; on an X display
// too when the run names one in BINGO_BENCH_X_DISPLAY.

#include "report.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double ms;
    double mib;
};

std::string besideMe(const char* name)
{
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    std::string self(buf.data(), n > 0 ? std::size_t(n) : 0);
    return self.substr(0, self.rfind('/') + 1) + name;
}

// The environment of this process with the platform's variables replaced.
std::vector<std::string> environmentFor(const std::string& platform, const std::string& display)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=" + platform);
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    return env;
}

std::optional<Sample> runOnce(const std::string& exe, const std::vector<std::string>& env, const char* arg = nullptr)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The offscreen platform warns about every window it cannot decorate; not part of the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(arg), nullptr};

    pid_t pid = 0;
    const long long started = bench::monotonicNs();
    const int err = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (err != 0) {
        close(out[0]);
        std::fprintf(stderr, "startup: cannot start %s: %s\n", exe.c_str(), std::strerror(err));
        return std::nullopt;
    }

    std::string text;
    char buf[256];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 30'000) <= 0) {
            std::fprintf(stderr, "startup: %s showed nothing within 30 s\n", exe.c_str());
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buf, std::size_t(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long paintedAt = 0;
    long hwmKb = 0;
    if (std::sscanf(text.c_str(), "paint %lld hwm %ld", &paintedAt, &hwmKb) != 2) {
        std::fprintf(stderr, "startup: %s reported no paint (run it by hand to see why)\n", exe.c_str());
        return std::nullopt;
    }
    return Sample{double(paintedAt - started) / 1e6, double(hwmKb) / 1024.0};
}

void measure(const std::string& label, const std::string& platform, const std::string& display, int runs)
{
    const std::string program = besideMe("startup-program");
    const std::string floor = besideMe("startup-floor");
    const std::vector<std::string> env = environmentFor(platform, display);

    // The first starts fill the page cache and the font cache; they are not counted.
    for (int i = 0; i < 2; ++i) {
        runOnce(floor, env);
        runOnce(floor, env, "text");
        runOnce(program, env);
    }
    std::vector<Sample> p, f, t;
    for (int i = 0; i < runs; ++i) {
        // Turning the order round each time spreads a drift of the machine's load over all three.
        std::optional<Sample> ps, fs, ts;
        if (i % 2) {
            fs = runOnce(floor, env);
            ts = runOnce(floor, env, "text");
            ps = runOnce(program, env);
        } else {
            ps = runOnce(program, env);
            ts = runOnce(floor, env, "text");
            fs = runOnce(floor, env);
        }
        if (!ps || !fs || !ts)
            continue;
        p.push_back(*ps);
        f.push_back(*fs);
        t.push_back(*ts);
        std::fprintf(stderr, "startup %s: program %.1f ms %.1f MiB, floor %.1f ms %.1f MiB, with text %.1f ms %.1f MiB\n",
                     label.c_str(), ps->ms, ps->mib, fs->ms, fs->mib, ts->ms, ts->mib);
    }
    if (p.empty()) {
        bench::row("start-up (" + label + ")", "failed", "", "", "≤ 1.15×", "no");
        return;
    }
    auto ms = [](const std::vector<Sample>& v) {
        std::vector<double> out;
        for (const Sample& s : v)
            out.push_back(s.ms);
        return bench::summarise(out);
    };
    auto mib = [](const std::vector<Sample>& v) {
        std::vector<double> out;
        for (const Sample& s : v)
            out.push_back(s.mib);
        return bench::summarise(out);
    };
    auto compare = [](const std::string& name, const bench::Summary& m, const bench::Summary& base, const char* unit,
                      const char* goalText, double goal) {
        const double ratio = m.median / base.median;
        bench::row(name, bench::medianRange(m, "%.1f", unit), bench::medianRange(base, "%.1f", unit),
                   bench::format("%.2f×", ratio), goal > 0 ? goalText : "report only",
                   goal > 0 ? bench::yesNo(ratio <= goal) : "—");
    };
    compare("start-up (" + label + ")", ms(p), ms(f), "ms", "≤ 1.15×", 1.15);
    compare("memory (" + label + ")", mib(p), mib(f), "MiB", "≤ 1.3×", 1.3);
    // The same program against a floor that draws one line of Japanese text: what is left
    // once every program's cost of setting up fonts and drawing text is counted in the floor.
    compare("start-up (" + label + ") vs a window with one Japanese label", ms(p), ms(t), "ms", "≤ 1.3×", 1.3);
    compare("memory (" + label + ") vs a window with one Japanese label", mib(p), mib(t), "MiB", "", 0);
}

} // namespace

int main()
{
    const int runs = bench::envInt("BINGO_BENCH_STARTUP_RUNS", bench::quick() ? 6 : 20);
    measure("offscreen", "offscreen", "", runs);
    if (const char* display = std::getenv("BINGO_BENCH_X_DISPLAY"); display && *display)
        measure("Xvfb", "xcb", display, runs);
    return 0;
}
