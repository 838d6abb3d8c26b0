#include "streams_player.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

namespace bingo {

namespace {

// What the words of a call wait for: the chime of its number, and the fanfare of the last.
constexpr std::array kWordsWaitFor{Sound::Chime, Sound::Fanfare};

} // namespace

StreamsPlayer::StreamsPlayer(Sounds sounds, OpenStream open, SoundProblem problem, std::chrono::milliseconds topUpEvery)
    : open_(std::move(open)), problem_(std::move(problem))
{
    for (std::size_t i = 0; i < sounds.size(); ++i)
        tracks_[i].sound = std::move(sounds[i]);
    topUps_.setTimerType(Qt::PreciseTimer);
    topUps_.setInterval(topUpEvery);
    QObject::connect(&topUps_, &QTimer::timeout, &topUps_, [this] { feed(); });
}

void StreamsPlayer::play(Sound s)
{
    Track& t = tracks_[std::size_t(s)];
    if (t.sound.samples.isEmpty())
        return;
    start(t);
    feed();
}

void StreamsPlayer::stop(Sound s)
{
    take(tracks_[std::size_t(s)], nullptr);
}

void StreamsPlayer::say(Pcm words)
{
    if (words.samples.isEmpty())
        return;
    words_.sound = std::move(words);
    wordsWaiting_ = true;
    // Words being read stop as their stream goes.
    take(words_, nullptr);
    feed();
}

void StreamsPlayer::hush()
{
    wordsWaiting_ = false;
    take(words_, nullptr);
    feed();
}

void StreamsPlayer::start(Track& t)
{
    std::unique_ptr<AudioStream> stream = open_(t.sound);
    if (!stream) {
        problem_(QCoreApplication::translate("streams_player", "音声の出力を開けません"));
        return;
    }
    // The sound playing until now stops as its stream goes.
    take(t, std::move(stream));
}

// The track has its new stream, or none, before the old one goes: a closing stream of Qt 6.4's
// handles the thread's pending events, so a later request or a top-up may run right then, and
// must find the track whole.
void StreamsPlayer::take(Track& t, std::unique_ptr<AudioStream> stream)
{
    std::unique_ptr<AudioStream> gone = std::exchange(t.stream, std::move(stream));
    t.sent = 0;
    gone.reset();
}

void StreamsPlayer::topUp(Track& t)
{
    if (!t.stream)
        return;
    const qsizetype left = t.sound.samples.size() - t.sent;
    if (t.stream->failed()) {
        problem_(QCoreApplication::translate("streams_player", "音声の出力が止まりました"));
        take(t, nullptr);
    } else if (left > 0) {
        const qsizetype room = std::min(left, t.stream->room());
        if (room > 0)
            t.sent += t.stream->write(t.sound.samples.constData() + t.sent, room);
    } else if (!t.stream->playing()) {
        // Written out, and now that it has run dry, played out.
        take(t, nullptr);
    }
}

void StreamsPlayer::feed()
{
    for (Track& t : tracks_)
        topUp(t);
    if (wordsWaiting_
        && std::none_of(kWordsWaitFor.begin(), kWordsWaitFor.end(),
                        [this](Sound s) { return bool(tracks_[std::size_t(s)].stream); })) {
        wordsWaiting_ = false;
        start(words_);
    }
    topUp(words_);
    if (wordsWaiting_ || words_.stream
        || std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return bool(t.stream); })) {
        if (!topUps_.isActive())
            topUps_.start();
    } else {
        topUps_.stop();
    }
}

} // namespace bingo
