/*
 * Saves an evening's record as an A4 PDF or as a CSV file. Both ways create a PendingFile in the
 * folder, write into it and commit it under the given stem; a failure comes back as a Result with
 * a message from unsaved. For the PDF, RecordPages keeps the height reached on the page and starts
 * new pages, while paintRound lays out one round through it: it asks for room, draws at the
 * current height and then moves down.
 */
#include "windows/rounds/kiroku_files.h"

#include "windows/claim/claim_text.h"
#include "windows/rounds/pattern_picture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <memory>

namespace bingo {

namespace {

// The last line of a finished PDF file.
const char kPdfEnding[] = "%%EOF\n";
const char kCsvEnding[] = "\r\n";

constexpr qreal kMarginMm = 15;
// Calls across a line of the page.
constexpr int kCallColumns = 4;

QString unsaved(const char* kind, const QString& folder, const QString& why)
{
    // All three values go in with one call, so a folder name that happens to contain %3 is not
    // taken for a place to fill. The kind appears at both places of %1.
    return QCoreApplication::translate("kiroku", "%1 ファイルをフォルダー %2 に保存できませんでした。%3\n%1 ファイルは保存されていません。")
        .arg(QLatin1String(kind), folder, why);
}

QFont face(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Writes the pages top down, a new page where the next block does not fit.
class RecordPages {
public:
    // The page's size within its margins is read once, here, so resolution, paper and margins must
    // be set on the writer before this is made. A4 with 15 mm margins leaves about 510 by 757
    // points.
    RecordPages(QPdfWriter& pdf, QPainter& painter)
        : pdf_(pdf), painter_(painter), page_(pdf.pageLayout().paintRectPoints())
    {
        y_ = 0;
    }

    // Room for a block of this height, on a new page if need be.
    bool room(qreal height)
    {
        // At the top of a page the answer is yes whatever the height, so a block taller than a
        // page does not leave an empty page before it.
        if (y_ + height <= page_.height() || y_ == 0)
            return true;
        if (!pdf_.newPage())
            return false;
        y_ = 0;
        return true;
    }

    // A line of text in the font, across the whole width or the width given, shortened with
    // "…" where it is longer; its height.
    qreal text(const QString& line, const QFont& font, qreal x = 0, qreal width = -1)
    {
        painter_.setFont(font);
        // Measured for the PDF and not for the screen, so that height and shortening fit what is
        // drawn. y_ is left alone: the caller moves on with down, which lets several texts stand
        // side by side on one line.
        const QFontMetricsF fm(font, &pdf_);
        const QRectF box(x, y_, width < 0 ? page_.width() - x : width, fm.height());
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          fm.elidedText(line, Qt::ElideRight, box.width()));
        return box.height();
    }

    // The height of a line of text in the font, on the page.
    qreal height(const QFont& font) const { return QFontMetricsF(font, &pdf_).height(); }
    void down(qreal height) { y_ += height; }
    qreal y() const { return y_; }
    qreal width() const { return page_.width(); }
    QPainter& painter() { return painter_; }

private:
    QPdfWriter& pdf_;
    QPainter& painter_;
    QRectF page_;
    qreal y_;
};

bool paintRound(RecordPages& pages, const Round& round)
{
    const QFont heading = face(13, true);
    const QFont body = face(10);
    const QFont small = face(9);
    const qreal line = pages.height(body) * 1.25;
    const qreal picture = 40;
    // The picture and the texts beside it are placed as one block. Those texts ask for no room of
    // their own, so all of it has to be asked for here.
    if (!pages.room(picture + 2 * line))
        return false;
    const qreal top = pages.y();
    paintPattern(pages.painter(), QRectF(pages.width() - picture, top, picture, picture), round.pattern,
                 {.taken = QColor(0xC0, 0x00, 0x00), .free = QColor(0xF2, 0xF2, 0xF2), .example = QColor(0xF0, 0xA0, 0xA0),
                  .grid = QColor(0x60, 0x60, 0x60)});
    // The texts stop 8 points short of the picture at the right edge.
    const qreal textWidth = pages.width() - picture - 8;
    pages.down(pages.text(QCoreApplication::translate("kiroku", "%1　%2").arg(roundCaption(round.number), patternDescription(round.pattern)),
                          heading, 0, textWidth));
    pages.down(pages.text(QCoreApplication::translate("kiroku", "%1 から　呼んだナンバー %2 個").arg(timeOfDay(round.started)).arg(round.calls.size()),
                          body, 0, textWidth));
    if (!round.prizes.isEmpty())
        pages.down(pages.text(QCoreApplication::translate("kiroku", "賞品　%1").arg(round.prizes.join(QStringLiteral("、"))), body, 0, textWidth));
    // Moves on to 4 points below the picture if the texts end higher. Texts ending 36 points below
    // the top add 40 + 4 - 36 = 8; texts that reach 50 points would give -6, which becomes 0, so
    // the position does not go back up.
    pages.down(std::max<qreal>(0, top + picture + 4 - pages.y()));

    const qreal column = pages.width() / kCallColumns;
    const qreal callLine = pages.height(small) * 1.2;
    // The calls run across, then down. Ten calls make rows starting at 0, 4 and 8, and std::min
    // ends the last one after two. Room is asked for row by row, so a long round can go on over
    // the page break.
    for (std::size_t i = 0; i < round.calls.size(); i += kCallColumns) {
        if (!pages.room(callLine))
            return false;
        for (std::size_t j = i; j < std::min(round.calls.size(), i + kCallColumns); ++j) {
            const Call& call = round.calls[j];
            pages.text(QCoreApplication::translate("kiroku", "%1　%2　%3").arg(j + 1, 2).arg(numberCaption(call.number), timeOfDay(call.at)),
                       small, column * qreal(j - i), column);
        }
        pages.down(callLine);
    }
    pages.down(line / 2);

    if (round.winners.empty()) {
        if (!pages.room(line))
            return false;
        pages.text(QCoreApplication::translate("kiroku", "当選はありません"), body);
        pages.down(line);
    }
    // The winner with its sheet, the prize, the call and the lines: four columns of a table.
    const qreal cols[] = {0, pages.width() * 0.38, pages.width() * 0.66, pages.width() * 0.84};
    // Each column is as wide as the distance to the next one. On a page 500 points wide they start
    // at 0, 190, 330 and 420 and are 190, 140, 90 and 80 wide; longer entries are shortened by
    // text.
    const qreal widths[] = {cols[1], cols[2] - cols[1], cols[3] - cols[2], pages.width() - cols[3]};
    for (std::size_t i = 0; i < round.winners.size(); ++i) {
        const RoundWinner& w = round.winners[i];
        if (!pages.room(line))
            return false;
        pages.text(QCoreApplication::translate("kiroku", "当選 %1　%2").arg(i + 1).arg(sheetCaption(round, w)), body, cols[0], widths[0]);
        pages.text(w.prize.isEmpty() ? QCoreApplication::translate("kiroku", "（賞品なし）") : w.prize, body, cols[1], widths[1]);
        pages.text(completedCaption(w), body, cols[2], widths[2]);
        pages.text(completionCaption(round.pattern, w.lines), body, cols[3], widths[3]);
        pages.down(line);
    }
    pages.down(line);
    // True means that every page this round needed could be started; the caller treats false as a
    // failed file.
    return true;
}

} // namespace

Result<QString> saveRecordPdf(const EveningRecord& record, const QString& folder, const QString& stem, DiskCalls& disk)
{
    PendingFile file(disk);
    if (!file.create(folder))
        return {.status = Status::failed(unsaved("PDF", folder, file.failure()))};
    // The writer goes after the file is committed, as it writes into it.
    QPdfWriter pdf(&file);
    {
        // A unit of the page is a point, as the fonts are sized.
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        pdf.setTitle(QCoreApplication::translate("kiroku", "marlop BINGO! 大会の記録"));
        pdf.setCreator(QStringLiteral("marlop BINGO!"));
        QPainter painter;
        if (!painter.begin(&pdf))
            return {.status = Status::failed(unsaved("PDF", folder, QCoreApplication::translate("kiroku", "PDF ファイルを書き始められませんでした。")))};
        RecordPages pages(pdf, painter);
        pages.down(pages.text(QCoreApplication::translate("kiroku", "marlop BINGO! 大会の記録"), face(16, true)) * 1.2);
        pages.down(pages.text(eveningTitle(record.event), face(10.5)) * 2);
        bool paged = true;
        if (record.rounds.empty())
            pages.text(QCoreApplication::translate("kiroku", "この大会では、まだゲームをしていません。"), face(10));
        // Once a round fails, paged stays false and the short circuit skips the rounds after it.
        for (const Round& round : record.rounds)
            paged = paged && paintRound(pages, round);
        // end stands first so that it runs even when a page failed. It finishes the document,
        // which has to happen before the file is committed.
        if (!painter.end() || !paged)
            return {.status = Status::failed(unsaved("PDF", folder, QCoreApplication::translate("kiroku", "ページを書き終えられませんでした。")))};
    }
    // An empty path means that the commit failed, and the reason is then asked of the file.
    const QString path = file.commit(stem, QStringLiteral(".pdf"), QByteArray(kPdfEnding));
    if (path.isEmpty())
        return {.status = Status::failed(unsaved("PDF", folder, file.failure()))};
    return {.value = path, .status = {}};
}

Result<QString> saveRecordCsv(const EveningRecord& record, const QString& folder, const QString& stem, DiskCalls& disk)
{
    PendingFile file(disk);
    if (!file.create(folder))
        return {.status = Status::failed(unsaved("CSV", folder, file.failure()))};
    // recordCsv builds the whole text in memory and it goes out in one write, so there is nothing
    // to finish before the commit, unlike the painter of the PDF.
    file.write(recordCsv(record));
    const QString path = file.commit(stem, QStringLiteral(".csv"), QByteArray(kCsvEnding));
    if (path.isEmpty())
        return {.status = Status::failed(unsaved("CSV", folder, file.failure()))};
    return {.value = path, .status = {}};
}

} // namespace bingo
