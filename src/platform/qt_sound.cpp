#include "platform/qt_sound.h"

#include "platform/datadir.h"
#include "platform/logging.h"

#include <QTimer>

#include <cstdio>

namespace bingo {

namespace {

// The sounds are made ready this long after they are first asked for, once the main window is
// on screen: the module's libraries would otherwise be loaded while the program starts.
constexpr auto kSettle = std::chrono::milliseconds(300);
// A play that waited longer than this is dropped: the next roulette tick is due 140 ms later.
constexpr auto kStale = std::chrono::milliseconds(100);

// The one player whose thread's messages are filtered, and the handler of everything else.
std::atomic<QtSound*> filtering{nullptr};
std::atomic<QtMessageHandler> otherMessages{nullptr};

} // namespace

QtSound::QtSound()
{
    thread_.setObjectName(QStringLiteral("sound"));
    inbox_.moveToThread(&thread_);
}

QtSound::~QtSound()
{
    if (!started_)
        return;
    // The player goes in its own thread, and the thread ends once it has gone.
    QMetaObject::invokeMethod(
        &inbox_,
        [this] {
            player_.reset();
            thread_.quit();
        },
        Qt::QueuedConnection);
    thread_.wait();
    filtering = nullptr;
    qInstallMessageHandler(otherMessages.exchange(nullptr));
}

void QtSound::prepare()
{
    QTimer::singleShot(kSettle, &here_, [this] {
        if (!started_)
            start();
        QMetaObject::invokeMethod(&inbox_, [this] { load(); }, Qt::QueuedConnection);
    });
}

void QtSound::want(Sound s, Wish wish)
{
    if (!started_) {
        // Nothing plays yet: there is nothing to stop, and no reason to load the module.
        if (wish == Wish::Stop)
            return;
        start();
    }
    {
        const std::lock_guard lock(mutex_);
        pending_[std::size_t(s)] = {wish, Clock::now()};
        if (woken_)
            return;
        woken_ = true;
    }
    QMetaObject::invokeMethod(&inbox_, [this] { carryOut(); }, Qt::QueuedConnection);
}

void QtSound::start()
{
    started_ = true;
    // What Qt Multimedia says in the sound thread is a reason for silence, told in the one line.
    filtering = this;
    otherMessages = qInstallMessageHandler(filterMessages);
    thread_.start();
}

void QtSound::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    const QString path = findModule(QString::fromLatin1(kSoundModule));
    if (path.isEmpty()) {
        report(QStringLiteral("音のモジュール %1 が見つかりません").arg(QString::fromLatin1(kSoundModule)));
        return;
    }
    module_.setFileName(path);
    auto make = reinterpret_cast<MakeSoundPlayer>(module_.resolve(kMakeSoundPlayer));
    if (!make) {
        report(QStringLiteral("音のモジュールを読み込めません: %1").arg(module_.errorString()));
        return;
    }
    SoundFiles files;
    for (Sound s : kSounds) {
        const QString name = QString::fromLatin1(soundFile(s));
        files[std::size_t(s)] = findDataFile(name);
        if (files[std::size_t(s)].isEmpty())
            report(QStringLiteral("%1 がありません").arg(name));
    }
    player_.reset(make(files, [this](const QString& why) { report(why); }));
    qCDebug(lcSound) << "module" << path << "loaded";
}

void QtSound::carryOut()
{
    std::array<Pending, kSounds.size()> now;
    {
        const std::lock_guard lock(mutex_);
        now = pending_;
        pending_ = {};
        woken_ = false;
    }
    load();
    if (!player_)
        return;
    // Stops first, so that the roll ends as the chime begins.
    for (Sound s : kSounds)
        if (now[std::size_t(s)].wish == Wish::Stop)
            player_->stop(s);
    const auto due = Clock::now() - kStale;
    for (Sound s : kSounds)
        if (now[std::size_t(s)].wish == Wish::Play && now[std::size_t(s)].at >= due)
            player_->play(s);
}

void QtSound::report(const QString& why)
{
    // Each reason is traced; the operator is told the first.
    qCDebug(lcSound).noquote() << why;
    if (reported_.exchange(true))
        return;
    std::fprintf(stderr, "marlop-bingo: 音が出せません（%s）。ゲームは音なしで続けられます。\n", qPrintable(why));
    std::fflush(stderr);
}

void QtSound::filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtSound* self = filtering;
    if (self && type != QtDebugMsg && type != QtInfoMsg && QThread::currentThread() == &self->thread_) {
        self->report(text);
        return;
    }
    if (QtMessageHandler other = otherMessages)
        other(type, context, text);
}

} // namespace bingo
