// The sound module: the program's one use of Qt Multimedia (see platform/sound_module.h).

#include "platform/sound_module.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

namespace {

using bingo::Sound;

// One QSoundEffect a sound: each holds its file decoded, so that a play starts at once.
class EffectsPlayer : public bingo::SoundPlayer {
public:
    EffectsPlayer(const QAudioDevice& output, const bingo::SoundFiles& files, const bingo::SoundProblem& problem)
    {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (files[i].isEmpty())
                continue;
            auto effect = std::make_unique<QSoundEffect>(output);
            QSoundEffect* e = effect.get();
            const QString file = files[i];
            QObject::connect(e, &QSoundEffect::statusChanged, e, [e, file, problem] {
                if (e->status() == QSoundEffect::Error)
                    problem(QStringLiteral("%1 を読めません").arg(file));
            });
            e->setSource(QUrl::fromLocalFile(file));
            effects_[i] = std::move(effect);
        }
    }

    void play(Sound s) override
    {
        if (QSoundEffect* e = effect(s))
            e->play();
    }

    void stop(Sound s) override
    {
        if (QSoundEffect* e = effect(s))
            e->stop();
    }

private:
    QSoundEffect* effect(Sound s) const { return effects_[std::size_t(s)].get(); }

    std::array<std::unique_ptr<QSoundEffect>, bingo::kSounds.size()> effects_;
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
