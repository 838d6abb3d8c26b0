// The voice module: the program's one use of espeak-ng (see platform/sound_module.h), reading
// the words it is given with espeak-ng's Japanese voice into samples for the sound module.

#include "platform/sound_module.h"

#include <QCoreApplication>
#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace {

// espeak-ng keeps one state for the whole process, which sound objects side by side would
// share: every call into it holds this lock.
std::mutex synthesizer;

int collect(short* samples, int count, espeak_EVENT* events)
{
    auto* into = static_cast<QByteArray*>(events->user_data);
    if (samples && count > 0)
        into->append(reinterpret_cast<const char*>(samples), qsizetype(count) * 2);
    return 0;
}

class EspeakSpeaker : public bingo::Speaker {
public:
    EspeakSpeaker(int rate, bingo::SoundProblem problem) : rate_(rate), problem_(std::move(problem)) {}

    bingo::Pcm say(const QString& words) override
    {
        const QByteArray text = words.toUtf8();
        QByteArray samples;
        bool read = false;
        {
            const std::lock_guard lock(synthesizer);
            espeak_SetSynthCallback(collect);
            read = espeak_Synth(text.constData(), std::size_t(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                nullptr, &samples)
                       == EE_OK
                   && espeak_Synchronize() == EE_OK;
        }
        if (!read || samples.isEmpty()) {
            problem_(QCoreApplication::translate("speaker", "音声合成が「%1」を読めません").arg(words));
            return {};
        }
        return {1, rate_, samples};
    }

private:
    int rate_;
    bingo::SoundProblem problem_;
};

} // namespace

extern "C" Q_DECL_EXPORT bingo::Speaker* bingo_make_speaker(const bingo::SoundProblem& problem)
{
    const std::lock_guard lock(synthesizer);
    // Once for the process: the module stays loaded, and with it the synthesizer's state.
    static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        problem(QCoreApplication::translate("speaker", "音声合成を始められません（espeak-ng のデータがありません）"));
        return nullptr;
    }
    if (espeak_SetVoiceByName(bingo::kVoiceName) != EE_OK) {
        problem(QCoreApplication::translate("speaker", "音声合成に日本語の声（%1）がありません").arg(QLatin1String(bingo::kVoiceName)));
        return nullptr;
    }
    return new EspeakSpeaker(rate, problem);
}

static_assert(std::is_same_v<decltype(&bingo_make_speaker), bingo::MakeSpeaker>);
