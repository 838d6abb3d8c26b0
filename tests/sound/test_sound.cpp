#include "caught_errors.h"
#include "drive.h"
#include "platform/look.h"
#include "platform/qt_sound.h"
#include "streams_player.h"
#include "wav.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace bingo;
using bingo::test::App;
using bingo::test::CaughtErrors;

namespace {

// The requests since the given time, with their times: "5140 play chime".
QStringList since(const App& app, std::int64_t from)
{
    QStringList out;
    for (const QString& entry : app.svc.sounds.log)
        if (entry.section(QLatin1Char(' '), 0, 0).toLongLong() >= from)
            out << entry;
    return out;
}

// What a roulette asks for: a roll stroke at every tick, and at the draw the roll stopped and
// the chime, all at the times given from the request.
QStringList roulette(std::int64_t requestAt, const QList<int>& ticks)
{
    QStringList out;
    for (int t : ticks)
        out << QStringLiteral("%1 play roll").arg(requestAt + t);
    const std::int64_t drawAt = requestAt + ticks.back();
    out << QStringLiteral("%1 stop roll").arg(drawAt) << QStringLiteral("%1 play chime").arg(drawAt);
    return out;
}

const QList<int> kFirstTicks{600, 1500, 2305, 3015, 3630, 4150, 4575, 4905, 5140};
const QList<int> kLaterTicks{140, 1040, 1845, 2555, 3170, 3690, 4115, 4445, 4680};

// A WAV file as the build writes it: a RIFF header with one format chunk and one data chunk.
struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int> samples;
    QString error;
};

std::uint32_t le(const QByteArray& b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[at + i]);
    return v;
}

Wav readWav(const QString& path)
{
    Wav w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        w.error = "cannot open " + path;
        return w;
    }
    const QByteArray b = f.readAll();
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE" || le(b, 4, 4) != std::uint32_t(b.size() - 8)) {
        w.error = "not a whole RIFF WAVE file";
        return w;
    }
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = le(b, at + 4, 4);
        const qsizetype body = at + 8;
        if (body + size > b.size()) {
            w.error = "chunk " + QString::fromLatin1(id) + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            w.format = int(le(b, body, 2));
            w.channels = int(le(b, body + 2, 2));
            w.rate = int(le(b, body + 4, 4));
            w.bits = int(le(b, body + 14, 2));
        } else if (id == "data") {
            for (qsizetype i = 0; i + 1 < size; i += 2)
                w.samples.push_back(std::int16_t(le(b, body + i, 2)));
        }
        at = body + size + (size % 2);
    }
    return w;
}

// The loudest sample between two moments, in seconds.
int peak(const Wav& w, double from, double to)
{
    int p = 0;
    for (auto i = std::size_t(from * w.rate); i < std::min(w.samples.size(), std::size_t(to * w.rate)); ++i)
        p = std::max(p, std::abs(w.samples[i]));
    return p;
}

// The bytes of a WAVE file's parts, little-endian as the format has them.
QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char((v >> 8) & 0xFF);
    return b;
}

QByteArray le32(std::uint32_t v)
{
    return le16(int(v & 0xFFFF)) + le16(int(v >> 16));
}

QByteArray chunk(const char* id, const QByteArray& body, std::uint32_t declared = UINT32_MAX)
{
    QByteArray c = QByteArray(id) + le32(declared == UINT32_MAX ? std::uint32_t(body.size()) : declared) + body;
    return body.size() % 2 ? c + '\0' : c;
}

QByteArray fmt(int tag, int channels, int rate, int bits, int align = -1, int extra = 0)
{
    const int a = align < 0 ? channels * bits / 8 : align;
    return chunk("fmt ", le16(tag) + le16(channels) + le32(std::uint32_t(rate)) + le32(std::uint32_t(rate * a)) + le16(a)
                             + le16(bits) + QByteArray(extra, '\0'));
}

QByteArray samples(const QList<int>& values)
{
    QByteArray b;
    for (int v : values)
        b += le16(v);
    return b;
}

