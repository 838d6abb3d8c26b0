#include "windows/main/game_sounds.h"

#include "platform/services.h"

#include <QSettings>

namespace bingo {

namespace {

const QString kOnKey = QStringLiteral("sound/on");

} // namespace

GameSounds::GameSounds(Services& services) : svc(services), on_(services.openSettings()->value(kOnKey, true).toBool())
{
    if (on_)
        svc.sound().prepare();
}

void GameSounds::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    const std::unique_ptr<QSettings> settings = svc.openSettings();
    settings->setValue(kOnKey, on);
    // Kept at once: a program that is killed later still remembers the choice.
    settings->sync();
    if (on) {
        svc.sound().prepare();
        return;
    }
    for (Sound s : kSounds)
        svc.sound().stop(s);
    svc.sound().hush();
}

void GameSounds::rouletteTick(int)
{
    if (on_)
        svc.sound().play(Sound::Roll);
}

void GameSounds::drawn(int)
{
    if (!on_)
        return;
    svc.sound().stop(Sound::Roll);
    svc.sound().play(Sound::Chime);
}

void GameSounds::gameOver()
{
    if (on_)
        svc.sound().play(Sound::Fanfare);
}

} // namespace bingo
