#pragma once

#include "core/lines.h"
#include "core/module1.h"
#include "core/patterns.h"
#include "storage/ledger.h"

#include <QString>

#include <vector>

namespace bingo {

// How the claim check and the winners list name what they show.

// "この大会（2026/12/20 18:00〜、120 枚）", "前の大会（…）": an event by its start, with its
// count of sheets, told apart from every other event of among (the ledger's events): where
// another would read the same, the start has its seconds ("18:00:07〜"), and where that is
// still the same, the event its place among them from the oldest ("…、120 枚、2 つ目）").
QString eventCaption(const Event& event, const std::vector<Event>& among);

// "23 回目（N-42）": the call at which a line completed, with its number.
QString callCaption(int call, Integer number);

// "1 列", "四すみ", "好きな形": a pattern by its name.
QString patternCaption(const Pattern& pattern);

// "第 3 ゲーム": a round by its number.
QString roundCaption(int number);

// "（1 等 自転車）" after a winner's words, or nothing for a winner without a prize.
QString prizeNote(const QString& prize);

// What completed a sheet in its pattern: its lines, for a pattern of lines, followed by the
// lines it completed at later calls, marked as such ("縦 O（後で 横 4）"); the pattern's
// name, for one of cells.
QString completionCaption(const Pattern& pattern, LineSet lines, LineSet later = 0);

// "横 1・縦 B・斜め ＼": the lines of a set, rows from the top, columns by their letters,
// then the diagonal from the top left and the one from the bottom left.
QString lineCaption(LineSet lines);

} // namespace bingo
