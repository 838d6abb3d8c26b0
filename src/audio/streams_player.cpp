#include "streams_player.h"

#include <algorithm>
#include <utility>

namespace bingo {

StreamsPlayer::StreamsPlayer(Sounds sounds, OpenStream open, SoundProblem problem, std::chrono::milliseconds topUpEvery)
    : open_(std::move(open)), problem_(std::move(problem))
{
    for (std::size_t i = 0; i < sounds.size(); ++i)
        voices_[i].sound = std::move(sounds[i]);
    topUps_.setTimerType(Qt::PreciseTimer);
    topUps_.setInterval(topUpEvery);
    QObject::connect(&topUps_, &QTimer::timeout, &topUps_, [this] { feed(); });
}

void StreamsPlayer::play(Sound s)
{
    Voice& v = voices_[std::size_t(s)];
    if (v.sound.samples.isEmpty())
        return;
    std::unique_ptr<AudioStream> stream = open_(v.sound);
    if (!stream) {
        problem_(QStringLiteral("音声の出力を開けません"));
        return;
    }
    // The sound playing until now stops as its stream goes.
    take(v, std::move(stream));
    feed();
}

void StreamsPlayer::stop(Sound s)
{
    take(voices_[std::size_t(s)], nullptr);
}

// The voice has its new stream, or none, before the old one goes: a closing stream of Qt 6.4's
// handles the thread's pending events, so a later request or a top-up may run right then, and
// must find the voice whole.
void StreamsPlayer::take(Voice& v, std::unique_ptr<AudioStream> stream)
{
    std::unique_ptr<AudioStream> gone = std::exchange(v.stream, std::move(stream));
    v.sent = 0;
    gone.reset();
}

void StreamsPlayer::feed()
{
    for (Voice& v : voices_) {
        if (!v.stream)
            continue;
        const qsizetype left = v.sound.samples.size() - v.sent;
        if (v.stream->failed()) {
            problem_(QStringLiteral("音声の出力が止まりました"));
            take(v, nullptr);
        } else if (left > 0) {
            const qsizetype room = std::min(left, v.stream->room());
            if (room > 0)
                v.sent += v.stream->write(v.sound.samples.constData() + v.sent, room);
        } else if (!v.stream->playing()) {
            // Written out, and now that it has run dry, played out.
            take(v, nullptr);
        }
    }
    if (std::none_of(voices_.begin(), voices_.end(), [](const Voice& v) { return bool(v.stream); }))
        topUps_.stop();
    else if (!topUps_.isActive())
        topUps_.start();
}

} // namespace bingo
