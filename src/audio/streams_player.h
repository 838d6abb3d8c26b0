#pragma once

#include "platform/sound_module.h"
#include "wav.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace bingo {

// One play of a sound on the audio output, written as it goes.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // The output went away under it.
    virtual bool failed() const = 0;
    // Still playing what it was given; false once it has run dry.
    virtual bool playing() const = 0;
    // How many bytes it takes now.
    virtual qsizetype room() const = 0;
    // Takes up to size bytes; how many it took.
    virtual qsizetype write(const char* data, qsizetype size) = 0;
};

// What a stream is asked to hold, in milliseconds: the start of a sound goes out in one write,
// the rest in top-ups, each well before the stream would run dry.
inline constexpr int kStreamMs = 200;

// A stream for the sound, open and empty; none when the output cannot give one.
using OpenStream = std::function<std::unique_ptr<AudioStream>(const Pcm& sound)>;

// The sounds, in the order of kSounds; one without samples is not played.
using Sounds = std::array<Pcm, kSounds.size()>;

// Each play opens a stream of its own and writes the sound's samples straight into it, as much
// as it takes at once, the rest in top-ups: the first samples reach the audio server right after
// the request. A new play of a sound replaces its stream, a stop closes it and drops what it
// still held, and a stream that has played its whole sound is closed too, so that the output
// may rest between sounds. Words to be read wait until the chime and the fanfare have been
// played out, and then play the same way.
class StreamsPlayer : public SoundPlayer {
public:
    StreamsPlayer(Sounds sounds, OpenStream open, SoundProblem problem,
                  std::chrono::milliseconds topUpEvery = std::chrono::milliseconds(kStreamMs / 4));

    void play(Sound s) override;
    void stop(Sound s) override;
    void say(Pcm words) override;
    void hush() override;

    // Gives every open stream what it has room for, closes the ones that are done, and starts
    // the words once nothing they wait for sounds. The player's own timer calls it while a
    // stream is open or words wait, every topUpEvery.
    void feed();

private:
    struct Track {
        Pcm sound;
        std::unique_ptr<AudioStream> stream;
        qsizetype sent = 0;
    };

    void start(Track& t);
    void topUp(Track& t);
    static void take(Track& t, std::unique_ptr<AudioStream> stream);

    OpenStream open_;
    SoundProblem problem_;
    std::array<Track, kSounds.size()> tracks_;
    Track words_;
    bool wordsWaiting_ = false;
    QTimer topUps_;
};

} // namespace bingo
