// A sound module of the tests that writes every request its player is given to standard error,
// one line each: "test player: play chime", "test player: say 1 channel, 22050 Hz, sounding".

#include "platform/sound_module.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* name(bingo::Sound s)
{
    switch (s) {
    case bingo::Sound::Roll: return "roll";
    case bingo::Sound::Chime: return "chime";
    case bingo::Sound::Fanfare: return "fanfare";
    }
    return "?";
}

void line(const char* text)
{
    std::fprintf(stderr, "test player: %s\n", text);
    std::fflush(stderr);
}

class Player : public bingo::SoundPlayer {
public:
    void play(bingo::Sound s) override { line((std::string("play ") + name(s)).c_str()); }
    void stop(bingo::Sound s) override { line((std::string("stop ") + name(s)).c_str()); }
    void say(bingo::Pcm words) override
    {
        const auto* s = reinterpret_cast<const std::int16_t*>(words.samples.constData());
        const bool sounding = std::any_of(s, s + words.samples.size() / 2, [](std::int16_t v) { return std::abs(int(v)) > 2000; });
        line(("say " + std::to_string(words.channels) + " channel, " + std::to_string(words.rate) + " Hz, "
              + (sounding ? "sounding" : "silent"))
                 .c_str());
    }
    void hush() override { line("hush"); }
};

} // namespace

extern "C" Q_DECL_EXPORT bingo::SoundPlayer* bingo_make_sound_player(const bingo::SoundFiles&, const bingo::SoundProblem&)
{
    return new Player;
}

static_assert(std::is_same_v<decltype(&bingo_make_sound_player), bingo::MakeSoundPlayer>);
