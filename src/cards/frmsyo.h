#pragma once

#include "platform/form.h"

#include <array>

namespace bingo {

class Game;
class frmcard;
class frmkaad;

struct FrmsyoControls {
    Label* Label1;
    std::array<TextBox*, 4> Text;     // Text1 … Text4: the names of the small cards
    std::array<CheckBox*, 4> Check;   // Check1 … Check4: which cards to make
    CommandButton* Command1;
    CommandButton* Command2;
    CommandButton* Command3;
    CommandButton* Command4;
};

// The card settings: four names, which small cards to make, and the card commands.
// Loaded at start-up and only shown and hidden afterwards, so it keeps what was typed.
class frmsyo : public FormOf<FrmsyoControls> {
public:
    // It makes the game's big card and small cards, under the names typed here.
    frmsyo(WindowSystem& windows, Game& game, frmcard& bigCardWindow, frmkaad& smallCards);
    using FormOf::ctl;

    // The small cards that are checked, numbered afresh and shown, under the names typed.
    void makeSmallCards();
    // A big card, then the small cards.
    void makeBothCards();
    // The names of the game's small cards in the name boxes, where they have one: what a game
    // that comes back after a restart offers again.
    void offerNames();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void build(FrmsyoControls& c, QWidget* client) override;
    // No close box; a window manager's close request counts as "キャンセル".
    void closeBoxPressed() override { Command2_Click(); }

private:
    Game& game_;
    frmcard& frmcard_;
    frmkaad& frmkaad_;
};

} // namespace bingo
