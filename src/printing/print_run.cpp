/*
 * Carries a print run from numbering its cards to recording them. sheet() fills the shared print
 * sheet and card, hands the page to the job and, if it is taken, adds it to sheets_, from which
 * the next serial and the ledger record are derived. commit() finishes the job and does the
 * recording from inside that call, once the destination is known. When it fails, the caller still
 * has to call rollBack().
 */
#include "printing/print_run.h"

#include "core/colour.h"
#include "core/numbering.h"
#include "core/random.h"
#include "storage/storage.h"

#include <QCoreApplication>

namespace bingo {

// The sheet and card in parts are references that later sheets overwrite, so the state to go back
// to is copied here, before the first one.
PrintRun::PrintRun(Parts parts, std::unique_ptr<PrintJob> job, std::int64_t lastSerial, Integer freeMode)
    : parts_(parts),
      job_(std::move(job)),
      freeMode_(freeMode),
      serialBefore_(lastSerial),
      sheetBefore_(parts.sheet.sheet()),
      cardBefore_(parts.card),
      started_(QDateTime::currentDateTime())
{
}

Status PrintRun::sheet()
{
    const SheetState last = parts_.sheet.sheet();
    const CardRecord lastCard = parts_.card;
    // After serial 40 this fills 41. If the job refuses the page, sheets_ does not grow and the
    // next try is 41 again.
    const PrintedSheet filled = fill(lastSerial() + 1);
    if (const Status added = job_->addPage(parts_.sheet.inside()); !added.ok()) {
        parts_.sheet.restore(last);
        parts_.card = lastCard;
        return added;
    }
    sheets_.push_back(filled);
    return {};
}

PrintedSheet PrintRun::fill(std::int64_t serial)
{
    FrmprintControls& c = parts_.sheet.ctl();
    // The sheet is reused, and the free cells of the previous card still have the free colour.
    for (int k = 1; k <= 25; ++k)
        c.Lblcard[std::size_t(k)]->setForeColor(inkColour);
    numberCard(parts_.card, parts_.random,
               [&c](int k, Integer x) { c.Lblcard[std::size_t(k)]->setCaption(QString::number(x)); });
    // Copied after numbering, so it holds this card's numbers. makeFree() then marks cells in this
    // copy and leaves parts_.card alone.
    PrintedSheet printed{.serial = serial, .numbers = parts_.card};
    auto makeFree = [&c, &printed](int k) {
        Label* cell = c.Lblcard[std::size_t(k)];
        cell->setCaption(QStringLiteral("F"));
        cell->setForeColor(printFreeColour);
        printed.setFree(k);
    };
    // The tests add up: mode 1 frees cell 13, mode 2 also a drawn cell, and mode 3 a second drawn
    // one as well.
    if (freeMode_ >= 1)
        makeFree(13);
    if (freeMode_ >= 2)
        makeFree(pickInt(parts_.random.next(), 12, 1));
    if (freeMode_ == 3)
        makeFree(pickInt(parts_.random.next(), 12, 14));
    c.Label4->setCaption(QString::number(serial));
    return printed;
}

Status PrintRun::commit()
{
    std::int64_t recorded = 0;
    bool tried = false;
    bool pending = false;
    const Status finished = job_->finish([&](const Destination& to) {
        // tried is kept apart from recorded because record() may give 0; a further call must not
        // record the run again, but only pass on a changed PDF name.
        if (!tried) {
            tried = true;
            pending = !to.pendingFile.isEmpty();
            recorded = record(to);
        } else if (recorded != 0) {
            parts_.storage.ledger().rename(recorded, to.pdfFile);
        }
    });
    Ledger& ledger = parts_.storage.ledger();
    if (!finished.ok()) {
        if (recorded != 0)
            ledger.forget(recorded);
        // Nothing was printed, so a complaint about unrecorded cards would mislead.
        ledgerProblems_.clear();
        return finished;
    }
    // A confirmation that fails leaves the run pending, and the next start confirms it.
    if (recorded != 0 && pending)
        ledger.confirm(recorded);
    else if (tried)
        ledger.wentOutUnrecorded(lastSerial());
    return {};
}

std::int64_t PrintRun::record(const Destination& to)
{
    // Needs at least one sheet taken by the job, since front() and back() are undefined on an
    // empty vector.
    const std::int64_t first = sheets_.front().serial;
    const std::int64_t last = sheets_.back().serial;
    const PrintRunRecord run{.started = started_,
                             .finished = QDateTime::currentDateTime(),
                             .printer = to.printer,
                             .pdfFile = to.pdfFile,
                             .freeMode = freeMode_,
                             .sheets = sheets_,
                             .pendingFile = to.pendingFile};
    const StorageResult<std::int64_t> recorded = parts_.storage.ledger().record(run);
    if (const QString notice = parts_.storage.untoldNotice(); !notice.isEmpty())
        ledgerProblems_ << notice;
    if (!recorded.ok()) {
        const QString serials = first == last ? QString::number(first) : QCoreApplication::translate("print_run", "%1〜%2").arg(first).arg(last);
        ledgerProblems_ << QCoreApplication::translate("print_run", "通し番号 %1 のカードは記録できなかったため、当たり確認で確かめられません。").arg(serials)
                        << recorded.status.reason;
    }
    return recorded.value;
}

void PrintRun::rollBack()
{
    parts_.sheet.restore(sheetBefore_);
    parts_.card = cardBefore_;
    // With no sheets, lastSerial() gives serialBefore_ again: a run that reached 43 from 40 is
    // back at 40.
    sheets_.clear();
}

} // namespace bingo
