#pragma once

#include "core/game_events.h"
#include "platform/form.h"

#include <array>

namespace bingo {

struct Module1;

struct FrmdemeControls {
    // Element 0 is the header "B" of the first row; 1–75 are the numbers' fixed cells.
    std::array<Label*, 76> Lbldeme;
    // The headers "I", "N", "G", "O" of the other rows.
    std::array<Label*, 4> Label1;
    Line* Line1;
    Line* Line2;
    Line* Line3;
    Line* Line4;
    Line* Line5;
};

// The board of the numbers drawn in this game: one fixed cell per number, in five rows by
// letter; the cells of numbers not drawn are hidden. It follows the game's calls.
class frmdeme : public FormOf<FrmdemeControls>, public GameListener {
public:
    // The board shows the draws of the game it is given.
    frmdeme(WindowSystem& windows, const Module1& game);
    using FormOf::ctl;

    Label& Lbldeme(int n) { return member(ctl().Lbldeme, n); }

    // The board as a new game's first request has it: every cell hidden, in the board's own
    // size, upright.
    void prepare();
    // Shows every number drawn so far in its cell, then the board.
    void fillAndShow();

    void drawn(int number) override;
    void newGame() override;
    void gameRestored() override;

protected:
    void build(FrmdemeControls& c, QWidget* client) override;

private:
    // Each number called in its cell, the others hidden.
    void showGame();
    // The number in its cell. A call shows its own cell only: a board closed and loaded again
    // by a call shows the other calls once it is opened.
    void showCall(int x);

    const Module1& m;
};

} // namespace bingo
