#pragma once

#include "core/game_events.h"

#include <QString>

namespace bingo {

class GameSounds;
class SettingsStore;
class SoundOutput;

// The words of a call as the voice reads it, in kana: the letter, then the number,
// 「ビー の じゅうご」. espeak-ng's Japanese voice reads a Latin letter in English and a numeral
// in a reading of its own, so both are written out as they are called; empty for a number
// that is not a call.
QString callWords(int number);

// "読み上げる": each call read aloud after its chime, and read again on request. Off unless the
// operator turned it on, which is remembered between runs; silent while the sounds are off.
// Words not yet read out give way when the next roulette or a new game begins.
class GameVoice : public GameListener {
public:
    GameVoice(SettingsStore& settings, SoundOutput& sound, const GameSounds& sounds);

    bool on() const { return on_; }
    void setOn(bool on);
    // "もう一度": the call read again, when the voice is on.
    void repeat(int number);

    void rouletteTick(int shown) override;
    void drawn(int number) override;
    void clearing() override;

private:
    void say(int number);
    void hush();

    SettingsStore& settings_;
    SoundOutput& sound_;
    const GameSounds& sounds_;
    bool on_;
    // Words were asked for since the last hush.
    bool speaking_ = false;
};

} // namespace bingo
