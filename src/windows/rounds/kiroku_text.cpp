/*
 * Words an evening's record in Japanese, once as lines for a window and once as a CSV table.
 * recordLines and recordCsv both walk the rounds in their given order, the calls of a round before
 * its winners, and both name patterns through patternDescription and called numbers through
 * numberCaption. The table spells out the mark for an earlier event and the text for a win before
 * any call by itself, so a change to that wording has to be made in both places. Nothing is kept
 * between calls, and times become local time as they are written.
 */
#include "windows/rounds/kiroku_text.h"

#include "core/numbers.h"
#include "windows/claim/claim_text.h"

#include <QCoreApplication>

namespace bingo {

namespace {

// Calls on one line of the listed record.
constexpr int kCallsALine = 4;

const char kBom[] = "\xEF\xBB\xBF";

// A field as RFC 4180 writes it: quoted where it holds a comma, a quote or a line break. A
// spreadsheet would take a field that starts like a formula for one: such a field starts
// with an apostrophe, which spreadsheets show as text and do not run.
QString csvField(const QString& text)
{
    QString field = text;
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =1,"a"
    // becomes '=1,"a" and then "'=1,""a""".
    if (!field.isEmpty() && kFormulaStarts.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n')) ||
        field.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, which would otherwise be
        // doubled too.
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

void csvRow(QByteArray& out, const QStringList& fields)
{
    QStringList written;
    for (const QString& f : fields)
        written << csvField(f);
    out += written.join(QLatin1Char(',')).toUtf8();
    out += "\r\n";
}

QString dateAndTime(const QDateTime& at)
{
    return at.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

} // namespace

QString eveningTitle(const Event& event)
{
    return QCoreApplication::translate("kiroku", "%1 からの大会（カード %2 枚）")
        .arg(event.started.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")))
        .arg(event.sheetCount);
}

QString patternDescription(const Pattern& pattern)
{
    if (pattern.kind != PatternKind::Custom)
        return patternCaption(pattern);
    static const char* const kLetters[5] = {"B", "I", "N", "G", "O"};
    QStringList cells;
    // Cells are numbered from 1 to 25, while cellColumn and cellRow count from 0: column 4 and row
    // 0 give O1. The list follows the order of the cell numbers.
    for (int k = 1; k <= 25; ++k)
        if (pattern.cells() & cellBit(k))
            cells << QStringLiteral("%1%2").arg(QLatin1String(kLetters[cellColumn(k)])).arg(cellRow(k) + 1);
    return QCoreApplication::translate("kiroku", "%1（%2）").arg(patternCaption(pattern), cells.join(QStringLiteral("・")));
}

QString timeOfDay(const QDateTime& at)
{
    return at.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

QString numberCaption(Integer number)
{
    return QStringLiteral("%1-%2").arg(letterOf(number)).arg(number);
}

QString sheetCaption(const Round& round, const RoundWinner& winner)
{
    const QString serial = QCoreApplication::translate("kiroku", "通し番号 %1").arg(winner.serial);
    return winner.event == round.event ? serial : serial + QCoreApplication::translate("kiroku", "（前の大会）");
}

QString completedCaption(const RoundWinner& winner)
{
    // A call of 0 means that no call completed the sheet, and the winner's number is then not
    // read.
    return winner.call > 0 ? callCaption(winner.call, winner.number) : QCoreApplication::translate("kiroku", "引く前から");
}

QStringList recordLines(const EveningRecord& record)
{
    QStringList lines;
    if (record.rounds.empty()) {
        lines << QCoreApplication::translate("kiroku", "この大会では、まだゲームをしていません。");
        return lines;
    }
    for (const Round& round : record.rounds) {
        if (!lines.isEmpty())
            lines << QString();
        // One arg call fills in all three texts, so a percent sign and digit inside one of them is
        // not taken for a place to fill.
        lines << QCoreApplication::translate("kiroku", "%1　%2　%3 から")
                     .arg(roundCaption(round.number), patternDescription(round.pattern), timeOfDay(round.started));
        if (!round.prizes.isEmpty())
            lines << QCoreApplication::translate("kiroku", "　賞品　%1").arg(round.prizes.join(QStringLiteral("、")));
        QStringList calls;
        for (std::size_t i = 0; i < round.calls.size(); ++i) {
            const Call& call = round.calls[i];
            // The order is padded to two places and the number to five, aligned left: "N-42" gets
            // one space after it and "B-7" gets two.
            calls << QStringLiteral("%1 %2 %3").arg(i + 1, 2).arg(numberCaption(call.number), -5).arg(timeOfDay(call.at));
            // A line is closed when it is full or the round's calls run out: 10 calls give lines
            // of 4, 4 and 2, and a round without calls gives none.
            if (calls.size() == kCallsALine || i + 1 == round.calls.size()) {
                lines << QStringLiteral("　") + calls.join(QStringLiteral("　"));
                calls.clear();
            }
        }
        if (round.winners.empty())
            lines << QCoreApplication::translate("kiroku", "　当選はありません");
        for (const RoundWinner& w : round.winners) {
            QString line = QCoreApplication::translate("kiroku", "　当選　%1").arg(sheetCaption(round, w));
            if (!w.prize.isEmpty())
                line += QStringLiteral("　") + w.prize;
            // This part is filled in by itself and then appended, so the prize already in the line
            // is not searched for places to fill.
            line += QCoreApplication::translate("kiroku", "　%1　%2").arg(completedCaption(w), completionCaption(round.pattern, w.lines));
            lines << line;
        }
    }
    return lines;
}

QByteArray recordCsv(const EveningRecord& record)
{
    QByteArray out(kBom);
    // Two kinds of row share these ten columns, told apart by the third. The rows below must give
    // their fields in this order, since csvRow neither counts nor pads them.
    csvRow(out, {QCoreApplication::translate("kiroku", "ゲーム"), QCoreApplication::translate("kiroku", "形"), QCoreApplication::translate("kiroku", "記録"), QCoreApplication::translate("kiroku", "順"),
                 QCoreApplication::translate("kiroku", "ナンバー"), QCoreApplication::translate("kiroku", "時刻"), QCoreApplication::translate("kiroku", "通し番号"), QCoreApplication::translate("kiroku", "賞品"),
                 QCoreApplication::translate("kiroku", "そろった回"), QCoreApplication::translate("kiroku", "そろった列")});
    for (const Round& round : record.rounds) {
        const QString number = QString::number(round.number);
        const QString pattern = patternDescription(round.pattern);
        for (std::size_t i = 0; i < round.calls.size(); ++i) {
            const Call& call = round.calls[i];
            // The last four columns describe a winner and stay empty for a call.
            csvRow(out, {number, pattern, QCoreApplication::translate("kiroku", "ナンバー"), QString::number(i + 1),
                         numberCaption(call.number), dateAndTime(call.at), {}, {}, {}, {}});
        }
        for (std::size_t i = 0; i < round.winners.size(); ++i) {
            const RoundWinner& w = round.winners[i];
            QString serial = QString::number(w.serial);
            if (w.event != round.event)
                serial += QCoreApplication::translate("kiroku", "（前の大会）");
            // The order starts from 1 again for the winners, and the time is that of the
            // confirmation, not of the completing call.
            csvRow(out, {number, pattern, QCoreApplication::translate("kiroku", "当選"), QString::number(i + 1),
                         w.call > 0 ? numberCaption(w.number) : QString(), dateAndTime(w.confirmed), serial, w.prize,
                         w.call > 0 ? QString::number(w.call) : QCoreApplication::translate("kiroku", "引く前から"),
                         completionCaption(round.pattern, w.lines)});
        }
    }
    return out;
}

} // namespace bingo
