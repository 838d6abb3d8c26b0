#pragma once

#include "core/claim_request.h"
#include "core/draw_request.h"
#include "core/game_events.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/language.h"
#include "platform/messages.h"
#include "platform/program_end.h"
#include "platform/settings_store.h"
#include "platform/timer.h"
#include "windows/main/auto_draw.h"
#include "windows/main/frmowari.h"
#include "windows/main/game_sounds.h"
#include "windows/main/game_voice.h"

#include <optional>
#include <vector>

namespace bingo {

class Game;
class RandomSource;
class Label;

// What the main window's commands do to the program's other windows, each as its command
// does it, and the claim check that a serial typed on it opens. The program object, which
// holds every window, implements it.
class FrmbingoCommands : public ClaimRequest {
public:
    // With the main window: the windows loaded, hidden, at start.
    virtual void loadWindows() = 0;
    // Before a new game's first draw asked from the main window: the board as a new game has
    // it, and the big card's window loaded.
    virtual void prepareGame() = 0;
    // "最初から" of the button: the card dialogs close.
    virtual void closeCardDialogs() = 0;
    // The windows that both ways of leaving unload before the program ends, in their order.
    virtual void unloadForShutdown() = 0;

    virtual void showBoard() = 0;
    virtual void showBigNumber() = 0;
    virtual void showVenue() = 0;
    // "スマートフォンで見る": the players' page, turned on and off.
    virtual void showPhonePage() = 0;
    // "会場にリーチ数を出す" as it stands, and as the operator sets it.
    virtual bool venueShowsReach() = 0;
    virtual void setVenueShowsReach(bool on) = 0;
    virtual void showCalls() = 0;
    virtual void askToEnd() = 0;
    virtual void showCardSettings() = 0;
    virtual void makeSmallCards() = 0;
    virtual void makeBigCard() = 0;
    virtual void makeBothCards() = 0;
    // "画面フォント" on the main window's labels given, then the board's; "印刷フォント" on the
    // print sheet.
    virtual void chooseScreenFont(CommonDialog& dialog, std::vector<Label*> mainWindowLabels) = 0;
    virtual void choosePrintFont(CommonDialog& dialog) = 0;
    virtual void showPrintSettings() = 0;
    virtual void showPaper() = 0;
    virtual void askNewEvent() = 0;
    virtual void showPreview() = 0;
    virtual void hidePreview() = 0;
    virtual void showClaimCheck() = 0;
    virtual void showWinners() = 0;
    // "自動の間隔": the seconds chosen, or nothing when the operator cancels.
    virtual std::optional<int> askAutoDrawSeconds(int seconds) = 0;
    // The automatic draw's seconds left, on the venue display; nothing once it is off.
    virtual void showCountdown(std::optional<int> seconds) = 0;
    // Whether 当たり確認 shows a sheet, which the automatic draw waits for.
    virtual bool checkingClaim() = 0;
    virtual void showRoundSettings() = 0;
    virtual void showRecord() = 0;

protected:
    ~FrmbingoCommands() = default;
};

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
    // Right after a new game that can be undone: how to bring the game back.
    Label* lbltorikesi;
};

// The main window: the number on show with its letter, the three before it, the count of
// draws, the buttons and the menu of every command. Its timer runs the roulette of the game,
// which it follows as every window showing the game does.
class Frmbingo : public FormOf<FrmbingoControls>,
                 public GameListener,
                 public DrawRequest,
                 public ReadAgainRequest,
                 public CloseRequest {
public:
    // The sounds and the voice keep their choice in the settings; the random source is seeded as
    // the window loads.
    Frmbingo(WindowSystem& windows, ProgramEnd& end, DesktopDialogs& dialogs, Messages& messages,
             SettingsStore& settings, SoundOutput& sound, RandomSource& random, Game& game,
             FrmbingoCommands& commands);
    using FormOf::ctl;

    Timer Timer1;
    // Ends the note of lbltorikesi.
    Timer Timer2;
    CommonDialog CommonDialog1;
    // "音を出す": the sounds of the game, on or off.
    GameSounds sounds;
    // "読み上げる": the calls read aloud.
    GameVoice voice;
    // "自動で引く": the next number drawn by itself.
    AutoDraw jidou;

    void drawRequest(DrawFrom from) override;
    void readAgainRequest() override;
    void Timer1_Timer();
    void Timer2_Timer();

    void closeForEnd(bool gameOver) override;

    void rouletteTick(int shown) override;
    void drawn(int number) override;
    void newGame() override;
    void undoOffered() override;
    void gameRestored() override;

    void Command1_Click();
    void mnutugi_Click();
    void Command3_Click();
    void mnudeme_Click();
    void mnubig_Click();
    void mnukaijou_Click();
    void mnuweb_Click();
    void mnukai_Click();
    void mnukiroku_Click();
    void mnureach_Click();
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
    void mnuyomiage_Click();
    void mnujidou_Click();
    void mnukankaku_Click();
    void mnumouichido_Click();
    void Command6_Click();
    void mnuyousi_Click();
    void mnuinsatu_Click();
    void mnutaikai_Click();
    void mnuprev_Click();
    void mnupreoff_Click();
    void mnuatari_Click();
    void mnuitiran_Click();
    void mnunihongo_Click();
    void mnueigo_Click();
    void mnudesukutoppu_Click();

protected:
    void build(FrmbingoControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyPress(const QString& text) override;

private:
    // The game's calls as they stand: the latest number with its letter in its colour, the
    // three before it and the count; and whether the last new game can be undone, with the
    // note of how while Timer2 runs.
    void showGame();
    void startNewGame(NewGameFrom from);
    // 「言語」: the choice kept, ticked in the menu.
    void chooseLanguage(LanguageChoice choice);
    void showLanguageChoice();

    ProgramEnd& end_;
    Messages& messages_;
    SettingsStore& settings_;
    RandomSource& random_;
    Game& game_;
    FrmbingoCommands& commands_;
    // What "最初からを取り消す" shows, so that a call need not look for it in the menu.
    bool undoShown_ = false;
};

} // namespace bingo
