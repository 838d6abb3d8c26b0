#pragma once

#include <QLoggingCategory>

namespace bingo {

// The database: opening it, its schema steps, what fails in it (see core/logging.h).
Q_DECLARE_LOGGING_CATEGORY(lcStorage)

} // namespace bingo
