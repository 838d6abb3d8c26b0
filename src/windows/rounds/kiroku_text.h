#pragma once

#include "storage/ledger.h"
#include "storage/rounds.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace bingo {

// The record of an evening: an event and its rounds, each with its pattern, prizes, calls and
// winners, as the record of rounds holds them.
struct EveningRecord {
    Event event;
    std::vector<Round> rounds;
};

// How the record names what it holds.

// "2026/12/20 18:00 からの大会（カード 120 枚）".
QString eveningTitle(const Event& event);
// "四すみ", or for a pattern of one's own its cells: "好きな形（B1・B5・O1・O5）".
QString patternDescription(const Pattern& pattern);
// "18:05:31": a time of the evening in the local time.
QString timeOfDay(const QDateTime& at);
// "N-42".
QString numberCaption(Integer number);
// "通し番号 18", and for a sheet of another event than the round's "通し番号 18（前の大会）".
QString sheetCaption(const Round& round, const RoundWinner& winner);
// "23 回目（N-42）", or "引く前から" for a winner completed by its "F" cells alone.
QString completedCaption(const RoundWinner& winner);

// The lines of the record as a window lists them: each round's heading, its calls a few to
// a line, and its winners.
QStringList recordLines(const EveningRecord& record);

// The record as a table for a spreadsheet, in UTF-8 with a byte-order mark so that it reads
// the Japanese, one row per call and per winner, lines ended by CR LF as RFC 4180 has them.
QByteArray recordCsv(const EveningRecord& record);

} // namespace bingo
