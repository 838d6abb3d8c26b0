#pragma once

#include "core/patterns.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace bingo {

// How the tables of rounds and of the journal keep a round's values.

// A pattern by the name its column keeps ("lines1" … "custom"); the cells of a pattern of the
// operator's own go into a column of their own, as a free mask does.
QString patternName(const Pattern& pattern);
// A name the tables do not know reads as the pattern every game had before rounds had one.
Pattern readPattern(const QString& name, CellMask cells);

// A text column that may be NULL: an empty text is kept as NULL.
QVariant textOrNull(const QString& text);

// A time kept in milliseconds since 1970 (UTC).
QDateTime fromMs(const QVariant& ms);

} // namespace bingo
