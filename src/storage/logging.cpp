#include "storage/logging.h"

namespace bingo {

Q_LOGGING_CATEGORY(lcStorage, "bingo.storage", QtInfoMsg)

} // namespace bingo
