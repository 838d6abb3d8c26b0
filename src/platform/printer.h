#pragma once

#include "core/status.h"

#include <QString>

#include <memory>

class QWidget;

namespace bingo {

// The pages of one print run, each the image of a window's inside. A job that is destroyed
// before finish() is thrown away: none of its pages reach paper.
class PrintJob {
public:
    virtual ~PrintJob() = default;

    // Adds the widget, as it is drawn now (shown or not), as the next page, scaled to fit the
    // printable area. When the page could not be added, the pages before it stay.
    virtual Status addPage(QWidget& inside) = 0;

    // Hands the pages to the printer, or closes the file. A job without pages prints
    // nothing. When that failed, none of the pages reach paper.
    virtual Status finish() = 0;

    // The file that a finished job wrote, or empty when a printer took the pages.
    virtual QString outputFile() const = 0;

    // The printer that takes the pages, or empty when they go to a file.
    virtual QString printerName() const = 0;

    // What keeps a finished job's pages from paper for now (a queue that holds the job), in
    // words for the operator; empty when they are on their way.
    virtual QString warning() const = 0;
};

class Printer {
public:
    virtual ~Printer() = default;

    // Starts a job on the system's default printer, or in a new file where there is none.
    // No job when the printer cannot begin or does not take jobs now.
    virtual Result<std::unique_ptr<PrintJob>> begin() = 0;
};

} // namespace bingo
