// The chime at the drawn number, in three steps and as a whole:
//  1. the final draw: from the start of the roulette's ninth tick (which draws the number and
//     shows it on every window and card) to the moment the chime is asked for, in process on
//     the manual clock with every card and window loaded;
//  2. the request itself on the real sound output: how long QtSound::play() holds up the tick
//     that calls it (a third of the roulette cadence's worst 3 ms at most);
//  3. from the request to the chime's first samples at the audio output, where the run gives
//     an audio server with a null sink (BINGO_BENCH_PULSE_SERVER, started by bench/run): the
//     sink's monitor is recorded by parec, and the first loud block read marks the onset;
//  4. the whole way, from the start of the ninth tick to those first samples: the program's
//     draw on the manual clock, with every card and window loaded, asking the real sound
//     output. Its roll strokes are left out, as they would sound under the chime's onset.
// Without such a server the requests go to a server that is not there, so no sound comes out
// of a developer's speakers, and steps 3 and 4 are reported as not measured.
// Then the end of the real program after the operator quits, while an audio server that takes
// the connection and never answers holds up its sound thread. And on the null sink, the words
// of a call after its chime: from the chime's end (its first samples and the file's length) to
// the first samples of the words.

#include "app/program.h"
#include "harness.h"
#include "platform/datadir.h"
#include "platform/qt_sound.h"
#include "report.h"
#include "test_services.h"
#include "wav.h"
#include "windows/main/game_voice.h"

#include <QApplication>
#include <QDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double usSince(long long ns)
{
    return double(bench::monotonicNs() - ns) / 1000;
}

// The tests' services, whose sound output notes when the chime is asked for.
class TimedServices : public bingo::test::TestServices {
public:
    class Output : public bingo::SoundOutput {
    public:
        void prepare() override {}
        void play(bingo::Sound s) override
        {
            if (s == bingo::Sound::Chime)
                chimeAt = bench::monotonicNs();
        }
        void stop(bingo::Sound) override {}
        void prepareVoice() override {}
        void say(const QString&) override {}
        void hush() override {}
        long long chimeAt = 0;
    };
    bingo::SoundOutput& sound() override { return output; }
    Output output;
};

// The tests' services on the real sound output, all but the roll's strokes.
class HeardServices : public bingo::test::TestServices {
public:
    class Output : public bingo::SoundOutput {
    public:
        explicit Output(bingo::SoundOutput& real) : real_(real) {}
        void prepare() override {}
        void play(bingo::Sound s) override
        {
            if (s != bingo::Sound::Roll)
                real_.play(s);
        }
        void stop(bingo::Sound s) override { real_.stop(s); }
        void prepareVoice() override { real_.prepareVoice(); }
        void say(const QString& words) override { real_.say(words); }
        void hush() override { real_.hush(); }

    private:
        bingo::SoundOutput& real_;
    };
    explicit HeardServices(bingo::SoundOutput& real) : output(real) {}
    bingo::SoundOutput& sound() override { return output; }
    Output output;
};

// Every card generated and every window loaded, the cards and displays on screen.
void prepare(bingo::Program& p)
{
    for (auto* box : p.frmsyo.ctl().Check)
        box->setChecked(true);
    p.Frmbingo.mnuryou_Click();
    p.Frmbingo.Command3_Click();
    p.Frmbingo.mnubig_Click();
    p.Frmbingo.mnuprev_Click();
    QApplication::processEvents();
}

std::vector<double> finalDrawToChime(int games)
{
    std::vector<double> us;
    TimedServices svc;
    bingo::Program p(svc);
    p.start();
    for (int g = 0; g < games; ++g) {
        p.Frmbingo.mnusaisyo_Click();
        prepare(p);
        for (int d = 0; d < 73; ++d) {
            p.Frmbingo.Command1_Click();
            for (int i = 0; i < 8; ++i)
                svc.clock.advance(svc.clock.untilNext());
            svc.output.chimeAt = 0;
            const long long begun = bench::monotonicNs();
            svc.clock.advance(svc.clock.untilNext());
            if (svc.output.chimeAt == 0) {
                std::fprintf(stderr, "sound: the final draw asked for no chime\n");
                return {};
            }
            us.push_back(double(svc.output.chimeAt - begun) / 1000);
            QApplication::processEvents();
        }
    }
    return us;
}