QByteArray riff(const QByteArray& chunks)
{
    return "RIFF" + le32(std::uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

// The audio output of a player under test. Its streams take 500 frames at every write and log
// what is done to them: "open roll#2", "write roll#2 500+500" (the sound's frames from 500 on,
// 500 of them), "close roll#2". As Qt 6.4's PulseAudio streams do, a stream handles the
// thread's pending events as it closes.
class FakeOutput {
public:
    class Stream : public AudioStream {
    public:
        Stream(FakeOutput& out, QString name) : out_(out), name_(std::move(name)) { out_.log << "open " + name_; }
        ~Stream() override
        {
            out_.log << "close " + name_;
            QCoreApplication::processEvents();
        }
        bool failed() const override { return failed_; }
        bool playing() const override { return playing_; }
        qsizetype room() const override { return 1000; }
        qsizetype write(const char* data, qsizetype size) override
        {
            // Every sample of the test's sounds holds its frame's number.
            const int from = *reinterpret_cast<const std::int16_t*>(data);
            out_.log << QStringLiteral("write %1 %2+%3").arg(name_).arg(from).arg(size / 2);
            playing_ = true;
            return size;
        }
        bool failed_ = false;
        bool playing_ = false;

    private:
        FakeOutput& out_;
        QString name_;
    };

    std::unique_ptr<AudioStream> open(const QString& sound)
    {
        if (refuses)
            return nullptr;
        auto s = std::make_unique<Stream>(*this, QStringLiteral("%1#%2").arg(sound).arg(++opened[sound]));
        latest[sound] = s.get();
        return s;
    }

    QStringList log;
    bool refuses = false;
    std::map<QString, int> opened;
    std::map<QString, Stream*> latest;
};

const std::map<QString, Sound> kNamed{{"roll", Sound::Roll}, {"chime", Sound::Chime}, {"fanfare", Sound::Fanfare}};

// The messages that reach the handler installed before the sound objects.
struct Received {
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        const std::lock_guard lock(mutex);
        texts << text;
    }
    static QStringList taken()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(texts, {});
    }
    static inline std::mutex mutex;
    static inline QStringList texts;
};

// An audio server that takes every connection and never says a word: a socket that listens
// and never accepts, so that the kernel completes each connection and keeps what is sent.
class SilentServer {
public:
    explicit SilentServer(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ >= 0 && (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 16) != 0)) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~SilentServer()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    bool listening() const { return fd_ >= 0; }
    // Whether someone connected within the time given.
    bool called(int ms) const
    {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, ms) == 1;
    }

private:
    int fd_ = -1;
};

} // namespace

