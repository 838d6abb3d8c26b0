#pragma once

#include <QStringList>

namespace bingo {
class Program;
}

namespace bingo::test {

// What a running program shows of its game and holds in its game state, one "field: value"
// line each, so that two programs can be compared field by field. Reads only windows that
// are loaded and built, so that looking changes nothing.
QStringList shownState(Program& prog);

} // namespace bingo::test
