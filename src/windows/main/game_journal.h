#pragma once

#include "core/game_events.h"
#include "storage/journal.h"

#include <QObject>

#include <optional>
#include <vector>

namespace bingo {

class Game;
class Services;
class Storage;
class frmsyo;
class frmzokkou;

// Follows the game and keeps it in the journal, so that nothing shown is lost: each call,
// card and print serial is written on the event loop right after the handler that made it,
// long before the next roulette tick. At start it offers to go on with a game the last run
// left unfinished, and it keeps the game a new game cleared until the next call, so that
// the new game can be undone. Beside the game's own state it keeps the places of the windows
// that show it, and puts them back with the game. Where the journal cannot be kept (another
// running program keeps it, the folder is unwritable, the disk full), the operator is told
// once and the game goes on unsaved.
class GameJournal : public QObject, public GameListener {
public:
    // insatumaime: the serial of the last printed sheet, which the print window counts;
    // windows: those whose places are kept.
    GameJournal(Services& services, Game& game, Storage& storage, frmzokkou& question, frmsyo& cardSettings,
                std::int64_t& insatumaime, std::vector<KeptWindow*> windows);

    // At start, once the main window is on screen and before it takes input: takes the
    // journal, and asks whether to go on with an unfinished game of the last run.
    void startUp();

    void drawn(int number) override;
    void clearing() override;
    void newGame() override;
    void cardsGenerated() override;
    void sheetsPrinted(std::int64_t lastSerial) override;
    void gameRestored() override;
    void ending(bool gameOver) override;

private:
    // What the game and its windows hold now.
    JournalGame snapshot();
    enum class Restored { Resumed, Undone };
    // The windows as the journal kept them, with the game that came back after a restart, or
    // with the game a new game cleared, those the new game closed; the run's count of printed
    // sheets never goes back.
    void showWindows(const JournalGame& kept, Restored how);
    // A game cleared before this run becomes the game that undoing the new game brings back.
    void keepForUndo(const StoredGame& stored);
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
    Game& game_;
    Storage& storage_;
    frmzokkou& question_;
    frmsyo& cardSettings_;
    std::int64_t& insatumaime_;
    std::vector<KeptWindow*> windows_;
    // None while the journal is not kept: before start-up, or once it failed.
    Journal* journal_ = nullptr;
    // The current game's row, once written.
    std::optional<std::int64_t> id_;
    // What the journal holds of the current game.
    JournalGame saved_;
    // The game as the new game about to start found it.
    std::optional<JournalGame> clearing_;
    // The game that the game's undo puts back, as the journal keeps it.
    std::optional<Cleared> cleared_;
    // The game of the last run while it comes back.
    std::optional<JournalGame> resuming_;
    bool scheduled_ = false;
};

} // namespace bingo
