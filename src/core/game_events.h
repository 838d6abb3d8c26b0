#pragma once

namespace bingo {

// What the rest of the program may follow of a game as the main window runs it. The windows
// of the design write each other's controls directly; what came later (displays, sounds,
// records) listens here instead, so that the draw needs to know nothing of them.
class GameListener {
public:
    virtual ~GameListener() = default;
    // A roulette tick has shown the number, the ninth tick too, just before its draw.
    virtual void rouletteTick(int shown) { (void)shown; }
    // The drawn number is stored and shown everywhere.
    virtual void drawn(int number) { (void)number; }
    // Right after the draw that made the count 74: the game has its last number, and the next
    // request ends the program.
    virtual void gameOver() {}
    // A new game has cleared the draws and the displays.
    virtual void newGame() {}
};

} // namespace bingo
