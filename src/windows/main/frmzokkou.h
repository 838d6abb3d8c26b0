#pragma once

#include "platform/form.h"

namespace bingo {

struct FrmzokkouControls {
    Label* Label1;
    CommandButton* Command1;
    CommandButton* Command2;
};

// The question at start when the last run ended in the middle of a game: go on with it, or
// start a new one.
class frmzokkou : public FormOf<FrmzokkouControls> {
public:
    explicit frmzokkou(WindowSystem& windows);
    using FormOf::ctl;

    // Asks about a game of this many calls and waits for the answer: true to go on with it.
    bool ask(int calls);

    void Command1_Click();
    void Command2_Click();

protected:
    void build(FrmzokkouControls& c, QWidget* client) override;
    // No close box; a window manager's close request keeps the game, the answer that loses
    // nothing.
    void closeBoxPressed() override { Command1_Click(); }

private:
    bool goOn_ = false;
};

} // namespace bingo
