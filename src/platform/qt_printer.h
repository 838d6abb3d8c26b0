#pragma once

#include "platform/printer.h"

namespace bingo {

// Prints on the system's default printer (CUPS). Where there is none, a job writes a new PDF
// file in the user's documents folder and never replaces one that is there already.
// Pages keep their text as text: a PDF file takes the window's drawing directly; for a
// printer, which would turn a drawn widget into pixels, the window is recorded as drawing
// commands (a QPicture) and replayed on the page.
class QtPrinter : public Printer {
public:
    std::unique_ptr<PrintJob> begin(QString& failure) override;
};

} // namespace bingo
