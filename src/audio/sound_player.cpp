// The sound module: the program's one use of Qt Multimedia (see platform/sound_module.h).

#include "platform/sound_module.h"
#include "streams_player.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <memory>

namespace {

// A sound's stream on the audio output, written to directly: its samples go to the audio
// server at the write. (Qt 6.4's QSoundEffect holds every sound back for a 20 ms step of its
// own timer first, which made the chime late for its number, and lets a replayed effect's
// stream buffer shrink until it falls silent.)
class SinkStream : public bingo::AudioStream {
public:
    static std::unique_ptr<bingo::AudioStream> open(const QAudioDevice& output, const bingo::Pcm& sound)
    {
        QAudioFormat format;
        format.setSampleRate(sound.rate);
        format.setChannelCount(sound.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        auto sink = std::make_unique<QAudioSink>(output, format);
        sink->setBufferSize(format.bytesForDuration(qint64(bingo::kStreamMs) * 1000));
        QIODevice* into = sink->start();
        if (!into || sink->error() != QAudio::NoError)
            return nullptr;
        return std::make_unique<SinkStream>(std::move(sink), into);
    }

    SinkStream(std::unique_ptr<QAudioSink> sink, QIODevice* into) : sink_(std::move(sink)), into_(into) {}

    bool failed() const override { return sink_->state() == QAudio::StoppedState; }
    bool playing() const override { return sink_->state() == QAudio::ActiveState; }
    qsizetype room() const override { return sink_->bytesFree(); }
    qsizetype write(const char* data, qsizetype size) override { return std::max<qint64>(0, into_->write(data, size)); }

private:
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* into_; // the sink's, gone with it
};

} // namespace

extern "C" Q_DECL_EXPORT bingo::SoundPlayer* bingo_make_sound_player(const bingo::SoundFiles& files,
                                                                     const bingo::SoundProblem& problem)
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        problem(QCoreApplication::translate("sound_player", "音声の出力先がありません"));
        return nullptr;
    }
    bingo::Sounds sounds;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].isEmpty())
            continue;
        bingo::Result<bingo::Pcm> pcm = bingo::loadWav(files[i]);
        if (pcm.ok())
            sounds[i] = std::move(pcm.value);
        else
            problem(QCoreApplication::translate("sound_player", "%1 を読めません（%2）").arg(files[i], pcm.status.reason));
    }
    return new bingo::StreamsPlayer(
        std::move(sounds), [output](const bingo::Pcm& sound) { return SinkStream::open(output, sound); }, problem);
}

static_assert(std::is_same_v<decltype(&bingo_make_sound_player), bingo::MakeSoundPlayer>);
