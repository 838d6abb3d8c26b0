#include "windows/claim/claim_text.h"

#include "core/numbers.h"

#include <QStringList>

namespace bingo {

QString sessionCaption(const PrintSession& session)
{
    return QStringLiteral("%1 の印刷（%2 枚）")
        .arg(session.started.toString(QStringLiteral("yyyy/MM/dd HH:mm")))
        .arg(session.sheetCount);
}

QString callCaption(int call, Integer number)
{
    return QStringLiteral("%1 回目（%2-%3）").arg(call).arg(letterOf(number)).arg(number);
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