// parec on the null sink's monitor: 16-bit mono samples as they leave the sink.
class Monitor {
public:
    bool start()
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        char* argv[] = {const_cast<char*>("parec"), const_cast<char*>("--device=@DEFAULT_MONITOR@"),
                        const_cast<char*>("--raw"), const_cast<char*>("--format=s16le"),
                        const_cast<char*>("--rate=48000"), const_cast<char*>("--channels=1"),
                        const_cast<char*>("--latency-msec=1"), const_cast<char*>("--process-time-msec=1"), nullptr};
        const int err = posix_spawnp(&pid_, "parec", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (err != 0) {
            close(out[0]);
            return false;
        }
        fd_ = out[0];
        return true;
    }

    ~Monitor()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            close(fd_);
    }

    // Reads for the given time; true when a block louder than the threshold came in, and then
    // the moment it was read.
    std::optional<long long> loudWithin(int ms, int threshold)
    {
        const long long until = bench::monotonicNs() + ms * 1'000'000LL;
        std::vector<char> buf(4096);
        for (;;) {
            const long long left = until - bench::monotonicNs();
            if (left <= 0)
                return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, int(left / 1'000'000) + 1) <= 0)
                continue;
            const ssize_t n = read(fd_, buf.data(), buf.size());
            const long long at = bench::monotonicNs();
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::nullopt;
            carry_.append(buf.data(), std::size_t(n));
            const std::size_t whole = carry_.size() / 2 * 2;
            bool loud = false;
            for (std::size_t i = 0; i < whole; i += 2) {
                const int v = std::int16_t(std::uint8_t(carry_[i]) | (std::uint8_t(carry_[i + 1]) << 8));
                loud = loud || std::abs(v) > threshold;
            }
            carry_.erase(0, whole);
            if (loud)
                return at;
        }
    }

    // Reads and lets go of everything until the given moment.
    void drainUntil(long long ns)
    {
        while (bench::monotonicNs() < ns)
            loudWithin(int((ns - bench::monotonicNs()) / 1'000'000) + 1, 1 << 15);
    }

    // Waits until a whole window of the given length passes without a loud block; false when
    // that does not happen within the limit.
    bool quiet(int windowMs, int threshold, int limitMs)
    {
        const long long until = bench::monotonicNs() + limitMs * 1'000'000LL;
        while (bench::monotonicNs() < until)
            if (!loudWithin(windowMs, threshold))
                return true;
        return false;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string carry_;
};

// From the start of the ninth tick to the chime's first samples at the monitored sink, for
// the given number of draws; empty when one did not come through.
std::vector<double> finalDrawToSamples(bingo::QtSound& sound, Monitor& monitor, int draws)
{
    std::vector<double> ms;
    HeardServices svc(sound);
    bingo::Program p(svc);
    p.start();
    prepare(p);
    for (int d = 0; d < draws; ++d) {
        p.Frmbingo.Command1_Click();
        for (int i = 0; i < 8; ++i)
            svc.clock.advance(svc.clock.untilNext());
        sound.stop(bingo::Sound::Chime);
        if (!monitor.quiet(100, 100, 2000)) {
            std::fprintf(stderr, "sound: the monitor is not silent before a draw\n");
            return {};
        }
        const long long begun = bench::monotonicNs();
        svc.clock.advance(svc.clock.untilNext());
        const std::optional<long long> heard = monitor.loudWithin(1000, 2000);
        if (!heard) {
            std::fprintf(stderr, "sound: the chime of draw %d never reached the null sink\n", d + 1);
            return {};
        }
        ms.push_back(double(*heard - begun) / 1e6);
        std::fprintf(stderr, "sound: draw %d chimed at %.1f ms\n", d + 1, ms.back());
        QApplication::processEvents();
    }
    sound.stop(bingo::Sound::Chime);
    return ms;
}

