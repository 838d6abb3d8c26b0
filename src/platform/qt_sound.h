#pragma once

#include "platform/sound_module.h"

#include <QObject>
#include <QString>

#include <memory>

namespace bingo {

class SoundWorker;

// The program's sounds and its voice, played in a thread of their own by the sound module, the
// words synthesized there by the voice module: opening an audio
// stream takes a millisecond or more, which the roulette's ticks must not wait for. A request
// only notes what is wanted and wakes the thread, which carries out the latest wish for each
// sound; a play that had to wait too long is dropped, as a late sound is worse than none.
// Where no sound can be played (no module, no audio output, a file missing or unreadable),
// the game goes on in silence, and one line on standard error says why; where the voice cannot
// speak (no module, no espeak-ng), the sounds play without it, and one line says why.
//
// Nothing here waits for the audio server for long: an audio server that accepts and never
// answers holds up the sound thread inside Qt Multimedia, never the program's thread, and the
// end waits for the sound thread a moment only.
class QtSound : public SoundOutput {
public:
    // The bare file names of the sound module and the voice module, found with findModule().
    explicit QtSound(QString soundModule = QString::fromLatin1(kSoundModule),
                     QString voiceModule = QString::fromLatin1(kVoiceModule));
    ~QtSound() override;
    QtSound(const QtSound&) = delete;
    QtSound& operator=(const QtSound&) = delete;

    void prepare() override;
    void prepareVoice() override;
    void play(Sound s) override;
    void stop(Sound s) override;
    void say(const QString& words) override;
    void hush() override;

private:
    void start();

    // Lives in the program's thread: the settling wait runs there.
    QObject here_;
    // What the sound thread works on; it may have to outlive this object.
    std::unique_ptr<SoundWorker> worker_;
    bool started_ = false;
};

// Whether a sound thread is still held up inside Qt Multimedia after its sound object went. The
// process must then end without Qt Multimedia's exit handlers, which wait for that thread.
bool soundThreadHeldUp();

} // namespace bingo
