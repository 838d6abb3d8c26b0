#pragma once

#include "core/game_events.h"
#include "platform/form.h"

#include <array>

namespace bingo {

struct Module1;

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

// The big card: one card in large type with the count of big cards made in this run.
class frmcard : public FormOf<FrmcardControls> {
public:
    // A big card is numbered by the game's record and marked by its draws; the game's
    // listeners are told of each one.
    frmcard(Services& services, Module1& game, const GameEvents& events);
    using FormOf::ctl;

    Label& Lblcard(int k) { return member(ctl().Lblcard, k); }

    // Numbers a new big card, colours what is drawn already, counts it and shows it.
    void generate();

protected:
    void build(FrmcardControls& c, QWidget* client) override;

private:
    Module1& m;
    const GameEvents& events_;
};

} // namespace bingo
