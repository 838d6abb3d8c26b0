#include "platform/qt_sound.h"

#include "platform/datadir.h"
#include "platform/logging.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLibrary>
#include <QThread>
#include <QTimer>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>

namespace bingo {

namespace {

using Clock = std::chrono::steady_clock;

// The sounds are made ready this long after they are first asked for, once the main window is
// on screen: the module's libraries would otherwise be loaded while the program starts.
constexpr auto kSettle = std::chrono::milliseconds(300);
// A play that waited longer than this is dropped: the next roulette tick is due 140 ms later.
constexpr auto kStale = std::chrono::milliseconds(100);
// Words that waited longer than this are dropped too: they come after the chime, and a call
// read a second late is still the call on show.
constexpr auto kStaleWords = std::chrono::seconds(1);
// How long the end of the program waits for the sound thread to let its streams go. A sound
// server that accepts and never answers holds the thread inside Qt Multimedia for the server's
// time-out, some twenty seconds; the program does not wait for that.
constexpr auto kLongestEnd = std::chrono::milliseconds(300);
// A sound thread held up this long in Qt Multimedia has an audio output that does not answer.
constexpr auto kHeldUp = std::chrono::seconds(2);

enum class Wish { None, Play, Stop };

struct Pending {
    Wish wish = Wish::None;
    Clock::time_point at{};
};

struct PendingWords {
    QString words;
    Clock::time_point at{};
};

// Everything asked of the sound thread since it last looked.
struct Requests {
    std::array<Pending, kSounds.size()> sounds{};
    bool hush = false;
    std::optional<PendingWords> words;
    bool voice = false;
};

} // namespace

// What the sound thread works on: the thread itself, the modules, the player and the voice,
// and the requests waiting for it.
class SoundWorker {
public:
    SoundWorker(QString sound, QString voice) : thread(*this), moduleName(std::move(sound)), voiceModuleName(std::move(voice))
    {
        thread.setObjectName(QStringLiteral("sound"));
        inbox.moveToThread(&thread);
    }

    // Where this thread's messages go while it runs.
    class Thread : public QThread {
    public:
        explicit Thread(SoundWorker& worker) : worker_(worker) {}

    protected:
        void run() override;

    private:
        SoundWorker& worker_;
    };

    // Notes what is asked for, and wakes the thread unless it is awake already.
    void ask(const std::function<void(Requests&)>& note);
    // Tells the one line once the thread has been held up too long.
    void checkHeldUp();
    // In the sound thread; work marks it busy while it runs.
    void busy(void (SoundWorker::*work)());
    void load();
    void loadVoice();
    void carryOut();
    // The one line of the sounds, and the one of the voice.
    void report(const QString& why);
    void reportVoice(const QString& why);

    Thread thread;
    // Lives in the sound thread: what is handed to it runs there.
    QObject inbox;
    const QString moduleName;
    QLibrary module;
    std::unique_ptr<SoundPlayer> player;
    bool loaded = false;
    const QString voiceModuleName;
    QLibrary voiceModule;
    std::unique_ptr<Speaker> speaker;
    bool voiceLoaded = false;

    std::mutex mutex;
    Requests pending;
    bool woken = false;

    std::atomic<bool> reported{false};
    std::atomic<bool> voiceReported{false};
    // Since when the thread has been carrying out a request; zero while it waits for one.
    std::atomic<Clock::rep> busySince{0};
    // Next in the list of workers whose thread never ended.
    SoundWorker* nextAbandoned = nullptr;
};

namespace {

// The worker whose thread this is; none in any other thread.
thread_local SoundWorker* soundThreadWorker = nullptr;

// What Qt Multimedia says in a sound thread is a reason for silence, told in that sound's one
// line. Qt has one message handler for the whole process, and a process may have several sound
// objects, one after another or side by side: the filter is installed once, in front of the
// handler that was there before the first, and that handler is put back when the last goes.
// The filter tells the sound threads by the thread it is called in, so it never needs to know
// which objects there are.
class MessageFilter {
public:
    static void hold()
    {
        const std::lock_guard lock(mutex_);
        if (holders_++ > 0)
            return;
        const QtMessageHandler before = qInstallMessageHandler(filter);
        // Installed again by a handler that put us back: what we pass on to stays.
        if (before != filter)
            previous_ = before;
    }

