/*
 * Turns game events into sounds through a shared sound output, with the game sounds gated by one
 * on/off flag that is read from the settings at construction and stored again when it changes.
 */
#include "windows/main/game_sounds.h"

#include "platform/settings_store.h"
#include "platform/sound.h"

#include <QSettings>

namespace bingo {

namespace {

const QString kOnKey = QStringLiteral("sound/on");

} // namespace

GameSounds::GameSounds(SettingsStore& settings, SoundOutput& sound)
    : settings_(settings), sound_(sound), on_(settings.openSettings()->value(kOnKey, true).toBool())
{
    if (on_)
        sound_.prepare();
}

void GameSounds::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    settings_.keep(kOnKey, on);
    if (on) {
        sound_.prepare();
        return;
    }
    for (Sound s : kSounds)
        sound_.stop(s);
    sound_.hush();
}

void GameSounds::rouletteTick(int)
{
    if (on_)
        sound_.play(Sound::Roll);
}

void GameSounds::drawn(int)
{
    if (!on_)
        return;
    // The roll ends before the chime starts, so the two do not sound together.
    sound_.stop(Sound::Roll);
    sound_.play(Sound::Chime);
}

void GameSounds::gameOver()
{
    if (on_)
        sound_.play(Sound::Fanfare);
}

} // namespace bingo
