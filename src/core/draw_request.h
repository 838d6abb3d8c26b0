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

// The last call read aloud again, as the main window's もう一度 asks it.
class ReadAgainRequest {
public:
    virtual void readAgainRequest() = 0;

protected:
    ~ReadAgainRequest() = default;
};

} // namespace bingo
