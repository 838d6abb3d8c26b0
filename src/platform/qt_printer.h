#pragma once

#include "platform/printer.h"

namespace bingo {

// Prints on the system's default printer (CUPS). Where there is none, a job writes a new PDF
// file in the user's documents folder and never replaces one that is there already.
// Pages keep their text as text: the window is recorded as drawing commands (a QPicture)
// and replayed on the page, instead of being rasterised.
class QtPrinter : public Printer {
public:
    std::unique_ptr<PrintJob> begin(QString& failure) override;
};

} // namespace bingo
