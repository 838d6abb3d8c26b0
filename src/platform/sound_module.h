#pragma once

#include "platform/sound.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

namespace bingo {

// The program plays its sounds through Qt Multimedia, which lives in a module of its own
// (src/audio), loaded once the program is up: linked into the program, Qt Multimedia and
// the two dozen libraries it brings would be loaded at every start, before the first window.
// The voice that reads the calls, espeak-ng, is a module of its own too, loaded only once the
// calls are to be read: the sounds play without it, also where it cannot be loaded.

// A sound as an audio stream takes it: 16-bit samples in the machine's byte order, the
// channels of each frame side by side.
struct Pcm {
    int channels = 0;
    int rate = 0;
    QByteArray samples;
};

// A player made by the module. It belongs to the thread that made it, which runs an event
// loop: it is used and destroyed there only.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(Sound s) = 0;
    virtual void stop(Sound s) = 0;
    // Plays the words once neither the chime nor the fanfare sounds any more: a call is read
    // after its chime. Words that wait or are being read give way to them.
    virtual void say(Pcm words) = 0;
    // Silences the words being read or waiting.
    virtual void hush() = 0;
};

// Why a sound cannot be played, in a few words; called in the player's thread.
using SoundProblem = std::function<void(const QString& why)>;

// The sound files, in the order of kSounds; an empty path for one that is missing.
using SoundFiles = std::array<QString, kSounds.size()>;

// The module's entry point: a player of the files on the default audio output, or none where
// nothing can be played at all. Every reason for silence goes to problem.
using MakeSoundPlayer = SoundPlayer* (*)(const SoundFiles& files, const SoundProblem& problem);
inline constexpr char kMakeSoundPlayer[] = "bingo_make_sound_player";
// The module's file, found with findModule().
inline constexpr char kSoundModule[] = "sound.so";

// A speech synthesizer made by the voice module, used in one thread at a time.
class Speaker {
public:
    virtual ~Speaker() = default;
    // The words read aloud, as a sound of one channel; no samples where they cannot be read,
    // and then the synthesizer's problem was told why.
    virtual Pcm say(const QString& words) = 0;
};

// The voice module's entry point: the synthesizer, or none where it cannot speak (the reason
// goes to problem).
using MakeSpeaker = Speaker* (*)(const SoundProblem& problem);
inline constexpr char kMakeSpeaker[] = "bingo_make_speaker";
inline constexpr char kVoiceModule[] = "voice.so";
// The synthesizer's voice: espeak-ng's Japanese, which reads kana.
inline constexpr char kVoiceName[] = "ja";

} // namespace bingo
