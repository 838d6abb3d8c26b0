#pragma once

namespace bingo {

// The end of the program, which the main window's ways out ask for.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    // Stops every timer, closes every window without running its handlers and leaves the
    // event loop. Nothing the program does afterwards has any effect.
    virtual void endProgram() = 0;
};

} // namespace bingo
