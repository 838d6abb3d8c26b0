// The sound module: the program's one use of Qt Multimedia (see platform/sound_module.h).

#include "platform/sound_module.h"
#include "wav.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

using bingo::Sound;

// What a stream is asked to hold: the start of a sound goes out in one write, the rest in the
// top-ups, each well before the stream would run dry.
constexpr qint64 kBufferUs = 200'000;
constexpr int kTopUpMs = 50;

// Each play opens a stream of its own on the output and writes the sound's samples straight
// into it, so that they reach the audio server a millisecond or so after the request: the chime
// comes with its number. (Qt 6.4's QSoundEffect holds every sound back for a 20 ms step of its
// own timer first, and lets a replayed effect's stream buffer shrink until it falls silent.)
// A stop closes the stream, and what it still held is dropped; a stream that has played its
// whole sound is closed too, so that the output may rest between sounds.
class StreamsPlayer : public bingo::SoundPlayer {
public:
    StreamsPlayer(const QAudioDevice& output, const bingo::SoundFiles& files, const bingo::SoundProblem& problem)
        : output_(output), problem_(problem)
    {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].isEmpty())
                continue;
            bingo::Result<bingo::Pcm> pcm = bingo::loadWav(files[i]);
            if (!pcm.ok()) {
                problem(QStringLiteral("%1 を読めません（%2）").arg(files[i], pcm.status.reason));
                continue;
            }
            Voice& v = voices_[i];
            v.format.setSampleRate(pcm.value.rate);
            v.format.setChannelCount(pcm.value.channels);
            v.format.setSampleFormat(QAudioFormat::Int16);
            v.samples = std::move(pcm.value.samples);
        }
        topUps_.setTimerType(Qt::PreciseTimer);
        topUps_.setInterval(kTopUpMs);
        QObject::connect(&topUps_, &QTimer::timeout, &topUps_, [this] { feed(); });
    }

    void play(Sound s) override
    {
        Voice& v = voices_[std::size_t(s)];
        if (v.samples.isEmpty())
            return;
        // The sound playing until now stops as its stream goes.
        v.stream = std::make_unique<QAudioSink>(output_, v.format);
        v.stream->setBufferSize(v.format.bytesForDuration(kBufferUs));
        v.into = v.stream->start();
        v.sent = 0;
        if (!v.into || v.stream->error() != QAudio::NoError) {
            problem_(QStringLiteral("音声の出力を開けません"));
            v.stream.reset();
            return;
        }
        feed();
    }

    void stop(Sound s) override { voices_[std::size_t(s)].stream.reset(); }

private:
    struct Voice {
        QAudioFormat format;
        QByteArray samples;
        std::unique_ptr<QAudioSink> stream;
        QIODevice* into = nullptr; // the stream's, gone with it
        qsizetype sent = 0;
    };

    // Gives every open stream what it has room for, and closes the ones that are done.
    void feed()
    {
        bool open = false;
        for (Voice& v : voices_) {
            if (!v.stream)
                continue;
            if (v.stream->state() == QAudio::StoppedState) {
                // The output went away under the sound.
                problem_(QStringLiteral("音声の出力が止まりました"));
                v.stream.reset();
                continue;
            }
            const qsizetype left = v.samples.size() - v.sent;
            if (left == 0) {
                // Written out, and once the stream has run dry, played out.
                if (v.stream->state() != QAudio::ActiveState) {
                    v.stream.reset();
                    continue;
                }
            } else {
                const qsizetype room = std::min<qsizetype>(left, v.stream->bytesFree());
                if (room > 0)
                    v.sent += std::max<qint64>(0, v.into->write(v.samples.constData() + v.sent, room));
            }
            open = true;
        }
        if (!open)
            topUps_.stop();
        else if (!topUps_.isActive())
            topUps_.start();
    }

    QAudioDevice output_;
    bingo::SoundProblem problem_;
    std::array<Voice, bingo::kSounds.size()> voices_;
    QTimer topUps_;
};

} // namespace

extern "C" Q_DECL_EXPORT bingo::SoundPlayer* bingo_make_sound_player(const bingo::SoundFiles& files,
                                                                     const bingo::SoundProblem& problem)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        problem(QStringLiteral("音声の出力先がありません"));
        return nullptr;
    }
    return new StreamsPlayer(output, files, problem);
}

static_assert(std::is_same_v<decltype(&bingo_make_sound_player), bingo::MakeSoundPlayer>);
