#pragma once

#include "core/game_events.h"
#include "platform/form.h"
#include "storage/journal.h"

#include <array>

namespace bingo {

class Game;

using CellArray = std::array<Label*, 26>;

struct FrmkaadControls {
    std::array<TextBox*, 4> Text1;
    Line* Line1;
    Line* Line2;
    // One array of 25 cells per small card, in card order; element 0 is hidden and unused.
    CellArray lblsuuji;
    CellArray lblsuu2;
    CellArray lblsuu3;
    CellArray lblsuu4;
};

// Four small named cards, one in each quarter of the window, as the game's calls mark them.
class frmkaad : public FormOf<FrmkaadControls>, public GameListener, public KeptWindow {
public:
    // The window shows the game's small cards, with their names when it loads.
    frmkaad(WindowSystem& windows, Game& game);
    using FormOf::ctl;

    // Cell k of small card n (1–4).
    Label& cell(int n, int k);

    // The four cards' faces as the game holds them.
    void showCards();
    // Unloaded, as a new game from the main window's button leaves it: the window shows its
    // cards no more.
    void putAway();

    void drawn(int number) override;
    void newGame() override;

    QString windowName() const override { return name(); }
    // The name boxes as shown, which the operator may have typed over.
    WindowPlace place() override;
    void restorePlace(const WindowPlace& place) override;
    bool closedByNewGame() const override { return true; }

protected:
    void build(FrmkaadControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;
    void closeBoxPressed() override;

private:
    // Small card n's face as the game holds it.
    void showCard(int n);

    Game& game_;
};

} // namespace bingo
