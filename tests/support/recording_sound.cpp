#include "recording_sound.h"

namespace bingo::test {

namespace {

const char* word(Sound s)
{
    switch (s) {
    case Sound::Roll: return "roll";
    case Sound::Chime: return "chime";
    case Sound::Fanfare: return "fanfare";
    }
    return "?";
}

} // namespace

void RecordingSound::record(const char* what, Sound s)
{
    log << QStringLiteral("%1 %2 %3").arg(clock.now()).arg(QLatin1String(what), QLatin1String(word(s)));
}

void RecordingSound::say(const QString& words)
{
    log << QStringLiteral("%1 say %2").arg(clock.now()).arg(words);
}

void RecordingSound::hush()
{
    log << QStringLiteral("%1 hush").arg(clock.now());
}

QStringList RecordingSound::requestsSince(std::int64_t ms) const
{
    QStringList out;
    for (const QString& entry : log)
        if (entry.section(QLatin1Char(' '), 0, 0).toLongLong() >= ms)
            out << entry.section(QLatin1Char(' '), 1);
    return out;
}

} // namespace bingo::test
