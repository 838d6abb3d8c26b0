#pragma once

#include "core/game_events.h"
#include "core/module1.h"

namespace bingo {

// Follows the game into its trace (the category bingo.game): each draw with its count, a new
// game, a game put back, cards numbered, sheets printed, the end.
class GameTrace : public GameListener {
public:
    explicit GameTrace(const Module1& game) : m(game) {}

    void drawn(int number) override;
    void gameOver() override;
    void newGame() override;
    void cardsGenerated() override;
    void sheetsPrinted(std::int64_t lastSerial) override;
    void gameRestored() override;
    void ending(bool gameOver) override;

private:
    const Module1& m;
};

} // namespace bingo
