#pragma once

#include <QLoggingCategory>

namespace bingo {

// The parts the platform runs (see core/logging.h).
// Print runs: the printer or PDF file chosen, the jobs handed to the spooler, what failed.
Q_DECLARE_LOGGING_CATEGORY(lcPrint)
// The sound module and what keeps it silent.
Q_DECLARE_LOGGING_CATEGORY(lcSound)
// The help viewer's process and its answers.
Q_DECLARE_LOGGING_CATEGORY(lcHelp)
// The desktop: fonts, Qt's translations, screens, the program's end.
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

} // namespace bingo
