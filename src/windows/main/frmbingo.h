#pragma once

#include "core/game_events.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "windows/main/game_sounds.h"

namespace bingo {

struct Module1;
class frmatari;
class frmbig;
class frmcard;
class frmdeme;
class frminsatu;
class frmitiran;
class frmkaijou;
class frmkaad;
class frmowari;
class frmprint;
class frmrireki;
class frmsyo;
class frmtaikai;
class frmyousi;
class GameJournal;

// The windows the main window drives: it writes their controls at each draw and new game,
// opens them from its commands and unloads them when the program ends.
struct FrmbingoWindows {
    bingo::frmcard& frmcard;
    bingo::frmprint& frmprint;
    bingo::frmbig& frmbig;
    bingo::frmsyo& frmsyo;
    bingo::frmdeme& frmdeme;
    bingo::frmkaad& frmkaad;
    bingo::frmowari& frmowari;
    bingo::frminsatu& frminsatu;
    bingo::frmkaijou& frmkaijou;
    bingo::frmyousi& frmyousi;
    bingo::frmrireki& frmrireki;
    bingo::frmatari& frmatari;
    bingo::frmitiran& frmitiran;
    bingo::frmtaikai& frmtaikai;
    // Not a window: the keeper of the game's journal, which undoes a new game.
    GameJournal& journal;
};

// Who asks for the next number: only the main window's own requests prepare the board of a
// new game.
enum class DrawFrom { MainWindow, BigNumberWindow };

// Which "最初から": the button also closes the card dialogs.
enum class NewGameFrom { Button, Menu };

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
    Frmbingo(Services& services, Module1& game, const FrmbingoWindows& windows);
    using FormOf::ctl;

    Timer Timer1;
    CommonDialog CommonDialog1;
    // "音を出す": the sounds of the game, on or off.
    GameSounds sounds;

    void drawRequest(DrawFrom from);
    void Timer1_Timer();

    // The windows that both ways of leaving unload before the program ends, in their order.
    void unloadForShutdown();

    // Tells the listener of every roulette tick, draw and new game from now on.
    void follow(GameListener& listener) { events.follow(listener); }
    // Who follows the game; the card and print windows tell them what they make.
    GameEvents events;

    // Shows the game's calls as the draws left them: the latest number with its letter in
    // its colour, the three before it and the count, on this window and the big number
    // window, and every number on the board.
    void showGame();
    // "最初からを取り消す" can be chosen, or not.
    void setUndoAvailable(bool available);

    void Command1_Click();
    void mnutugi_Click();
    void Command3_Click();
    void mnudeme_Click();
    void mnubig_Click();
    void mnukaijou_Click();
    void Command4_Click();
    void mnusaisyo_Click();
    void mnutorikesi_Click();
    void mnurireki_Click();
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
    void mnuoto_Click();
    void Command6_Click();
    void mnuyousi_Click();
    void mnuinsatu_Click();
    void mnutaikai_Click();
    void mnuprev_Click();
    void mnupreoff_Click();
    void mnuatari_Click();
    void mnuitiran_Click();

protected:
    void build(FrmbingoControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void finalDraw();
    void newGame(NewGameFrom from);
    Module1& m;
    FrmbingoWindows w;
};

} // namespace bingo
