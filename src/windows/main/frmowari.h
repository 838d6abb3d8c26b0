#pragma once

#include "platform/form.h"
#include "platform/program_end.h"

namespace bingo {

struct Module1;

// The end of the program as the exit confirmation asks it of the main window.
class CloseRequest {
public:
    // The game's listeners hear that the program ends, and the windows shown beside the main
    // window are unloaded; gameOver: the operator ended the game.
    virtual void closeForEnd(bool gameOver) = 0;

protected:
    ~CloseRequest() = default;
};

struct FrmowariControls {
    CommandButton* Command1;
    TextBox* Text1;
    CommandButton* Command2;
};

// The question before leaving. At 74 draws the game is over and both answers leave.
class frmowari : public FormOf<FrmowariControls> {
public:
    // It reads the game's count and leaves the program as the main window does.
    frmowari(WindowSystem& windows, ProgramEnd& end, const Module1& game, CloseRequest& close);
    using FormOf::ctl;

    void Command1_Click();
    void Command2_Click();

protected:
    void build(FrmowariControls& c, QWidget* client) override;
    // No close box; a window manager's close request counts as "キャンセル".
    void closeBoxPressed() override { Command2_Click(); }

private:
    void fullShutdown();

    ProgramEnd& end_;
    const Module1& m;
    CloseRequest& close_;
};

} // namespace bingo
