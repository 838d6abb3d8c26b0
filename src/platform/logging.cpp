#include "platform/logging.h"

namespace bingo {

Q_LOGGING_CATEGORY(lcPrint, "bingo.print", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSound, "bingo.sound", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHelp, "bingo.help", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDesktop, "bingo.desktop", QtInfoMsg)

} // namespace bingo
