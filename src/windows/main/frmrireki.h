#pragma once

#include "core/game_events.h"
#include "platform/form.h"

namespace bingo {

class Game;

struct FrmrirekiControls {
    ListBox* List1;
    CommandButton* Command1;
};

// The calls of the game in the order called, the newest at the top, each with its count and
// time; the list follows every draw while the window is loaded, and can be copied as text.
class frmrireki : public FormOf<FrmrirekiControls>, public GameListener {
public:
    // It lists the calls of the game with their times.
    frmrireki(WindowSystem& windows, const Game& game);
    using FormOf::ctl;

    // Lists every call of the game, then shows the window.
    void fillAndShow();

    void Command1_Click();

    void drawn(int number) override;
    void newGame() override;
    void gameRestored() override;

protected:
    void build(FrmrirekiControls& c, QWidget* client) override;

private:
    void fill();

    const Game& game_;
};

} // namespace bingo