// The real program started with an audio server that takes every connection and never answers
// (a socket that listens and never accepts), quit once its sound thread has called the server:
// milliseconds from the quit to the program's end, each run; empty when a run went wrong.
std::vector<double> quitWithSilentServer(int runs)
{
    char folder[] = "/tmp/bingo-bench-quit-XXXXXX";
    if (!mkdtemp(folder))
        return {};
    const std::string dir = folder;
    const std::string socketPath = dir + "/native";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0 || bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(server, 64) != 0) {
        std::fprintf(stderr, "sound: no silent server at %s\n", socketPath.c_str());
        return {};
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "PULSE_SERVER=", 13) != 0 && std::strncmp(*e, "HOME=", 5) != 0
            && std::strncmp(*e, "XDG_", 4) != 0)
            env.emplace_back(*e);
    env.push_back("PULSE_SERVER=unix:" + socketPath);
    for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR="})
        env.push_back(name + dir);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>(BINGO_BENCH_PROGRAM), nullptr};
        pid_t pid = -1;
        const int err = posix_spawn(&pid, BINGO_BENCH_PROGRAM, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (err != 0) {
            std::fprintf(stderr, "sound: cannot start %s\n", BINGO_BENCH_PROGRAM);
            break;
        }
        // The sound thread calls the server once the window is up; a moment later it waits for
        // an answer inside Qt Multimedia.
        pollfd p{server, POLLIN, 0};
        const bool called = poll(&p, 1, 30000) == 1;
        if (called) {
            const int caller = accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long long quit = bench::monotonicNs();
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            if (caller >= 0)
                close(caller);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "sound: the program did not end well after the quit\n");
                break;
            }
            ms.push_back(double(bench::monotonicNs() - quit) / 1e6);
            std::fprintf(stderr, "sound: ended %.1f ms after the quit\n", ms.back());
        } else {
            std::fprintf(stderr, "sound: the program never called the sound server\n");
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
    }
    close(server);
    unlink(socketPath.c_str());
    QDir(QString::fromStdString(dir)).removeRecursively();
    return static_cast<int>(ms.size()) == runs ? ms : std::vector<double>{};
}

