#pragma once

#include <cstdint>
#include <vector>

namespace bingo {

struct RoundWinner;

// What the rest of the program may follow of the game: every window that shows it, the
// sounds, the journal. The game tells them in the order they began to follow, so that the
// draw needs to know nothing of them.
class GameListener {
public:
    virtual ~GameListener() = default;
    // A roulette tick shows a number by chance, the ninth tick too, just before its draw.
    virtual void rouletteTick(int shown) { (void)shown; }
    // The number is drawn and stored, and marked on the cards.
    virtual void drawn(int number) { (void)number; }
    // Right after the draw that made the count 74: the game has its last number, and the next
    // request ends the program.
    virtual void gameOver() {}
    // A new game is about to clear the calls; the game and the displays still hold them.
    virtual void clearing() {}
    // A new game has cleared the calls.
    virtual void newGame() {}
    // A big card or small cards were numbered.
    virtual void cardsGenerated() {}
    // A print run has printed sheets up to this serial.
    virtual void sheetsPrinted(std::int64_t lastSerial) { (void)lastSerial; }
    // A new event has begun: the sheets printed from now on are numbered from 1 again.
    virtual void eventStarted() {}
    // A game cleared before this run can be put back by undoing the new game; nothing else
    // changed.
    virtual void undoOffered() {}
    // The round's pattern or prizes changed, or the round took its number in the event: every
    // sheet is judged again by the round as it stands.
    virtual void roundChanged() {}
    // A sheet was confirmed as a winner of the round, with its prize.
    virtual void winnerConfirmed(const RoundWinner& winner) { (void)winner; }
    // The round's last confirmation was taken back: the sheet is no winner of it any more.
    virtual void winnerWithdrawn(const RoundWinner& winner) { (void)winner; }
    // A game was put back as it was before (after a restart, or a new game undone): the game
    // holds it again, and each listener shows it afresh.
    virtual void gameRestored() {}
    // The program is about to end; the windows still show the game. gameOver: the operator
    // ended the game through the exit confirmation ("OK", or either answer at 74 draws).
    virtual void ending(bool gameOver) { (void)gameOver; }
};

// The listeners of the game, told in the order they began to follow.
class GameEvents {
public:
    void follow(GameListener& listener) { listeners_.push_back(&listener); }

    template <class Event>
    void tell(Event event) const
    {
        for (GameListener* l : listeners_)
            event(*l);
    }

private:
    std::vector<GameListener*> listeners_;
};

} // namespace bingo
