#pragma once

#include "core/module1.h"

#include <QByteArray>

namespace bingo {

// A card's 25 numbers as the tables keep them: one byte a cell, cells 1 to 25 in order.
QByteArray encodeNumbers(const CardRecord& numbers);
// Back from the bytes; a blob that is not 25 bytes long reads as far as it goes.
CardRecord decodeNumbers(const QByteArray& bytes);

} // namespace bingo
