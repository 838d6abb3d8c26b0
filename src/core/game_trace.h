#pragma once

#include "core/game_events.h"
#include "core/module1.h"

namespace bingo {

class Game;

// Follows the game into its trace (the category bingo.game): each draw with its count, a new
// game, a game put back, cards numbered, sheets printed, the round and its winners, the end.
class GameTrace : public GameListener {
public:
    explicit GameTrace(const Game& game);

    void drawn(int number) override;
    void gameOver() override;
    void newGame() override;
    void cardsGenerated() override;
    void sheetsPrinted(std::int64_t lastSerial) override;
    void gameRestored() override;
    void roundChanged() override;
    void winnerConfirmed(const RoundWinner& winner) override;
    void winnerWithdrawn(const RoundWinner& winner) override;
    void ending(bool gameOver) override;

private:
    const Game& game_;
    const Module1& m;
};

} // namespace bingo
