#pragma once

#include "core/lines.h"
#include "core/module1.h"
#include "storage/ledger.h"

#include <QString>

namespace bingo {

// How the claim check and the winners list name what they show.

// "2026/12/20 19:05 の印刷（120 枚）": a print session by the time its run of the program
// started, with its count of sheets.
QString sessionCaption(const PrintSession& session);

// "23 回目（N-42）": the call at which a line completed, with its number.
QString callCaption(int call, Integer number);

// "横 1・縦 B・斜め ＼": the lines of a set, rows from the top, columns by their letters,
// then the diagonal from the top left and the one from the bottom left.
QString lineCaption(LineSet lines);

} // namespace bingo
