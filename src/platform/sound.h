#pragma once

#include <array>

// Declared only: the build's sound maker reads the names of the files here, and has no Qt.
class QString;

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

// Where the windows ask for a sound, or for words read aloud. No call waits for the sound
// device or the synthesizer, and what cannot be played is left out: the game never waits for,
// or stops at, a sound.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Gets the sounds ready in the background, so that the first one starts on time.
    virtual void prepare() = 0;
    // Gets the voice ready in the background as well, so that the first words come on time.
    virtual void prepareVoice() = 0;
    // Starts the sound from its beginning, also when it is playing already.
    virtual void play(Sound s) = 0;
    // Silences the sound if it is playing.
    virtual void stop(Sound s) = 0;
    // Reads the words aloud (in Japanese, written so that the voice reads them right) once
    // the chime and the fanfare asked for so far have sounded out; earlier words give way.
    virtual void say(const QString& words) = 0;
    // Silences the words being read or waiting to be.
    virtual void hush() = 0;
};

} // namespace bingo
