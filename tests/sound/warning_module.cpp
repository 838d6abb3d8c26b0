// A sound module of the tests that plays nothing and speaks up in its sound thread, as Qt
// Multimedia does where there is no audio server: a warning and a note as it is loaded, a
// warning at every stop.

#include "platform/sound_module.h"

#include <QtGlobal>

namespace {

class Player : public bingo::SoundPlayer {
public:
    void play(bingo::Sound) override {}
    void stop(bingo::Sound) override { qWarning("test module: cannot stop"); }
    void say(bingo::Pcm) override {}
    void hush() override {}
};

} // namespace

extern "C" Q_DECL_EXPORT bingo::SoundPlayer* bingo_make_sound_player(const bingo::SoundFiles&, const bingo::SoundProblem&)
{
    qWarning("test module: no audio server");
    qDebug("test module: loaded");
    return new Player;
}

static_assert(std::is_same_v<decltype(&bingo_make_sound_player), bingo::MakeSoundPlayer>);