// From the chime's end to the first samples of the words that follow it, for calls of every
// column; empty when a sound did not come through.
std::vector<double> chimeEndToWords(bingo::QtSound& sound, Monitor& monitor, int calls, double chimeMs)
{
    std::vector<double> ms;
    for (int i = 0; i < calls; ++i) {
        sound.stop(bingo::Sound::Chime);
        sound.hush();
        if (!monitor.quiet(100, 100, 4000)) {
            std::fprintf(stderr, "voice: the monitor is not silent before a call\n");
            return {};
        }
        const int number = 1 + (i * 16) % 75;
        sound.play(bingo::Sound::Chime);
        sound.say(bingo::callWords(number));
        const std::optional<long long> chimed = monitor.loudWithin(1000, 2000);
        if (!chimed) {
            std::fprintf(stderr, "voice: the chime of call %d never reached the null sink\n", i + 1);
            return {};
        }
        // The chime's last samples are far below the threshold: what is loud after its end is
        // the words.
        const long long chimeEnd = *chimed + (long long)(chimeMs * 1e6);
        monitor.drainUntil(chimeEnd);
        const std::optional<long long> said = monitor.loudWithin(2000, 2000);
        if (!said) {
            std::fprintf(stderr, "voice: the words of call %d never reached the null sink\n", i + 1);
            return {};
        }
        ms.push_back(double(*said - chimeEnd) / 1e6);
        std::fprintf(stderr, "voice: %s %.1f ms after the chime\n", qPrintable(bingo::callWords(number)), ms.back());
    }
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    const char* server = std::getenv("BINGO_BENCH_PULSE_SERVER");
    const bool audio = server && *server;
    // No sound from a developer's speakers: without the run's own server, none at all.
    setenv("PULSE_SERVER", audio ? server : "unix:/nonexistent/marlop-bingo-bench", 1);
    bench::ProgramApplication qapp(argc, argv);

    const std::vector<double> draw = finalDrawToChime(bench::quick() ? 1 : 3);
    if (draw.empty())
        return 1;
    const bench::Summary d = bench::summarise(draw);
    bench::row("chime: final draw to its request (" + std::to_string(draw.size()) + " draws)",
               bench::medianRange(d, "%.1f", "µs"), "—", "—", "worst ≤ 2 ms", bench::yesNo(d.max <= 2000));

    const int quits = bench::quick() ? 3 : 10;
    const std::vector<double> ends = quitWithSilentServer(quits);
    if (ends.empty())
        return 1;
    const bench::Summary e = bench::summarise(ends);
    bench::row("sound: the program's end after the quit, audio server silent (" + std::to_string(quits) + " runs)",
               bench::medianRange(e, "%.0f", "ms"), "—", "—", "worst ≤ 500 ms", bench::yesNo(e.max <= 500));

    const int plays = bench::quick() ? 15 : 40;
    bingo::QtSound sound;
    sound.prepare();
    sound.prepareVoice();
    // The module, the audio output and the files are ready well within this.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    Monitor monitor;
    const bool monitored = audio && monitor.start();
    // Until parec delivers, and a little longer; and one chime not counted, heard before the
    // others are asked for: for a second or two after parec comes, a new stream to the null
    // sink may wait several hundred milliseconds before it is played.
    if (monitored) {
        monitor.loudWithin(1000, 1 << 15);
        sound.play(bingo::Sound::Chime);
        if (!monitor.loudWithin(3000, 2000)) {
            std::fprintf(stderr, "sound: the first chime never reached the null sink\n");
            return 1;
        }
    }

    std::vector<double> callUs, onsetMs;
    for (int i = 0; i < plays; ++i) {
        // Each chime is asked for at a quiet sink: the one before is stopped and its last
        // samples gone through.
        sound.stop(bingo::Sound::Chime);
        if (monitored && !monitor.quiet(100, 100, 2000)) {
            std::fprintf(stderr, "sound: the monitor is not silent between chimes\n");
            return 1;
        }
        if (!monitored)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const long long asked = bench::monotonicNs();
        sound.play(bingo::Sound::Chime);
        callUs.push_back(usSince(asked));
        if (monitored) {
            const std::optional<long long> heard = monitor.loudWithin(1000, 2000);
            if (!heard) {
                std::fprintf(stderr, "sound: chime %d never reached the null sink\n", i);
                return 1;
            }
            onsetMs.push_back(double(*heard - asked) / 1e6);
            std::fprintf(stderr, "sound: chime %d at %.1f ms\n", i, onsetMs.back());
        }
    }
    const bench::Summary c = bench::summarise(callUs);
    bench::row("chime: the request's call on the tick (" + std::to_string(plays) + " plays)",
               bench::medianRange(c, "%.1f", "µs"), "—", "—", "worst ≤ 1 ms", bench::yesNo(c.max <= 1000));
    if (!monitored) {
        for (const char* from : {"request", "final draw"})
            bench::row(std::string("chime: ") + from + " to first samples at an audio output",
                       "not measured (no audio server)", "—", "—", "worst ≤ 20 ms", "—");
        bench::row("voice: the chime's end to the words' first samples at an audio output", "not measured (no audio server)",
                   "—", "—", "worst ≤ 300 ms", "—");
        return 0;
    }
    const bench::Summary o = bench::summarise(onsetMs);
    bench::row("chime: request to first samples at a null audio sink (" + std::to_string(plays) + " plays)",
               bench::medianRange(o, "%.1f", "ms"), "—", "—", "worst ≤ 20 ms", bench::yesNo(o.max <= 20));
    const std::vector<double> whole = finalDrawToSamples(sound, monitor, plays);
    if (whole.empty())
        return 1;
    const bench::Summary w = bench::summarise(whole);
    bench::row("chime: final draw to first samples at a null audio sink (" + std::to_string(plays) + " draws)",
               bench::medianRange(w, "%.1f", "ms"), "—", "—", "worst ≤ 20 ms", bench::yesNo(w.max <= 20));

    const bingo::Result<bingo::Pcm> chime = bingo::loadWav(bingo::findDataFile(QString::fromLatin1(bingo::soundFile(bingo::Sound::Chime))));
    if (!chime.ok()) {
        std::fprintf(stderr, "voice: %s\n", qPrintable(chime.status.reason));
        return 1;
    }
    const double chimeMs = 1000.0 * double(chime.value.samples.size()) / 2 / chime.value.channels / chime.value.rate;
    const int calls = bench::quick() ? 8 : 25;
    const std::vector<double> words = chimeEndToWords(sound, monitor, calls, chimeMs);
    if (words.empty())
        return 1;
    const bench::Summary v = bench::summarise(words);
    bench::row("voice: the chime's end to the words' first samples at a null audio sink (" + std::to_string(calls) + " calls)",
               bench::medianRange(v, "%.1f", "ms"), "—", "—", "worst ≤ 300 ms", bench::yesNo(v.max <= 300));
    return 0;
}
