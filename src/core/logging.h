#pragma once

#include <QLoggingCategory>

namespace bingo {

// The program's messages come in one category for each part of it, so that a report from a
// hall can turn on the tracing of one part without a rebuild, through the environment:
// QT_LOGGING_RULES="bingo.print.debug=true". Tracing (debug) is off unless turned on;
// warnings are on. The categories of the other parts are in storage/logging.h and
// platform/logging.h.

// The game as it goes: draws, new games, games put back, cards numbered.
Q_DECLARE_LOGGING_CATEGORY(lcGame)

} // namespace bingo
