/*
 * Builds the translated captions for events, calls, patterns, rounds, prizes and lines. Each
 * function works from its arguments alone and keeps no state, so the order of calls does not
 * matter. Event captions grow step by step until they differ from the others in the list, and
 * completion captions are put together from the pattern and line captions.
 */
#include "windows/claim/claim_text.h"

#include "core/numbers.h"

#include <QCoreApplication>
#include <QStringList>

namespace bingo {

namespace {

// The start is shown in the machine's local time, so the text depends on its time zone.
QString eventStart(const Event& event, bool seconds)
{
    return event.started.toLocalTime().toString(seconds ? QStringLiteral("yyyy/MM/dd HH:mm:ss")
                                                        : QStringLiteral("yyyy/MM/dd HH:mm"));
}

QString eventName(const Event& event)
{
    return event.current ? QCoreApplication::translate("claim_text", "この大会")
                         : QCoreApplication::translate("claim_text", "前の大会");
}

QString plainCaption(const Event& event, bool seconds)
{
    return QCoreApplication::translate("claim_text", "%1（%2〜、%3 枚）")
        .arg(eventName(event), eventStart(event, seconds))
        .arg(event.sheetCount);
}

} // namespace

QString eventCaption(const Event& event, const std::vector<Event>& among)
{
    // Two events of a minute are rare (「新しい大会」 asks first), so the plain caption is the rule
    // and the longer ones only tell such events apart.
    bool seconds = false;
    // Whole captions are compared, not just starts: events of the same minute with different sheet
    // counts already read differently and need no seconds.
    for (const Event& other : among)
        if (other.id != event.id && plainCaption(other, false) == plainCaption(event, false))
            seconds = true;
    const QString caption = plainCaption(event, seconds);
    int place = 1;
    bool shared = false;
    for (const Event& other : among) {
        // Compared at the precision chosen above, so an event that the seconds have told apart no
        // longer counts as sharing the caption.
        if (other.id == event.id || plainCaption(other, seconds) != caption)
            continue;
        shared = true;
        // Adds one for each lower id, taken as older: if ids 4, 7 and 9 read the same, event 7
        // gets place 2.
        place += other.id < event.id;
    }
    if (!shared)
        return caption;
    return QCoreApplication::translate("claim_text", "%1（%2〜、%3 枚、%4 つ目）")
        .arg(eventName(event), eventStart(event, seconds))
        .arg(event.sheetCount)
        .arg(place);
}

QString callCaption(int call, Integer number)
{
    return QCoreApplication::translate("claim_text", "%1 回目（%2-%3）").arg(call).arg(letterOf(number)).arg(number);
}

QString patternCaption(const Pattern& pattern)
{
    // Indexed by the pattern's kind, so the order must follow that enum. The macro only marks the
    // texts for translation; the lookup happens at each call.
    static const char* const kNames[patternKindCount] = {
        QT_TRANSLATE_NOOP("claim_text", "1 列"), QT_TRANSLATE_NOOP("claim_text", "2 列"), QT_TRANSLATE_NOOP("claim_text", "3 列"),
        QT_TRANSLATE_NOOP("claim_text", "四すみ"), QT_TRANSLATE_NOOP("claim_text", "X"),       QT_TRANSLATE_NOOP("claim_text", "ふち"),
        QT_TRANSLATE_NOOP("claim_text", "全部"),   QT_TRANSLATE_NOOP("claim_text", "好きな形")};
    return QCoreApplication::translate("claim_text", kNames[std::size_t(pattern.kind)]);
}

QString roundCaption(int number)
{
    return QCoreApplication::translate("claim_text", "第 %1 ゲーム").arg(number);
}

QString prizeNote(const QString& prize)
{
    return prize.isEmpty() ? QString() : QCoreApplication::translate("claim_text", "（%1）").arg(prize);
}

QString completionCaption(const Pattern& pattern, LineSet lines, LineSet later)
{
    // A pattern without lines is named as a whole, and both line sets are ignored.
    if (pattern.lineCount() == 0)
        return patternCaption(pattern);
    if (later == 0)
        return lineCaption(lines);
    return QCoreApplication::translate("claim_text", "%1（後で %2）").arg(lineCaption(lines), lineCaption(later));
}

QString lineCaption(LineSet lines)
{
    static const char* const kColumns[5] = {"B", "I", "N", "G", "O"};
    QStringList names;
    // Rows count from 0 in the set and from 1 in the text, so row 3 reads "横 4". An empty set
    // gives an empty string.
    for (int row = 0; row < 5; ++row)
        if (lines & lineBit(rowLine(row)))
            names << QCoreApplication::translate("claim_text", "横 %1").arg(row + 1);
    for (int column = 0; column < 5; ++column)
        if (lines & lineBit(columnLine(column)))
            names << QCoreApplication::translate("claim_text", "縦 %1").arg(QLatin1String(kColumns[column]));
    if (lines & lineBit(diagonalFromTopLeft))
        names << QCoreApplication::translate("claim_text", "斜め ＼");
    if (lines & lineBit(diagonalFromBottomLeft))
        names << QCoreApplication::translate("claim_text", "斜め ／");
    return names.join(QCoreApplication::translate("claim_text", "・"));
}

} // namespace bingo
