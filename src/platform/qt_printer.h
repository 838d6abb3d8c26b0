#pragma once

#include "platform/pending_file.h"
#include "platform/printer.h"

namespace bingo {

// Prints on the system's default printer (CUPS), or the queue the operator chose, once the
// queue has said that it takes jobs. Where there is none, or the operator chose a file, a job
// writes a new PDF file in the user's documents folder and never replaces one that is there
// already; the file appears only once it is whole.
// Either way the pages are a PDF document that the window draws itself onto, so that text
// stays text; a printer gets it as one job when the run finishes.
class QtPrinter : public Printer {
public:
    explicit QtPrinter(DiskCalls& disk = systemDiskCalls()) : disk_(disk) {}

    Result<std::unique_ptr<PrintJob>> begin() override;
    Result<std::unique_ptr<PrintJob>> begin(const PaperChoice& choice) override;
    std::vector<PrintQueue> queues() override;
    PaperOffer papers(const QString& queue) override;

private:
    DiskCalls& disk_;
};

// The folder that PDF files go to: the user's documents folder, always as an absolute path.
// A setting that names no absolute folder would depend on the working folder; the home
// folder's "Documents" stands in for it.
QString documentsFolder();
QString documentsFolder(const QString& configured, const QString& home);

} // namespace bingo