    static void release()
    {
        const std::lock_guard lock(mutex_);
        if (--holders_ > 0)
            return;
        const QtMessageHandler now = qInstallMessageHandler(previous_);
        // A handler installed after ours, which passes on to ours, stays in its place; ours
        // then passes everything on.
        if (now != filter)
            qInstallMessageHandler(now);
    }

private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (SoundWorker* worker = soundThreadWorker; worker && type != QtDebugMsg && type != QtInfoMsg) {
            worker->report(text);
            return;
        }
        if (const QtMessageHandler previous = previous_)
            previous(type, context, text);
    }

    static inline std::mutex mutex_;
    static inline int holders_ = 0;
    static inline std::atomic<QtMessageHandler> previous_{nullptr};
};

// Qt 6.4 loads a library that two threads load at the same moment twice over, and then keeps its
// record for good: sound objects side by side load their modules one at a time.
std::mutex moduleLoading;

// Loads the module at the path and finds its entry point; none where it cannot be loaded.
QFunctionPointer loadModule(QLibrary& module, const QString& path, const char* entry)
{
    const std::lock_guard lock(moduleLoading);
    module.setFileName(path);
    return module.resolve(entry);
}

// The workers whose thread was still held up inside the audio library when their sound object
// went. The thread goes on using its worker until the audio library lets it go, which may be
// after the program has ended: they are kept for the whole process, and keep the filter too.
std::mutex abandonedMutex;
SoundWorker* abandoned = nullptr;

void abandon(std::unique_ptr<SoundWorker> worker)
{
    const std::lock_guard lock(abandonedMutex);
    worker->nextAbandoned = abandoned;
    abandoned = worker.release();
}

} // namespace

void SoundWorker::Thread::run()
{
    soundThreadWorker = &worker_;
    exec();
    soundThreadWorker = nullptr;
}

void SoundWorker::ask(const std::function<void(Requests&)>& note)
{
    {
        const std::lock_guard lock(mutex);
        note(pending);
        if (woken)
            return;
        woken = true;
    }
    QMetaObject::invokeMethod(&inbox, [this] { busy(&SoundWorker::carryOut); }, Qt::QueuedConnection);
}

void SoundWorker::checkHeldUp()
{
    const Clock::rep since = busySince;
    if (since != 0 && Clock::now() - Clock::time_point(Clock::duration(since)) > kHeldUp)
        report(QCoreApplication::translate("qt_sound", "音声の出力先が応答しません"));
}

void SoundWorker::busy(void (SoundWorker::*work)())
{
    busySince = Clock::now().time_since_epoch().count();
    (this->*work)();
    busySince = 0;
}

void SoundWorker::load()
{
    if (loaded)
        return;
    loaded = true;
    const QString path = findModule(moduleName);
    if (path.isEmpty()) {
        report(QCoreApplication::translate("qt_sound", "音のモジュール %1 が見つかりません").arg(moduleName));
        return;
    }
    auto make = reinterpret_cast<MakeSoundPlayer>(loadModule(module, path, kMakeSoundPlayer));
    if (!make) {
        report(QCoreApplication::translate("qt_sound", "音のモジュールを読み込めません: %1").arg(module.errorString()));
        return;
    }
    SoundFiles files;
    for (Sound s : kSounds) {
        const QString name = QString::fromLatin1(soundFile(s));
        files[std::size_t(s)] = findDataFile(name);
        if (files[std::size_t(s)].isEmpty())
            report(QCoreApplication::translate("qt_sound", "%1 がありません").arg(name));
    }
    player.reset(make(files, [this](const QString& why) { report(why); }));
    qCDebug(lcSound) << "module" << path << "loaded";
}

void SoundWorker::loadVoice()
{
    if (voiceLoaded)
        return;
    voiceLoaded = true;
    const QString path = findModule(voiceModuleName);
    if (path.isEmpty()) {
        reportVoice(QCoreApplication::translate("qt_sound", "読み上げのモジュール %1 が見つかりません").arg(voiceModuleName));
        return;
    }
    auto make = reinterpret_cast<MakeSpeaker>(loadModule(voiceModule, path, kMakeSpeaker));
    if (!make) {
        reportVoice(QCoreApplication::translate("qt_sound", "読み上げのモジュールを読み込めません: %1").arg(voiceModule.errorString()));
        return;
    }
    speaker.reset(make([this](const QString& why) { reportVoice(why); }));
    qCDebug(lcSound) << "voice module" << path << "loaded";
}

