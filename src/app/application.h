#pragma once

#include "platform/desktop.h"

#include <functional>

class QApplication;

namespace bingo {

class Program;

// Runs the program on the application set up above until it ends; its exit code. started,
// when given, runs once the program has started, for a tool that drives it.
int runProgram(QApplication& app, const std::function<void(Program&)>& started = {});

} // namespace bingo
