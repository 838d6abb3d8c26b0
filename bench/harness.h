#pragma once

// The application a benchmark drives the program in, in its own process: set up as the real
// program sets it up (its environment, fonts and look), and not ended when the program's last
// window closes.

#include "platform/look.h"

#include <QApplication>

namespace bench {

namespace detail {
// The program's environment comes before the application that reads it.
struct ProgramEnvironment {
    ProgramEnvironment() { bingo::prepareEnvironment(); }
};
} // namespace detail

class ProgramApplication : private detail::ProgramEnvironment, public QApplication {
public:
    ProgramApplication(int& argc, char** argv) : QApplication(argc, argv)
    {
        setQuitOnLastWindowClosed(false);
        bingo::applyLook(*this);
    }
};

} // namespace bench
