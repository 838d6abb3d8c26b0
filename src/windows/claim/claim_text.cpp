#include "windows/claim/claim_text.h"

#include "core/numbers.h"

#include <QStringList>

namespace bingo {

QString eventCaption(const Event& event)
{
    return QStringLiteral("%1（%2〜、%3 枚）")
        .arg(event.current ? QStringLiteral("この大会") : QStringLiteral("前の大会"),
             event.started.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")))
        .arg(event.sheetCount);
}

QString callCaption(int call, Integer number)
{
    return QStringLiteral("%1 回目（%2-%3）").arg(call).arg(letterOf(number)).arg(number);
}

QString patternCaption(const Pattern& pattern)
{
    static const char* const kNames[patternKindCount] = {"1 列", "2 列", "3 列", "四すみ", "X", "ふち", "全部",
                                                         "好きな形"};
    return QString::fromUtf8(kNames[std::size_t(pattern.kind)]);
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
            names << QStringLiteral("横 %1").arg(row + 1);
    for (int column = 0; column < 5; ++column)
        if (lines & lineBit(columnLine(column)))
            names << QStringLiteral("縦 %1").arg(QLatin1String(kColumns[column]));
    if (lines & lineBit(diagonalFromTopLeft))
        names << QStringLiteral("斜め ＼");
    if (lines & lineBit(diagonalFromBottomLeft))
        names << QStringLiteral("斜め ／");
    return names.join(QStringLiteral("・"));
}

} // namespace bingo
