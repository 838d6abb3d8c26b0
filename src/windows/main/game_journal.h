#pragma once

#include "core/game_events.h"
#include "storage/journal.h"

#include <QObject>

#include <optional>
#include <vector>

namespace bingo {

struct Module1;
class Frmbingo;
class Services;
class Storage;
class frmbig;
class frmcard;
class frmdeme;
class frminsatu;
class frmkaad;
class frmsyo;
class frmzokkou;

// The windows whose state the journal keeps and puts back.
struct GameJournalWindows {
    bingo::Frmbingo& Frmbingo;
    bingo::frmcard& frmcard;
    bingo::frmkaad& frmkaad;
    bingo::frmbig& frmbig;
    bingo::frmdeme& frmdeme;
    bingo::frmsyo& frmsyo;
    bingo::frminsatu& frminsatu;
    bingo::frmzokkou& frmzokkou;
};

// Follows the game and keeps it in the journal, so that nothing shown is lost: each call,
// card and print serial is written on the event loop right after the handler that made it,
// long before the next roulette tick. At start it offers to go on with a game the last run
// left unfinished, and it keeps the game a new game cleared until the next call, so that
// the new game can be undone. Where the journal cannot be kept (another running program
// keeps it, the folder is unwritable, the disk full), the operator is told once and the
// game goes on unsaved.
class GameJournal : public QObject, public GameListener {
public:
    GameJournal(Services& services, Module1& game, Storage& storage, const GameJournalWindows& windows);

    // At start, once the main window is on screen and before it takes input: takes the
    // journal, and asks whether to go on with an unfinished game of the last run.
    void startUp();
    // The calls of the current game, oldest first, with their times.
    const std::vector<JournalCall>& calls() const { return calls_; }
    // Whether a new game has cleared a game with calls that may still come back.
    bool canUndo() const { return cleared_.has_value(); }
    // Puts back the game the last new game cleared, as it was shown.
    void undoNewGame();

    void drawn(int number) override;
    void clearing() override;
    void newGame() override;
    void cardsGenerated() override;
    void sheetsPrinted(std::int64_t lastSerial) override;
    void ending(bool gameOver) override;

private:
    // What the game shows now.
    JournalGame snapshot();
    // The game state and every display as game shows it; the run's counters never go back.
    void restore(const JournalGame& game);
    // A write of what changed, on the event loop after the handler that is running.
    void schedule();
    void writeNow();
    // Tells the operator, once, that the game is not being saved, and why; keeps no journal
    // from then on.
    void fail(const StorageStatus& status);

    struct Cleared {
        std::optional<std::int64_t> id;
        JournalGame game;
    };

    Services& svc;
    Module1& m;
    Storage& storage_;
    GameJournalWindows w;
    // None while the journal is not kept: before start-up, or once it failed.
    Journal* journal_ = nullptr;
    // The current game's row, once written.
    std::optional<std::int64_t> id_;
    // What the journal holds of the current game.
    JournalGame saved_;
    std::vector<JournalCall> calls_;
    // The game as the new game about to start found it.
    std::optional<JournalGame> clearing_;
    std::optional<Cleared> cleared_;
    bool scheduled_ = false;
};

} // namespace bingo
