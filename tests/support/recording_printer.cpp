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

    Status addPage(QWidget& inside) override
    {
        if (int(job_.pages.size()) + 1 == printer_.failAtPage)
            return Status::failed(QStringLiteral("紙がありません。"));
        if (next_)
            if (Status added = next_->addPage(inside); !added.ok())
                return added;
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
        return {};
    }

    Status finish(const std::function<void(const Destination&)>& aboutToGo) override
    {
        if (printer_.failAtFinish)
            return Status::failed(QStringLiteral("プリンターが応答しません。"));
        auto tell = [&](const Destination& to) {
            printer_.destinations.push_back(to);
            if (aboutToGo)
                aboutToGo(to);
            if (printer_.afterTelling)
                printer_.afterTelling(to);
        };
        if (next_) {
            if (Status finished = next_->finish(tell); !finished.ok())
                return finished;
        } else if (!job_.pages.empty()) {
            tell(printer_.outputFile.isEmpty() ? Destination{.printer = printer_.printerName, .pdfFile = {}, .pendingFile = {}}
                                               : Destination{.printer = {}, .pdfFile = printer_.outputFile, .pendingFile = {}});
        }
        if (printer_.failAfterTelling)
            return Status::failed(QStringLiteral("PDF ファイルに名前を付けられませんでした。"));
        job_.finished = true;
        return {};
    }
    QString outputFile() const override { return next_ ? next_->outputFile() : printer_.outputFile; }
    QString printerName() const override
    {
        if (next_)
            return next_->printerName();
        return printer_.outputFile.isEmpty() ? printer_.printerName : QString();
    }
    QString warning() const override { return next_ ? next_->warning() : printer_.warning; }

private:
    RecordingPrinter& printer_;
    PrintedJob& job_;
    std::unique_ptr<PrintJob> next_;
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

Result<std::unique_ptr<PrintJob>> RecordingPrinter::begin()
{
    return record(std::nullopt);
}

Result<std::unique_ptr<PrintJob>> RecordingPrinter::begin(const PaperChoice& choice)
{
    return record(choice);
}

Result<std::unique_ptr<PrintJob>> RecordingPrinter::record(std::optional<PaperChoice> choice)
{
    if (failAtBegin)
        return {.status = Status::failed(QStringLiteral("プリンターが見つかりません。"))};
    std::unique_ptr<PrintJob> next;
    if (passTo) {
        Result<std::unique_ptr<PrintJob>> begun = choice ? passTo->begin(*choice) : passTo->begin();
        if (!begun.ok())
            return begun;
        next = std::move(begun.value);
    }
    jobs.emplace_back();
    jobs.back().choice = std::move(choice);
    return {.value = std::make_unique<RecordingJob>(*this, jobs.back(), std::move(next)), .status = {}};
}

void RecordingPrinter::askQueues(QObject& receiver, std::function<void(std::optional<std::vector<PrintQueue>>)> answer)
{
    if (passTo)
        passTo->askQueues(receiver, std::move(answer));
    else
        answer(queueList);
}

void RecordingPrinter::askPapers(const QString& queue, QObject& receiver, std::function<void(std::optional<PaperOffer>)> answer)
{
    if (passTo) {
        passTo->askPapers(queue, receiver, std::move(answer));
        return;
    }
    const auto offer = offers.find(queue);
    answer(offer != offers.end() ? offer->second : PaperOffer{.sizes = pdfPaperSizes(), .usual = 0});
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
