#pragma once

#include "platform/form.h"

namespace bingo {

struct Module1;
class Frmbingo;

struct FrmowariControls {
    CommandButton* Command1;
    TextBox* Text1;
    CommandButton* Command2;
};

// The question before leaving. At 74 draws the game is over and both answers leave.
class frmowari : public FormOf<FrmowariControls> {
public:
    // It reads the game's count and leaves the program as the main window does.
    frmowari(Services& services, const Module1& game, Frmbingo& main);
    using FormOf::ctl;

    void Command1_Click();
    void Command2_Click();

protected:
    void build(FrmowariControls& c, QWidget* client) override;
    // No close box; a window manager's close request counts as "キャンセル".
    void closeBoxPressed() override { Command2_Click(); }

private:
    void fullShutdown();

    const Module1& m;
    Frmbingo& main_;
};

} // namespace bingo
