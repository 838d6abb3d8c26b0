#include "core/numbers.h"

#include <QCoreApplication>

namespace bingo {

QString letterOf(int x)
{
    if (x <= 15)
        return QStringLiteral("B");
    if (x <= 30)
        return QStringLiteral("I");
    if (x <= 45)
        return QStringLiteral("N");
    if (x <= 60)
        return QStringLiteral("G");
    return QStringLiteral("O");
}

QString spokenCall(int x)
{
    return QCoreApplication::translate("numbers", "%1 の %2").arg(letterOf(x)).arg(x);
}

Colour letterColour(int x)
{
    if (x <= 15)
        return 0xFF0000;
    if (x <= 30)
        return 0xC0C0;
    if (x <= 45)
        return 0xFF;
    if (x <= 60)
        return 0xC000C0;
    return 0xC000;
}

Integer chooseNewNumber(const Module1& m, RandomSource& random)
{
    for (;;) {
        const auto x = Integer(pickInt(random.next(), 75, 1));
        bool taken = false;
        for (int i = 1; i <= m.kaisuu && !taken; ++i)
            taken = m.deme(i) == x;
        if (!taken)
            return x;
    }
}

} // namespace bingo
