#pragma once

#include "platform/form.h"

#include <array>

namespace bingo {

struct Module1;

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

// Four small named cards, one in each quarter of the window.
class frmkaad : public FormOf<FrmkaadControls> {
public:
    // The window shows the names of the game's small cards when it loads.
    frmkaad(Services& services, const Module1& game);
    using FormOf::ctl;

    // Cell k of small card n (1–4).
    Label& cell(int n, int k);

protected:
    void build(FrmkaadControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    const Module1& m;
};

} // namespace bingo
