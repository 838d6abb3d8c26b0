#pragma once

#include "platform/common_dialog.h"
#include "platform/form.h"

namespace bingo {

class Program;

struct FrmbingoControls {
    Label* Label7;
    Label* Label6;
    TextBox* Text6;
    Label* Label1;
    Label* lblkigou;
    CommandButton* Command1;
    Label* Label2;
    Label* lblkaisuu;
    Label* Label3;
    Label* Label4;
    Label* Label5;
    Label* lbl1mae;
    Label* lbl2mae;
    Label* lbl3mae;
    CommandButton* Command3;
    CommandButton* Command5;
    CommandButton* Command4;
    CommandButton* Command6;
    CommandButton* Command2;
};

// The main window: the number on show with its letter, the three before it, the count of
// draws, the buttons and the menu of every command. Its timer runs the roulette.
class Frmbingo : public FormOf<FrmbingoControls> {
public:
    explicit Frmbingo(Program& program);
    using FormOf::ctl;

    Timer Timer1;
    CommonDialog CommonDialog1;

    // The draw request; the main window's own requests first prepare a new game's board.
    void drawRequest(bool fromMainWindow);
    void Timer1_Timer();

    void Command1_Click();
    void mnutugi_Click();
    void Command3_Click();
    void mnudeme_Click();
    void mnubig_Click();
    void Command4_Click();
    void mnusaisyo_Click();
    void Command2_Click();
    void mnuowari_Click();
    void Command5_Click();
    void mnunamae_Click();
    void mnukaad_Click();
    void mnucard_Click();
    void mnuryou_Click();
    void mnufont_Click();
    void mnupricol_Click();
    void mnuhelp_Click();
    void Command6_Click();
    void mnuinsatu_Click();
    void mnuprev_Click();
    void mnupreoff_Click();

protected:
    void build(FrmbingoControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void finalDraw();
    // The new game both "最初から" commands run; the button also closes the card dialogs.
    void newGame(bool fromButton);

    Program& p;
};

} // namespace bingo
