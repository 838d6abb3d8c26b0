#include "recording_printer.h"

#include "platform/controls.h"

#include <QWidget>

namespace bingo::test {

namespace {

class RecordingJob : public PrintJob {
public:
    RecordingJob(RecordingPrinter& printer, PrintedJob& job, std::unique_ptr<PrintJob> next)
        : printer_(printer), job_(job), next_(std::move(next))
    {
    }

    bool addPage(QWidget& inside) override
    {
        if (int(job_.pages.size()) + 1 == printer_.failAtPage) {
            failure_ = QStringLiteral("紙がありません。");
            return false;
        }
        if (next_ && !next_->addPage(inside)) {
            failure_ = next_->failure();
            return false;
        }
        PrintedPage page;
        for (int k = 1; k <= 25; ++k) {
            auto* cell = inside.findChild<Label*>(QStringLiteral("Lblcard(%1)").arg(k));
            page.captions[std::size_t(k)] = cell->caption();
            page.colours[std::size_t(k)] = cell->foreColor();
        }
        page.serial = inside.findChild<Label*>(QStringLiteral("Label4"))->caption();
        if (printer_.keepImages)
            page.image = inside.grab().toImage();
        job_.pages.push_back(page);
        printer_.clock.advance(printer_.msPerPage);
        if (printer_.afterPage)
            printer_.afterPage(int(job_.pages.size()));
        return true;
    }

    bool finish() override
    {
        if (printer_.failAtFinish) {
            failure_ = QStringLiteral("プリンターが応答しません。");
            return false;
        }
        if (next_ && !next_->finish()) {
            failure_ = next_->failure();
            return false;
        }
        job_.finished = true;
        return true;
    }

    QString failure() const override { return failure_; }
    QString outputFile() const override { return next_ ? next_->outputFile() : printer_.outputFile; }
    QString warning() const override { return next_ ? next_->warning() : printer_.warning; }

private:
    RecordingPrinter& printer_;
    PrintedJob& job_;
    std::unique_ptr<PrintJob> next_;
    QString failure_;
};

} // namespace

std::vector<int> PrintedPage::freeCells() const
{
    std::vector<int> cells;
    for (int k = 1; k <= 25; ++k)
        if (captions[std::size_t(k)] == QLatin1String("F"))
            cells.push_back(k);
    return cells;
}

std::unique_ptr<PrintJob> RecordingPrinter::begin(QString& failure)
{
    if (failAtBegin) {
        failure = QStringLiteral("プリンターが見つかりません。");
        return nullptr;
    }
    std::unique_ptr<PrintJob> next;
    if (passTo && !(next = passTo->begin(failure)))
        return nullptr;
    jobs.emplace_back();
    return std::make_unique<RecordingJob>(*this, jobs.back(), std::move(next));
}

std::vector<PrintedPage> RecordingPrinter::printedPages() const
{
    std::vector<PrintedPage> all;
    for (const PrintedJob& job : jobs)
        if (job.finished)
            all.insert(all.end(), job.pages.begin(), job.pages.end());
    return all;
}

} // namespace bingo::test
