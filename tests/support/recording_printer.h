#pragma once

#include "core/colour.h"
#include "platform/printer.h"
#include "manual_clock.h"

#include <QImage>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace bingo::test {

// What one printed page showed of the print sheet.
struct PrintedPage {
    std::array<QString, 26> captions; // cells 1–25
    std::array<Colour, 26> colours{};
    QString serial;
    QImage image; // only when the printer keeps images

    // The cells that show "F".
    std::vector<int> freeCells() const;
};

struct PrintedJob {
    std::vector<PrintedPage> pages; // one for each card, however many a page holds
    std::optional<PaperChoice> choice; // what the job was begun with; none: the default
    bool finished = false;
};

// A printer that records each page of each job, takes as long per page as the test says on
// the manual clock, and fails where the test says. It can also hand every page on to another
// printer, so that a test sees both what was printed and what came out.
class RecordingPrinter : public Printer {
public:
    explicit RecordingPrinter(ManualClock& time) : clock(time) {}

    Result<std::unique_ptr<PrintJob>> begin() override;
    Result<std::unique_ptr<PrintJob>> begin(const PaperChoice& choice) override;
    // The queues and sizes the test gives, at once, or those of the printer the pages go on to.
    void askQueues(QObject& receiver, std::function<void(std::optional<std::vector<PrintQueue>>)> answer) override;
    void askPapers(const QString& queue, QObject& receiver, std::function<void(std::optional<PaperOffer>)> answer) override;

    // Every page of every finished job, in order.
    std::vector<PrintedPage> printedPages() const;

    std::deque<PrintedJob> jobs;
    bool failAtBegin = false;
    int failAtPage = 0; // the page of a job that cannot be added, counting from 1; 0: none
    bool failAtFinish = false;
    // The job fails after it has told where its pages go, as a file that cannot be named.
    bool failAfterTelling = false;
    bool keepImages = false;
    std::int64_t msPerPage = 0;
    QString outputFile; // what a finished job says it wrote, unless it hands on its pages
    // The printer a job names while it writes no file, unless it hands on its pages.
    QString printerName = QStringLiteral("recording-printer");
    QString warning;    // what a finished job says keeps it from paper, unless it hands on
    Printer* passTo = nullptr;
    std::vector<PrintQueue> queueList;
    std::map<QString, PaperOffer> offers; // a queue not here offers the sizes of a PDF file
    // Runs after each page is added, with its number in the job.
    std::function<void(int page)> afterPage;
    // Where each finished job said its pages go, in order, told or not.
    std::vector<Destination> destinations;
    // Runs when a job tells where its pages go, after the run has been told.
    std::function<void(const Destination&)> afterTelling;

    ManualClock& clock;

private:
    Result<std::unique_ptr<PrintJob>> record(std::optional<PaperChoice> choice);
};

} // namespace bingo::test
