#pragma once

#include "core/claim_request.h"
#include "core/draw_request.h"
#include "core/game_events.h"
#include "platform/form.h"

namespace bingo {

struct Module1;

struct FrmbigControls {
    CommandButton* Command1;
    Label* Label2;
    Label* Label1;
};

// The number on show, very large, with its letter, and a button that asks for the next one.
// It follows the game's roulette and calls.
class frmbig : public FormOf<FrmbigControls>, public GameListener {
public:
    // It shows the calls of the game it is given; its button asks for the next number, and
    // the digits of a serial typed on it open the claim check.
    frmbig(WindowSystem& windows, const Module1& game, DrawRequest& draws, ClaimRequest& claims);
    using FormOf::ctl;

    void Command1_Click();

    void rouletteTick(int shown) override;
    void drawn(int number) override;
    void newGame() override;
    void gameRestored() override;

protected:
    void build(FrmbigControls& c, QWidget* client) override;
    void Form_KeyPress(const QString& text) override;

private:
    // The latest call with its letter in its colour; nothing before the first.
    void showGame();

    const Module1& m;
    DrawRequest& draws_;
    ClaimRequest& claims_;
};

} // namespace bingo
