#pragma once

#include <array>

namespace bingo {

// The program's own sounds. The build synthesizes each into a WAV file of the data folder
// (tools/make_sounds.cpp); nothing is taken from elsewhere.
enum class Sound { Roll, Chime, Fanfare };

inline constexpr std::array kSounds{Sound::Roll, Sound::Chime, Sound::Fanfare};

// The bare name of a sound's file in the data folder.
constexpr const char* soundFile(Sound s)
{
    switch (s) {
    case Sound::Roll: return "drumroll.wav";
    case Sound::Chime: return "chime.wav";
    case Sound::Fanfare: return "fanfare.wav";
    }
    return "";
}

// Where the windows ask for a sound. Neither call waits for the sound device, and a sound
// that cannot be played is left out: the game never waits for, or stops at, a sound.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Gets the sounds ready in the background, so that the first one starts on time.
    virtual void prepare() = 0;
    // Starts the sound from its beginning, also when it is playing already.
    virtual void play(Sound s) = 0;
    // Silences the sound if it is playing.
    virtual void stop(Sound s) = 0;
};

} // namespace bingo