class TestSound : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A roll stroke at every tick, so that the strokes quicken with the roulette; at the draw
    // the roll stops and the chime starts in the same moment as the number. A second request
    // keeps the roll going to the end of the longer roulette, also one that comes the moment
    // before the number would have been drawn: no chime comes without its number. A new game
    // does not stop the roll.
    void rollFollowsTheTicksAndTheChimeTheDraw_data()
    {
        QTest::addColumn<int>("earlierDraws");
        QTest::addColumn<int>("after");   // ms after the request that the operator acts
        QTest::addColumn<QString>("act"); // the control then clicked
        QTest::addColumn<QList<int>>("ticks");
        QTest::newRow("first roulette of the run") << 0 << 2000 << "" << kFirstTicks;
        QTest::newRow("later roulette") << 1 << 2000 << "" << kLaterTicks;
        QTest::newRow("prolonged by a second request")
            << 0 << 2000 << "Command1" << QList<int>{600, 1500, 2305, 3205, 4010, 4720, 5335, 5855, 6280, 6610, 6845};
        QTest::newRow("prolonged the moment before the first draw")
            << 0 << 5139 << "Command1"
            << QList<int>{600, 1500, 2305, 3015, 3630, 4150, 4575, 4905, 5140, 6040, 6845, 7555, 8170, 8690, 9115, 9445, 9680};
        QTest::newRow("prolonged the moment before a later draw")
            << 1 << 4679 << "Command1"
            << QList<int>{140, 1040, 1845, 2555, 3170, 3690, 4115, 4445, 4680, 5580, 6385, 7095, 7710, 8230, 8655, 8985, 9220};
        QTest::newRow("a new game meanwhile") << 0 << 2000 << "Command4" << kFirstTicks;
    }
    void rollFollowsTheTicksAndTheChimeTheDraw()
    {
        QFETCH(int, earlierDraws);
        QFETCH(int, after);
        QFETCH(QString, act);
        QFETCH(QList<int>, ticks);
        App app;
        app.drawUpTo(earlierDraws);
        const std::int64_t at = app.svc.clock.now();
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.clock.advance(after);
        if (!act.isEmpty())
            test::click(app.prog.Frmbingo, act);
        app.svc.clock.advance(20000);
        QCOMPARE(since(app, at), roulette(at, ticks));
    }

    // Off silences at once what is playing, words included, and nothing more is asked for
    // until it is on again.
    void offIsSilent_data()
    {
        QTest::addColumn<QList<int>>("toggles"); // times from the request at which the item is chosen
        QTest::addColumn<QStringList>("expected");
        const QStringList silenced{"2000 stop roll", "2000 stop chime", "2000 stop fanfare", "2000 hush"};
        QTest::newRow("off before the request")
            << QList<int>{-1} << QStringList{"0 stop roll", "0 stop chime", "0 stop fanfare", "0 hush"};
        QTest::newRow("off during the roulette")
            << QList<int>{2000} << QStringList{"600 play roll", "1500 play roll"} + silenced;
        QTest::newRow("off and on again")
            << QList<int>{2000, 3000}
            << QStringList{"600 play roll", "1500 play roll"} + silenced
                   + roulette(0, {3015, 3630, 4150, 4575, 4905, 5140});
    }
    void offIsSilent()
    {
        QFETCH(QList<int>, toggles);
        QFETCH(QStringList, expected);
        App app;
        if (toggles.front() < 0)
            test::trigger(app.prog.Frmbingo, "mnuoto");
        test::click(app.prog.Frmbingo, "Command1");
        for (int t : toggles) {
            if (t < 0)
                continue;
            app.svc.clock.advance(t - app.svc.clock.now());
            test::trigger(app.prog.Frmbingo, "mnuoto");
        }
        app.svc.clock.advance(20000);
        QCOMPARE(app.svc.sounds.log, expected);
        app.draw();
        QCOMPARE(since(app, 20000).isEmpty(), toggles.size() % 2 == 1);
    }

    // The draw that completes the game adds the fanfare to its chime; no draw before it does,
    // and the request that then ends the game starts no roll.
    void fanfareAtTheLastDraw()
    {
        App app;
        app.drawUpTo(73);
        QVERIFY(!app.svc.sounds.log.join('\n').contains("fanfare"));
        const std::int64_t at = app.svc.clock.now();
        app.draw();
        QCOMPARE(since(app, at), roulette(at, kLaterTicks) << QStringLiteral("%1 play fanfare").arg(at + 4680));
        app.svc.modalAnswers.push_back([](Form& f) { test::answer(f, "Command1"); });
        const std::int64_t end = app.svc.clock.now();
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.clock.advance(6000);
        QCOMPARE(since(app, end), QStringList{});
        QCOMPARE(app.svc.ends, 1);
    }

    // The choice outlives the program: the next program object, on the same settings, starts
    // with it. With the sounds off, the sound output is not even made ready.
    void choiceIsRemembered_data()
    {
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("on");
        QTest::newRow("never chosen") << 0 << true;
        QTest::newRow("turned off") << 1 << false;
        QTest::newRow("turned off and on again") << 2 << true;
    }
    void choiceIsRemembered()
    {
        QFETCH(int, toggles);
        QFETCH(bool, on);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("settings.ini");
        {
            App first(1, test::settingsIn(file));
            QVERIFY(test::find<QAction>(first.prog.Frmbingo, "mnuoto")->isCheckable());
            for (int i = 0; i < toggles; ++i)
                test::trigger(first.prog.Frmbingo, "mnuoto");
        }
        App next(1, test::settingsIn(file));
        QCOMPARE(test::find<QAction>(next.prog.Frmbingo, "mnuoto")->isChecked(), on);
        QCOMPARE(next.svc.sounds.prepared, on ? 1 : 0);
        next.draw();
        QCOMPARE(next.svc.sounds.log.size(), on ? 11 : 0);
    }

    // The module plays what it reads of a sound file: the samples of its data chunk, whatever
    // other chunks come before or after and however long they are; a file it cannot play
    // whole is refused with the reason, for the one line on standard error.
    void soundFilesRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("refused"); // empty: read
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QList<int>>("sound");
        const QList<int> four{1, -2, 300, -32768};
        const QByteArray data = chunk("data", samples(four));
        const QByteArray mono = fmt(1, 1, 48000, 16);
        QTest::newRow("mono") << riff(mono + data) << "" << 1 << 48000 << four;
        QTest::newRow("stereo at 44.1 kHz") << riff(fmt(1, 2, 44100, 16) + data) << "" << 2 << 44100 << four;
        QTest::newRow("tags of odd length first") << riff(chunk("LIST", "INFOa") + mono + data) << "" << 1 << 48000 << four;
        QTest::newRow("tags after the sound") << riff(mono + data + chunk("LIST", "INFOab")) << "" << 1 << 48000 << four;
        QTest::newRow("format after the data") << riff(data + mono) << "" << 1 << 48000 << four;
        QTest::newRow("format with its extension size") << riff(fmt(1, 1, 48000, 16, -1, 2) + data) << "" << 1 << 48000
                                                        << four;
        QTest::newRow("half a frame at the end")
            << riff(fmt(1, 2, 48000, 16) + chunk("data", samples({1, -2, 300}))) << "" << 2 << 48000 << QList<int>{1, -2};
        QTest::newRow("8-bit") << riff(fmt(1, 1, 48000, 8) + data) << "16 ビットの PCM ではありません" << 0 << 0 << QList<int>{};
        QTest::newRow("floating point") << riff(fmt(3, 1, 48000, 32) + data) << "16 ビットの PCM ではありません" << 0 << 0
                                        << QList<int>{};
        QTest::newRow("no channels") << riff(fmt(1, 0, 48000, 16, 2) + data) << "形式の記述が壊れています" << 0 << 0 << QList<int>{};
        QTest::newRow("frames of the wrong size") << riff(fmt(1, 2, 48000, 16, 2) + data) << "形式の記述が壊れています" << 0 << 0
                                                  << QList<int>{};
        QTest::newRow("format cut short") << riff(chunk("fmt ", le16(1) + le16(1) + le32(48000) + le32(96000) + le16(2)) + data)
                                          << "形式の記述が短すぎます" << 0 << 0 << QList<int>{};
        QTest::newRow("no format") << riff(data) << "形式の記述がありません" << 0 << 0 << QList<int>{};
        QTest::newRow("no data") << riff(mono) << "音のデータがありません" << 0 << 0 << QList<int>{};
        QTest::newRow("empty data") << riff(mono + chunk("data", {})) << "音のデータがありません" << 0 << 0 << QList<int>{};
        QTest::newRow("data cut short") << riff(mono + chunk("data", samples(four), 800)) << "ファイルが途中で切れています" << 0
                                        << 0 << QList<int>{};
        QTest::newRow("not a WAVE file") << QByteArray("OggS") + QByteArray(40, '\0') << "WAVE ファイルではありません" << 0 << 0
                                         << QList<int>{};
        QTest::newRow("a header alone") << QByteArray("RIFF") + le32(4) << "WAVE ファイルではありません" << 0 << 0 << QList<int>{};
        QTest::newRow("empty") << QByteArray() << "WAVE ファイルではありません" << 0 << 0 << QList<int>{};
    }
    void soundFilesRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, refused);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(QList<int>, sound);
        const Result<Pcm> pcm = decodeWav(file);
        QCOMPARE(pcm.status.reason, refused);
        if (!refused.isEmpty())
            return;
        QCOMPARE(pcm.value.channels, channels);
        QCOMPARE(pcm.value.rate, rate);
        QList<int> read;
        const auto* s = reinterpret_cast<const std::int16_t*>(pcm.value.samples.constData());
        for (qsizetype i = 0; i < pcm.value.samples.size() / 2; ++i)
            read << s[i];
        QCOMPARE(read, sound);
    }

    // The player writes each sound from its first frame into a stream of its own, the rest as
    // the stream takes it, and closes the stream once the sound is stopped, replaced, failed or
    // played out. Words wait until neither the chime nor the fanfare sounds, and are written
    // the same way. A stream that closes handles the requests and top-ups then pending; each finds
    // the player whole: a new stream starts from the first frame, a later stop wins over an
    // earlier play.
    void playerWritesAndCloses_data()
    {
        QTest::addColumn<QStringList>("steps"); // "closing: X" does X as the next stream closes
        QTest::addColumn<QStringList>("log");
        QTest::newRow("written out in top-ups, closed once played out")
            << QStringList{"play roll", "feed", "feed", "feed", "dry roll", "feed", "feed"}
            << QStringList{"open roll#1", "write roll#1 0+500", "write roll#1 500+500", "write roll#1 1000+250",
                           "close roll#1"};
        QTest::newRow("played again from the start")
            << QStringList{"play roll", "feed", "play roll", "feed"}
            << QStringList{"open roll#1", "write roll#1 0+500", "write roll#1 500+500", "open roll#2",
                           "close roll#1", "write roll#2 0+500", "write roll#2 500+500"};
        QTest::newRow("stopped") << QStringList{"play chime", "stop chime", "feed", "stop chime"}
                                 << QStringList{"open chime#1", "write chime#1 0+500", "close chime#1"};
        QTest::newRow("side by side")
            << QStringList{"play chime", "play fanfare", "stop chime", "feed"}
            << QStringList{"open chime#1",         "write chime#1 0+500", "open fanfare#1",        "write chime#1 500+500",
                           "write fanfare#1 0+500", "close chime#1",       "write fanfare#1 500+500"};
        QTest::newRow("the output failing under the sound")
            << QStringList{"play roll", "fail roll", "feed", "feed"}
            << QStringList{"open roll#1", "write roll#1 0+500", "problem 音声の出力が止まりました", "close roll#1"};
        QTest::newRow("an output that opens no stream")
            << QStringList{"refuse", "play roll", "feed"} << QStringList{"problem 音声の出力を開けません"};
        QTest::newRow("a stop as the replaced stream closes")
            << QStringList{"play roll", "closing: stop roll", "play roll", "feed"}
            << QStringList{"open roll#1", "write roll#1 0+500", "open roll#2", "close roll#1", "close roll#2"};
        QTest::newRow("a top-up as the replaced stream closes")
            << QStringList{"play roll", "feed", "closing: feed", "play roll"}
            << QStringList{"open roll#1",  "write roll#1 0+500", "write roll#1 500+500", "open roll#2",
                           "close roll#1", "write roll#2 0+500", "write roll#2 500+500"};
        QTest::newRow("a play as the replaced stream closes")
            << QStringList{"play roll", "closing: play roll", "play roll"}
            << QStringList{"open roll#1",  "write roll#1 0+500", "open roll#2",        "close roll#1",
                           "open roll#3",  "close roll#2",       "write roll#3 0+500", "write roll#3 500+500"};
        QTest::newRow("another sound as the stopped stream closes")
            << QStringList{"play roll", "closing: play chime", "stop roll", "feed"}
            << QStringList{"open roll#1", "write roll#1 0+500", "close roll#1", "open chime#1", "write chime#1 0+500",
                           "write chime#1 500+500"};
        QTest::newRow("a play as the played-out stream closes")
            << QStringList{"play chime", "feed", "feed", "dry chime", "closing: play chime", "feed"}
            << QStringList{"open chime#1", "write chime#1 0+500", "write chime#1 500+500", "write chime#1 1000+250",
                           "close chime#1", "open chime#2", "write chime#2 0+500"};
        QTest::newRow("words once the chime is played out")
            << QStringList{"play chime", "say", "feed", "feed", "dry chime", "feed", "feed"}
            << QStringList{"open chime#1",  "write chime#1 0+500", "write chime#1 500+500", "write chime#1 1000+250",
                           "close chime#1", "open words#1",        "write words#1 0+500",   "write words#1 500+500"};
        QTest::newRow("words at once where no chime sounds")
            << QStringList{"say", "feed"} << QStringList{"open words#1", "write words#1 0+500", "write words#1 500+500"};
        QTest::newRow("words after the fanfare too")
            << QStringList{"play chime", "play fanfare", "say", "stop chime", "feed", "feed", "dry fanfare", "feed"}
            << QStringList{"open chime#1",          "write chime#1 0+500",    "open fanfare#1",       "write chime#1 500+500",
                           "write fanfare#1 0+500", "write chime#1 1000+250", "write fanfare#1 500+500", "close chime#1",
                           "write fanfare#1 1000+250", "close fanfare#1",     "open words#1",         "write words#1 0+500"};
        QTest::newRow("words hushed while they wait")
            << QStringList{"play chime", "say", "hush", "stop chime", "feed"}
            << QStringList{"open chime#1", "write chime#1 0+500", "write chime#1 500+500", "write chime#1 1000+250",
                           "close chime#1"};
        QTest::newRow("words hushed while read")
            << QStringList{"say", "hush", "feed"} << QStringList{"open words#1", "write words#1 0+500", "close words#1"};
        QTest::newRow("new words in place of those read")
            << QStringList{"say", "say", "feed"}
            << QStringList{"open words#1", "write words#1 0+500", "close words#1", "open words#2", "write words#2 0+500",
                           "write words#2 500+500"};
        QTest::newRow("a hush as the replaced words close")
            << QStringList{"say", "closing: hush", "say", "feed"}
            << QStringList{"open words#1", "write words#1 0+500", "close words#1"};
    }
    void playerWritesAndCloses()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, log);
        FakeOutput out;
        // Sounds of 1250 frames, each holding its number; the rate tells the sounds apart.
        QByteArray frames;
        for (int i = 0; i < 1250; ++i)
            frames.append(reinterpret_cast<const char*>(&i), 2);
        Sounds sounds;
        std::map<int, QString> byRate;
        for (const auto& [name, s] : kNamed) {
            sounds[std::size_t(s)] = Pcm{1, 1000 + int(s), frames};
            byRate[1000 + int(s)] = name;
        }
        const Pcm words{1, 2000, frames};
        byRate[words.rate] = "words";
        // No top-up of its own comes within a test.
        StreamsPlayer player(
            sounds, [&](const Pcm& p) { return out.open(byRate.at(p.rate)); },
            [&out](const QString& why) { out.log << "problem " + why; }, std::chrono::hours(1));
        auto run = [&](const QString& step) {
            const QString what = step.section(' ', 0, 0);
            const QString sound = step.section(' ', 1);
            if (what == "play")
                player.play(kNamed.at(sound));
            else if (what == "stop")
                player.stop(kNamed.at(sound));
            else if (what == "feed")
                player.feed();
            else if (what == "say")
                player.say(words);
            else if (what == "hush")
                player.hush();
            else if (what == "dry")
                out.latest.at(sound)->playing_ = false;
            else if (what == "fail")
                out.latest.at(sound)->failed_ = true;
            else if (what == "refuse")
                out.refuses = true;
            else
                QFAIL(qPrintable("unknown step " + step));
        };
        for (const QString& step : steps) {
            if (step.startsWith("closing: "))
                QMetaObject::invokeMethod(
                    qApp, [run, step] { run(step.mid(9)); }, Qt::QueuedConnection);
            else
                run(step);
        }
        QCoreApplication::processEvents();
        QCOMPARE(out.log, log);
    }

    // The build's own files are read whole: every sample of their data chunk, at their rate.
    void synthesizedFilesRead()
    {
        for (Sound s : kSounds) {
            const QString path = QStringLiteral(BINGO_TEST_SOUND_DIR "/") + soundFile(s);
            const Wav w = readWav(path);
            const Result<Pcm> pcm = loadWav(path);
            QVERIFY2(pcm.ok(), qPrintable(pcm.status.reason));
            QCOMPARE(pcm.value.rate, w.rate);
            QCOMPARE(pcm.value.channels, w.channels);
            QCOMPARE(pcm.value.samples.size(), qsizetype(w.samples.size() * 2));
        }
        const Result<Pcm> missing = loadWav(QStringLiteral(BINGO_TEST_SOUND_DIR "/none.wav"));
        QVERIFY(missing.status.reason.startsWith("開けません"));
    }

    // The files the build synthesized: 16-bit mono PCM at 48 kHz, loud but never clipped, of
    // the lengths the game needs. The roll opens with its accent and still sounds when the
    // slowest tick strikes it again; the chime sounds at once, so that it comes with the
    // number; the fanfare waits for the chime's strike before its first note.
    void synthesizedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("minSeconds");
        QTest::addColumn<double>("maxSeconds");
        QTest::addColumn<double>("quietUntil");  // seconds of silence at the start
        QTest::addColumn<double>("loudBy");      // seconds until a third of the peak
        QTest::addColumn<double>("soundingAt");  // still above a tenth of the peak here
        QTest::addColumn<bool>("accented");      // the start much louder than the rest
        QTest::newRow("roll") << "drumroll.wav" << 1.0 << 1.5 << 0.0 << 0.005 << 0.9 << true;
        QTest::newRow("chime") << "chime.wav" << 1.0 << 2.0 << 0.0 << 0.005 << 0.8 << false;
        QTest::newRow("fanfare") << "fanfare.wav" << 2.0 << 4.0 << 0.4 << 0.5 << 2.2 << false;
    }
    void synthesizedFiles()
    {
        QFETCH(QString, file);
        QFETCH(double, minSeconds);
        QFETCH(double, maxSeconds);
        QFETCH(double, quietUntil);
        QFETCH(double, loudBy);
        QFETCH(double, soundingAt);
        QFETCH(bool, accented);
        const Wav w = readWav(QStringLiteral(BINGO_TEST_SOUND_DIR "/") + file);
        QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
        QCOMPARE(w.format, 1);
        QCOMPARE(w.channels, 1);
        QCOMPARE(w.rate, 48000);
        QCOMPARE(w.bits, 16);
        const double seconds = double(w.samples.size()) / w.rate;
        QVERIFY2(seconds >= minSeconds && seconds <= maxSeconds, qPrintable(QString::number(seconds)));

        const int top = peak(w, 0, seconds);
        QVERIFY2(top < 32767 * 0.95, qPrintable(QString::number(top)));
        QVERIFY2(top > 32767 * 0.5, qPrintable(QString::number(top)));
        QCOMPARE(peak(w, 0, quietUntil), 0);
        QVERIFY(peak(w, quietUntil, quietUntil + loudBy) > top / 3);
        QVERIFY(peak(w, soundingAt - 0.02, soundingAt) > top / 10);
        // It fades out rather than stopping with a click.
        QVERIFY(peak(w, seconds - 0.002, seconds) < top / 50);
        if (accented)
            QVERIFY(peak(w, 0, 0.05) > 1.5 * peak(w, 0.05, seconds));
    }

    // With no audio output, the requests go nowhere, nothing waits for them, and standard
    // error has one line that says why, however many are made: what Qt Multimedia says about
    // it is folded into that line rather than logged besides.
    void noAudioOutputSaysSoOnce()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        qputenv("PULSE_SERVER", "unix:/nonexistent/marlop-bingo-test");
        CaughtErrors errors;
        {
            QtSound sound;
            sound.prepare();
            for (int i = 0; i < 50; ++i) {
                sound.play(Sound::Roll);
                sound.stop(Sound::Roll);
                sound.play(Sound::Chime);
            }
        }
        const QStringList lines = errors.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().startsWith("marlop-bingo: 音が出せません"), qPrintable(lines.front()));
    }

    // Qt has one message handler for a whole process, which may have several sound objects
    // side by side (a benchmark's program has two), going in either order. Each message
    // reaches one place, once: what a sound thread warns of goes into that sound's one line,
    // and everything else, a sound thread's notes included, to the handler installed before
    // the first sound object, which is back in its place once the last has gone.
    void messagesOfSoundObjectsSideBySide_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("lastMadeGoesFirst");
        QTest::addColumn<QString>("line"); // each sound's line; empty: any reason
        QTest::addColumn<int>("notes");    // the notes that pass on
        const QString says = "marlop-bingo: 音が出せません（test module: no audio server）。ゲームは音なしで続けられます。";
        QTest::newRow("warnings from both threads, first made goes first") << "test_warnings.so" << false << says << 2;
        QTest::newRow("warnings from both threads, last made goes first") << "test_warnings.so" << true << says << 2;
        QTest::newRow("no audio server, first made goes first") << QString(kSoundModule) << false << QString() << 0;
        QTest::newRow("no audio server, last made goes first") << QString(kSoundModule) << true << QString() << 0;
    }
    void messagesOfSoundObjectsSideBySide()
    {
        QFETCH(QString, module);
        QFETCH(bool, lastMadeGoesFirst);
        QFETCH(QString, line);
        QFETCH(int, notes);
        qputenv("PULSE_SERVER", "unix:/nonexistent/marlop-bingo-test");
        const QtMessageHandler before = qInstallMessageHandler(Received::handler);
        CaughtErrors errors;
        QStringList expected;
        auto say = [&expected](const char* text) {
            qWarning("%s", text);
            expected << QString::fromLatin1(text);
        };
        {
            say("before the sounds");
            std::optional<QtSound> first(std::in_place, module), second(std::in_place, module);
            first->play(Sound::Chime);
            second->play(Sound::Chime);
            // A stop is never dropped as late: both threads are busy once both objects run.
            first->stop(Sound::Roll);
            second->stop(Sound::Roll);
            say("beside both sounds");
            std::optional<QtSound>& gone = lastMadeGoesFirst ? second : first;
            std::optional<QtSound>& left = lastMadeGoesFirst ? first : second;
            gone.reset();
            say("after one sound went");
            left->stop(Sound::Roll);
            left.reset();
        }
        say("after both sounds went");
        QVERIFY(qInstallMessageHandler(before) == &Received::handler);
        const QStringList lines = errors.lines();
        QStringList received = Received::taken();
        QCOMPARE(received.removeAll("test module: loaded"), qsizetype(notes));
        QCOMPARE(received, expected);
        QCOMPARE(lines.size(), 2);
        for (const QString& l : lines) {
            if (line.isEmpty())
                QVERIFY2(l.startsWith("marlop-bingo: 音が出せません"), qPrintable(l));
            else
                QCOMPARE(l, line);
        }
    }

    // An audio server that takes the connection and never answers holds the sound thread inside
    // Qt Multimedia until the server's time-out, some twenty seconds here. The program ends all
    // the same as soon as the operator quits, and its one line says why it was silent.
    void programEndsWhileTheSoundServerNeverAnswers()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const SilentServer server(home.filePath("native"));
        QVERIFY(server.listening());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PULSE_SERVER", "unix:" + home.filePath("native"));
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            env.insert(name, home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(BINGO_TEST_PROGRAM);
        QVERIFY(program.waitForStarted());
        // The sounds are made ready once the window is up, and the sound thread calls the server.
        QVERIFY(server.called(30000));
        QElapsedTimer quit;
        quit.start();
        kill(pid_t(program.processId()), SIGTERM);
        const bool ended = program.waitForFinished(5000);
        const qint64 ms = quit.elapsed();
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the quit").arg(ms)));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.contains("marlop-bingo: 音が出せません（音声の出力先が応答しません）。"), qPrintable(said));
    }
};

BINGO_TEST_MAIN(TestSound)
#include "test_sound.moc"
