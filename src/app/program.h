#pragma once

#include "app/services.h"
#include "cards/frmcard.h"
#include "cards/frmkaad.h"
#include "cards/frmsyo.h"
#include "core/game.h"
#include "core/game_trace.h"
#include "displays/frmbig.h"
#include "displays/frmdeme.h"
#include "displays/frmkaijou.h"
#include "platform/language.h"
#include "printing/frminsatu.h"
#include "printing/frmprint.h"
#include "printing/frmtaikai.h"
#include "printing/frmyousi.h"
#include "storage/storage.h"
#include "windows/claim/event_counts.h"
#include "windows/claim/frmatari.h"
#include "windows/claim/frmitiran.h"
#include "windows/main/frmbingo.h"
#include "windows/main/frmjidou.h"
#include "windows/main/frmowari.h"
#include "windows/main/frmrireki.h"
#include "windows/main/frmzokkou.h"
#include "windows/main/game_journal.h"
#include "windows/web/frmweb.h"
#include "windows/rounds/frmkai.h"
#include "windows/rounds/frmkiroku.h"
#include "windows/rounds/round_record.h"

namespace bingo {

// The whole program: the game, the services and every window, each existing once, and the
// one place where they are put together. Each window is given what it uses when it is made;
// the main window reaches the others through the program's commands, and every window that
// shows the game follows it, in the order that the constructor gives.
class Program : private FrmbingoCommands {
public:
    explicit Program(Services& services);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Loads the main window, which prepares the rest, and shows it; right after its first
    // paint, before it takes input, loads Qt's translations, settles the print runs of a
    // killed program and looks in the journal for a game to go on with.
    void start();

    Services& svc;

private:
    // The roles of the services, each given only to the windows that use it.
    WindowSystem& windows{svc};
    ProgramEnd& end{svc};
    Clocks& clocks{svc};
    DesktopDialogs& dialogs{svc};
    FontCheck& fonts{svc};
    Messages& messages{svc};
    SettingsStore& settings{svc};
    RandomSource& random{svc.random()};
    Printer& printer{svc.printer()};
    SoundOutput& sound{svc.sound()};
    PhonePage& phones{svc.phonePage()};

public:
    // The language of every window, message and sheet, in place before any of them is made.
    ProgramTexts texts;
    Game game;
    // The game's record, as the windows of the design read it.
    Module1& m;
    GameTrace trace{game};
    Storage storage;
    bingo::Frmbingo Frmbingo;
    bingo::frmcard frmcard;
    bingo::frmprint frmprint;
    bingo::frmbig frmbig;
    bingo::frmsyo frmsyo;
    bingo::frmdeme frmdeme;
    bingo::frmkaad frmkaad;
    bingo::frmowari frmowari;
    bingo::frminsatu frminsatu;
    // The current event's sheets as the venue display counts them.
    EventCounts eventCounts;
    bingo::frmkaijou frmkaijou;
    bingo::frmyousi frmyousi;
    bingo::frmzokkou frmzokkou;
    bingo::frmrireki frmrireki;
    bingo::frmatari frmatari;
    bingo::frmitiran frmitiran;
    bingo::frmtaikai frmtaikai;
    bingo::frmjidou frmjidou;
    bingo::frmweb frmweb;
    GameJournal journal;
    RoundRecord roundRecord;
    bingo::frmkai frmkai;
    bingo::frmkiroku frmkiroku;

private:
    void loadWindows() override;
    void prepareGame() override;
    void closeCardDialogs() override;
    void unloadForShutdown() override;
    void showBoard() override;
    void showBigNumber() override;
    void showVenue() override;
    void showPhonePage() override;
    bool venueShowsReach() override;
    void setVenueShowsReach(bool on) override;
    void showCalls() override;
    void askToEnd() override;
    void showCardSettings() override;
    void makeSmallCards() override;
    void makeBigCard() override;
    void makeBothCards() override;
    void chooseScreenFont(CommonDialog& dialog, std::vector<Label*> mainWindowLabels) override;
    void choosePrintFont(CommonDialog& dialog) override;
    void showPrintSettings() override;
    void showPaper() override;
    void askNewEvent() override;
    void showPreview() override;
    void hidePreview() override;
    void showClaimCheck() override;
    void showWinners() override;
    std::optional<int> askAutoDrawSeconds(int seconds) override;
    void showCountdown(std::optional<int> seconds) override;
    bool checkingClaim() override;
    void showRoundSettings() override;
    void showRecord() override;
    void settlePrintRuns();
    // The main window's labels that 画面フォント sets.
    std::vector<Label*> mainWindowFontTargets();
    void claimRequest(const QString& typed) override;
};

} // namespace bingo
