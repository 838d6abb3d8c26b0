#pragma once

#include "core/paper.h"
#include "core/status.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace bingo {

// Where a finished job's pages go, told just before they go there for good.
struct Destination {
    QString printer;     // the queue that takes them, or empty when they go to a file
    QString pdfFile;     // the file's name once it has it
    QString pendingFile; // where the file is until it has its name
};

// The pages of one print run, each the image of a window's inside. A job that is destroyed
// before finish() is thrown away: none of its pages reach paper.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    // Adds the widget, as it is drawn now (shown or not), as the next card: on a page of its
    // own, scaled to fit the printable area, or in the next free place of a page that holds
    // several, a new page once the last one is full. When the card could not be added, the
    // cards before it stay, also those on a page that it would have filled further.
    virtual Status addPage(QWidget& inside) = 0;

    // Hands the pages to the printer, or gives the file its name; a page that is not full goes
    // as it is. A job without pages prints nothing. Just before the pages go where they cannot
    // be called back (the spooler takes the job, the file gets its name), aboutToGo is told
    // where they go, so that they can be recorded first; again, with another name, when the
    // name was taken meanwhile. When finish fails, none of the pages reach paper or the file.
    virtual Status finish(const std::function<void(const Destination&)>& aboutToGo) = 0;

    // The file that a finished job wrote, or empty when a printer took the pages.
    virtual QString outputFile() const = 0;

    // The printer that takes the pages, or empty when they go to a file.
    virtual QString printerName() const = 0;

    // What keeps a finished job's pages from paper for now (a queue that holds the job), in
    // words for the operator; empty when they are on their way.
    virtual QString warning() const = 0;
};

// A print queue of the system's spooler.
struct PrintQueue {
    QString name;
    QString description; // what the administrator called it, may be empty
    bool isDefault = false;
};

// The sizes of paper a printer takes, and which of them it uses unless told otherwise.
struct PaperOffer {
    std::vector<PaperSize> sizes;
    int usual = 0; // an index into sizes
};

class Printer {
public:
    virtual ~Printer() = default;

    // Starts a job on the system's default printer, on its own paper, one card a page, or
    // in a new file where there is no printer at all. No job when the printer cannot begin,
    // does not take jobs now or does not answer.
    virtual Result<std::unique_ptr<PrintJob>> begin() = 0;
    // Starts a job as the operator chose: on that queue or into a file, on that paper, with
    // that many cards a page, with or without the backgrounds.
    virtual Result<std::unique_ptr<PrintJob>> begin(const PaperChoice& choice) = 0;

    // Asks for every queue of the spooler, the default one first (none where there is no
    // spooler), and answers on the GUI thread, at once or later, as long as receiver lives:
    // nothing when the spooler does not answer.
    virtual void askQueues(QObject& receiver, std::function<void(std::optional<std::vector<PrintQueue>>)> answer) = 0;
    // Asks for the sizes the queue offers, A4 first, and answers as askQueues does; for an
    // empty name, those of a PDF file, at once. A queue that tells no sizes is offered those
    // of a PDF file.
    virtual void askPapers(const QString& queue, QObject& receiver,
                           std::function<void(std::optional<PaperOffer>)> answer) = 0;
};

} // namespace bingo
