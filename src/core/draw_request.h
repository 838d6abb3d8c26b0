#pragma once

namespace bingo {

// Who asks for the next number: only the main window's own requests prepare the board of a
// new game.
enum class DrawFrom { MainWindow, BigNumberWindow };

// The next number, asked for as the main window's Enter asks it: the request that the windows
// showing the game make of the window that runs its roulette.
class DrawRequest {
public:
    virtual void drawRequest(DrawFrom from) = 0;

protected:
    ~DrawRequest() = default;
};

} // namespace bingo