void SoundWorker::carryOut()
{
    Requests now;
    {
        const std::lock_guard lock(mutex);
        now = std::exchange(pending, {});
        woken = false;
    }
    load();
    // Without a player the voice has nowhere to go either, and the sounds' line says why.
    if (!player)
        return;
    // Stops first, so that the roll ends as the chime begins.
    for (Sound s : kSounds)
        if (now.sounds[std::size_t(s)].wish == Wish::Stop)
            player->stop(s);
    if (now.hush)
        player->hush();
    const auto at = Clock::now();
    for (Sound s : kSounds)
        if (now.sounds[std::size_t(s)].wish == Wish::Play && now.sounds[std::size_t(s)].at >= at - kStale)
            player->play(s);
    // After the plays, so that the words know which chime they follow.
    if (now.voice || now.words)
        loadVoice();
    if (speaker && now.words && now.words->at >= at - kStaleWords) {
        Pcm words = speaker->say(now.words->words);
        if (!words.samples.isEmpty())
            player->say(std::move(words));
    }
}

void SoundWorker::report(const QString& why)
{
    // Each reason is traced; the operator is told the first.
    qCDebug(lcSound).noquote() << why;
    if (reported.exchange(true))
        return;
    std::fprintf(stderr, "marlop-bingo: %s\n",
                 qPrintable(QCoreApplication::translate("qt_sound", "音が出せません（%1）。ゲームは音なしで続けられます。").arg(why)));
    std::fflush(stderr);
}

void SoundWorker::reportVoice(const QString& why)
{
    qCDebug(lcSound).noquote() << why;
    if (voiceReported.exchange(true))
        return;
    std::fprintf(stderr, "marlop-bingo: %s\n",
                 qPrintable(QCoreApplication::translate("qt_sound", "読み上げができません（%1）。ゲームは読み上げなしで続けられます。").arg(why)));
    std::fflush(stderr);
}

QtSound::QtSound(QString soundModule, QString voiceModule)
    : worker_(std::make_unique<SoundWorker>(std::move(soundModule), std::move(voiceModule)))
{
}

QtSound::~QtSound()
{
    if (!started_)
        return;
    // The player goes in its own thread, and the thread ends once it has gone.
    SoundWorker* worker = worker_.get();
    QMetaObject::invokeMethod(
        &worker->inbox,
        [worker] {
            worker->speaker.reset();
            worker->player.reset();
            worker->thread.quit();
        },
        Qt::QueuedConnection);
    if (!worker->thread.wait(QDeadlineTimer(kLongestEnd))) {
        worker->report(QCoreApplication::translate("qt_sound", "音声の出力先が応答しません"));
        abandon(std::move(worker_));
        return;
    }
    worker_.reset();
    MessageFilter::release();
}

void QtSound::prepare()
{
    QTimer::singleShot(kSettle, &here_, [this] {
        if (!started_)
            start();
        SoundWorker* worker = worker_.get();
        QMetaObject::invokeMethod(&worker->inbox, [worker] { worker->busy(&SoundWorker::load); }, Qt::QueuedConnection);
    });
}

void QtSound::prepareVoice()
{
    QTimer::singleShot(kSettle, &here_, [this] {
        if (!started_)
            start();
        worker_->ask([](Requests& r) { r.voice = true; });
    });
}

void QtSound::play(Sound s)
{
    if (!started_)
        start();
    worker_->checkHeldUp();
    worker_->ask([s, at = Clock::now()](Requests& r) { r.sounds[std::size_t(s)] = {Wish::Play, at}; });
}

// Nothing plays yet: there is nothing to stop or to silence, and no reason to load a module.
void QtSound::stop(Sound s)
{
    if (started_)
        worker_->ask([s, at = Clock::now()](Requests& r) { r.sounds[std::size_t(s)] = {Wish::Stop, at}; });
}

void QtSound::say(const QString& words)
{
    if (!started_)
        start();
    worker_->ask([&words, at = Clock::now()](Requests& r) { r.words = PendingWords{words, at}; });
}

void QtSound::hush()
{
    if (started_)
        worker_->ask([](Requests& r) {
            r.hush = true;
            r.words.reset();
        });
}

bool soundThreadHeldUp()
{
    const std::lock_guard lock(abandonedMutex);
    return abandoned != nullptr;
}

void QtSound::start()
{
    started_ = true;
    MessageFilter::hold();
    worker_->thread.start();
}

} // namespace bingo
