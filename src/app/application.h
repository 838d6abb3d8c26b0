#pragma once

#include <functional>

class QApplication;

namespace bingo {

class Program;

// The application object as the program sets it up: its name, its icon on every window,
// the desktop entry it belongs to, and the look. prepareEnvironment() runs before it exists.
void setUpApplication(QApplication& app);

// Runs the program on the application set up above until it ends; its exit code. started,
// when given, runs once the program has started, for a tool that drives it.
int runProgram(QApplication& app, const std::function<void(Program&)>& started = {});

} // namespace bingo
