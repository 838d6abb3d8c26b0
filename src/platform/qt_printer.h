#pragma once

#include "platform/errand.h"
#include "platform/pending_file.h"
#include "platform/printer.h"

namespace bingo {

// Prints on the system's default printer (CUPS), or the queue the operator chose, once the
// queue has said that it takes jobs. Where there is none, or the operator chose a file, a job
// writes a new PDF file in the user's documents folder and never replaces one that is there
// already; the file appears only once it is whole.
// Either way the pages are a PDF document that the window draws itself onto, so that text
// stays text; a printer gets it as one job when the run finishes.
// The spooler is asked off the GUI thread, with patience: one that has been silent for the
// limit does not answer, and nothing is printed (the file is for no printer at all, never for
// one that does not answer).
class QtPrinter : public Printer {
public:
    explicit QtPrinter(DiskCalls& disk = systemDiskCalls(), Patience patience = qtPatience())
        : disk_(disk), patience_(std::move(patience))
    {
    }

    Result<std::unique_ptr<PrintJob>> begin() override;
    Result<std::unique_ptr<PrintJob>> begin(const PaperChoice& choice) override;
    void askQueues(QObject& receiver, std::function<void(std::optional<std::vector<PrintQueue>>)> answer) override;
    void askPapers(const QString& queue, QObject& receiver, std::function<void(std::optional<PaperOffer>)> answer) override;

private:
    DiskCalls& disk_;
    Patience patience_;
};

// What the operator is told of a spooler that did not answer, or of a wait for it that the
// operator stopped: the queue, where it is known.
QString silentSpooler(const QString& queue, WaitEnd end);

// The folder that PDF files go to: the user's documents folder, always as an absolute path.
// A setting that names no absolute folder would depend on the working folder; the home
// folder's "Documents" stands in for it.
QString documentsFolder();
QString documentsFolder(const QString& configured, const QString& home);

} // namespace bingo
