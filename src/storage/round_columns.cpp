#include "storage/round_columns.h"

#include <array>

namespace bingo {

namespace {

// The names the tables keep, in the order of PatternKind.
const std::array<QString, patternKindCount> kPatternNames{
    QStringLiteral("lines1"), QStringLiteral("lines2"), QStringLiteral("lines3"), QStringLiteral("corners"),
    QStringLiteral("cross"),  QStringLiteral("frame"),  QStringLiteral("full"),   QStringLiteral("custom")};

} // namespace

QString patternName(const Pattern& pattern)
{
    return kPatternNames[std::size_t(pattern.kind)];
}

Pattern readPattern(const QString& name, CellMask cells)
{
    for (std::size_t k = 0; k < kPatternNames.size(); ++k)
        if (kPatternNames[k] == name)
            return PatternKind(k) == PatternKind::Custom ? Pattern::customCells(cells) : Pattern::of(PatternKind(k));
    return {};
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QDateTime fromMs(const QVariant& ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms.toLongLong(), Qt::UTC);
}

} // namespace bingo
