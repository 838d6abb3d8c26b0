#pragma once

#include "platform/sound.h"

#include <QString>

#include <array>
#include <functional>

namespace bingo {

// The program plays its sounds through Qt Multimedia, which lives in a module of its own
// (src/audio), loaded once the program is up: linked into the program, Qt Multimedia and
// the two dozen libraries it brings would be loaded at every start, before the first window.

// A player made by the module. It belongs to the thread that made it, which runs an event
// loop: it is used and destroyed there only.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(Sound s) = 0;
    virtual void stop(Sound s) = 0;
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

} // namespace bingo
