#include "core/logging.h"

namespace bingo {

Q_LOGGING_CATEGORY(lcGame, "bingo.game", QtInfoMsg)

} // namespace bingo
