/*
 * Reads a drawn number aloud as Japanese words and falls quiet when the next roulette ticks or the
 * game is cleared. A number goes through callWords, which builds the kana, and say speaks it if
 * both this switch and that of the sounds are on. The speaking_ flag links say and hush, so that
 * hush reaches the shared output only after words were asked for.
 */
#include "windows/main/game_voice.h"

#include "core/numbers.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "windows/main/game_sounds.h"

#include <QSettings>

#include <array>

namespace bingo {

namespace {

const QString kOnKey = QStringLiteral("voice/on");

// The letters as they are called: ビー, not espeak-ng's English "bee".
QString letterWords(const QString& letter)
{
    if (letter == QLatin1String("B"))
        return QStringLiteral("ビー");
    if (letter == QLatin1String("I"))
        return QStringLiteral("アイ");
    if (letter == QLatin1String("N"))
        return QStringLiteral("エヌ");
    if (letter == QLatin1String("G"))
        return QStringLiteral("ジー");
    return QStringLiteral("オー");
}

// The numbers as they are called: 4 よん, 7 なな and 9 きゅう, the readings that cannot be
// misheard, and the tens before the ones (よんじゅうなな).
QString numberWords(int n)
{
    static const std::array<const char16_t*, 10> kDigits{u"",   u"いち", u"に",   u"さん", u"よん",
                                                        u"ご", u"ろく", u"なな", u"はち", u"きゅう"};
    // A single ten is called without a digit before it: 15 gives tens 1 and ones 5, so じゅうご, while
    // 47 gives よんじゅうなな.
    const int tens = n / 10;
    const int ones = n % 10;
    QString words;
    if (tens > 1)
        words += QString::fromUtf16(kDigits[std::size_t(tens)]);
    if (tens > 0)
        words += QStringLiteral("じゅう");
    return words + QString::fromUtf16(kDigits[std::size_t(ones)]);
}

} // namespace

QString callWords(int number)
{
    // letterWords answers オー for whatever is not B, I, N or G, so a number outside the card has to
    // be stopped here.
    if (number < 1 || number > 75)
        return {};
    return letterWords(letterOf(number)) + QStringLiteral(" の ") + numberWords(number);
}

GameVoice::GameVoice(SettingsStore& settings, SoundOutput& sound, const GameSounds& sounds)
    : settings_(settings), sound_(sound), sounds_(sounds), on_(settings.openSettings()->value(kOnKey, false).toBool())
{
    if (on_ && sounds_.on())
        sound_.prepareVoice();
}

void GameVoice::setOn(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    settings_.keep(kOnKey, on);
    if (!on)
        hush();
    else if (sounds_.on())
        sound_.prepareVoice();
}

void GameVoice::repeat(int number)
{
    say(number);
}

void GameVoice::rouletteTick(int)
{
    hush();
}

void GameVoice::drawn(int number)
{
    say(number);
}

void GameVoice::clearing()
{
    hush();
}

void GameVoice::say(int number)
{
    const QString words = callWords(number);
    if (!on_ || !sounds_.on() || words.isEmpty())
        return;
    sound_.say(words);
    speaking_ = true;
}

void GameVoice::hush()
{
    // rouletteTick comes here at each tick; the flag lets only the first one after a call through
    // to the output.
    if (!speaking_)
        return;
    speaking_ = false;
    sound_.hush();
}

} // namespace bingo
