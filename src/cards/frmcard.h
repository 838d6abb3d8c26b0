#pragma once

#include "core/game_events.h"
#include "platform/form.h"
#include "storage/journal.h"

#include <array>

namespace bingo {

class Game;

struct FrmcardControls {
    Line* Line2;
    Shape* Shape1;
    Label* Label4;
    Label* Label1;
    Label* Label10;
    Label* Label9;
    Label* Label2;
    Label* Label3;
    Label* Label5;
    Label* Label6;
    Label* Label7;
    Label* Label8;
    // 1–25 are the cells in card order; 0 is hidden and unused.
    std::array<Label*, 26> Lblcard;
};

// The big card: one card in large type with the count of big cards made in this run. It
// shows the game's big card as the game's calls mark it.
class frmcard : public FormOf<FrmcardControls>, public GameListener, public KeptWindow {
public:
    // A big card is numbered by the game, which tells its listeners of each one.
    frmcard(WindowSystem& windows, Game& game);
    using FormOf::ctl;

    Label& Lblcard(int k) { return member(ctl().Lblcard, k); }

    // Numbers a new big card, colours what is drawn already, counts it and shows it.
    void generate();

    void drawn(int number) override;
    void newGame() override;

    QString windowName() const override { return name(); }
    WindowPlace place() override;
    void restorePlace(const WindowPlace& place) override;
    bool closedByNewGame() const override { return true; }

protected:
    void build(FrmcardControls& c, QWidget* client) override;
    // Closed by its close box, the window shows its card no more.
    void closeBoxPressed() override;

private:
    // The card's face as the game holds it: the numbers or empty cells, each in its ink, and
    // the count.
    void showCard();

    Game& game_;
};

} // namespace bingo
