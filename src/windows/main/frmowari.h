#pragma once

#include "platform/form.h"

namespace bingo {

class Program;

struct FrmowariControls {
    CommandButton* Command1;
    TextBox* Text1;
    CommandButton* Command2;
};

// The question before leaving. At 74 draws the game is over and both answers leave.
class frmowari : public FormOf<FrmowariControls> {
public:
    explicit frmowari(Program& program);
    using FormOf::ctl;

    void Command1_Click();
    void Command2_Click();

protected:
    void build(FrmowariControls& c, QWidget* client) override;
    // No close box; a window manager's close request counts as "キャンセル".
    void closeBoxPressed() override { Command2_Click(); }

private:
    void fullShutdown();

    Program& p;
};

} // namespace bingo
