#pragma once

class QApplication;

namespace bingo {

// The application object as the program sets it up: its name, its icon on every window,
// the desktop entry it belongs to, and the look. prepareEnvironment() runs before it exists.
void setUpApplication(QApplication& app);

// Runs the program on the application set up above until it ends; its exit code.
int runProgram(QApplication& app);

} // namespace bingo
