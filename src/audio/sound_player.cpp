// The sound module: the program's one use of Qt Multimedia (see platform/sound_module.h).

#include "platform/sound_module.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace {

using bingo::Sound;

// Each play is a QSoundEffect of its own: Qt 6.4 keeps the audio stream's buffer size from one
// play of an effect to the next, where PulseAudio hands back less each time, so an effect
// played again and again (the roll, nine times a roulette) falls silent after a few plays.
// A fresh effect starts from the default buffer. The sound stays decoded meanwhile, since a
// second effect, never played, holds it; a fresh effect of a decoded sound is ready at once.
class EffectsPlayer : public bingo::SoundPlayer {
public:
    EffectsPlayer(const QAudioDevice& output, const bingo::SoundFiles& files, const bingo::SoundProblem& problem)
        : output_(output)
    {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].isEmpty())
                continue;
            Voice& v = voices_[i];
            v.source = QUrl::fromLocalFile(files[i]);
            v.holder = std::make_unique<QSoundEffect>(output_);
            QSoundEffect* e = v.holder.get();
            const QString file = files[i];
            QObject::connect(e, &QSoundEffect::statusChanged, e, [e, file, problem] {
                if (e->status() == QSoundEffect::Error)
                    problem(QStringLiteral("%1 を読めません").arg(file));
            });
            e->setSource(v.source);
        }
    }

    void play(Sound s) override
    {
        Voice& v = voices_[std::size_t(s)];
        if (!v.holder || v.holder->status() == QSoundEffect::Error)
            return;
        // The sound playing until now stops as its effect goes.
        v.playing = std::make_unique<QSoundEffect>(output_);
        v.playing->setSource(v.source);
        v.playing->play();
    }

    void stop(Sound s) override { voices_[std::size_t(s)].playing.reset(); }

private:
    struct Voice {
        QUrl source;
        std::unique_ptr<QSoundEffect> holder;
        std::unique_ptr<QSoundEffect> playing;
    };

    QAudioDevice output_;
    std::array<Voice, bingo::kSounds.size()> voices_;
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
    return new EffectsPlayer(output, files, problem);
}

static_assert(std::is_same_v<decltype(&bingo_make_sound_player), bingo::MakeSoundPlayer>);
