#pragma once

#include "core/game_events.h"

namespace bingo {

class SettingsStore;
class SoundOutput;

// The sounds of a game: a snare roll struck again at every roulette tick, so that the roll
// quickens with the roulette; a chime at the drawn number; a fanfare when the game has its
// last number. On unless the operator turned them off, which is remembered between runs.
class GameSounds : public GameListener {
public:
    GameSounds(SettingsStore& settings, SoundOutput& sound);

    bool on() const { return on_; }
    // Off silences at once whatever is playing, the words being read too.
    void setOn(bool on);

    void rouletteTick(int shown) override;
    void drawn(int number) override;
    void gameOver() override;

private:
    SettingsStore& settings_;
    SoundOutput& sound_;
    bool on_;
};

} // namespace bingo
