#pragma once

#include "cards/frmcard.h"
#include "cards/frmkaad.h"
#include "cards/frmsyo.h"
#include "core/module1.h"
#include "displays/frmbig.h"
#include "displays/frmdeme.h"
#include "displays/frmkaijou.h"
#include "platform/services.h"
#include "printing/frminsatu.h"
#include "printing/frmprint.h"
#include "printing/frmtaikai.h"
#include "printing/frmyousi.h"
#include "storage/storage.h"
#include "windows/claim/frmatari.h"
#include "windows/claim/frmitiran.h"
#include "windows/main/frmbingo.h"
#include "windows/main/frmowari.h"
#include "windows/main/frmrireki.h"
#include "windows/main/frmzokkou.h"
#include "windows/main/game_journal.h"

namespace bingo {

// The whole program: the game state, the services and every window, each existing once.
// Each window is given what it uses when it is made; the windows are made after the
// references to them are handed out, and none uses another before the program starts.
class Program {
public:
    explicit Program(Services& services);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Loads the main window, which prepares the rest, and shows it; right after its first
    // paint, before it takes input, looks in the journal for a game to go on with.
    void start();

    Services& svc;
    Module1 m;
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
    bingo::frmkaijou frmkaijou;
    bingo::frmyousi frmyousi;
    bingo::frmzokkou frmzokkou;
    GameJournal journal;
    bingo::frmrireki frmrireki;
    bingo::frmatari frmatari;
    bingo::frmitiran frmitiran;
    bingo::frmtaikai frmtaikai;
};

} // namespace bingo
