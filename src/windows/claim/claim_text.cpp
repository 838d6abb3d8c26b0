#include "windows/claim/claim_text.h"

#include "core/numbers.h"

#include <QCoreApplication>
#include <QStringList>

namespace bingo {

QString eventCaption(const Event& event)
{
    return QCoreApplication::translate("claim_text", "%1（%2〜、%3 枚）")
        .arg(event.current ? QCoreApplication::translate("claim_text", "この大会") : QCoreApplication::translate("claim_text", "前の大会"),
             event.started.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")))
        .arg(event.sheetCount);
}

QString callCaption(int call, Integer number)
{
    return QCoreApplication::translate("claim_text", "%1 回目（%2-%3）").arg(call).arg(letterOf(number)).arg(number);
}

QString patternCaption(const Pattern& pattern)
{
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

QString completionCaption(const Pattern& pattern, LineSet lines)
{
    return pattern.lineCount() > 0 ? lineCaption(lines) : patternCaption(pattern);
}

QString lineCaption(LineSet lines)
{
    static const char* const kColumns[5] = {"B", "I", "N", "G", "O"};
    QStringList names;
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
