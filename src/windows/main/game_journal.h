#pragma once

#include "core/game_events.h"
#include "platform/timer.h"
#include "storage/journal.h"

#include <QObject>

#include <optional>
#include <vector>

namespace bingo {

class Clocks;
class Game;
class Messages;
class Storage;
class WindowSystem;
class frmsyo;
class frmzokkou;

// Follows the game and keeps it in the journal, so that nothing shown is lost: each call,
// card, print serial and change of the round (its pattern, prizes and winners) is written on the event loop right after the handler that made it,
// long before the next roulette tick. At start it offers to go on with a game the last run
// left unfinished, and it keeps the game a new game cleared until the next call, so that
// the new game can be undone. Beside the game's own state it keeps the places of the windows
// that show it, and puts them back with the game. Where the journal cannot be written (the
// folder is unwritable, the disk full, another program holds the file for more than a
// moment), the operator is told once and the game goes on: each later write tries again,
// writes the whole game once it can, and the operator hears that saving works again. A data
// folder deleted while the program runs is made again at the next write, with the whole game.
// Another running program that keeps the journal keeps it for good: this one is told once and
// never writes it.
class GameJournal : public QObject, public GameListener {
public:
    // windowSystem: its timer's, and whether the program has ended; insatumaime: the serial of
    // the last printed sheet, which the print window counts; windows: those whose places are
    // kept.
    GameJournal(WindowSystem& windowSystem, Clocks& clocks, Messages& messages, Game& game, Storage& storage,
                frmzokkou& question, frmsyo& cardSettings, std::int64_t& insatumaime,
                std::vector<KeptWindow*> windows);

    // At start, once the main window is on screen and before it takes input: takes the
    // journal, and asks whether to go on with an unfinished game of the last run.
    void startUp();

    void drawn(int number) override;
    void clearing() override;
    void newGame() override;
    void cardsGenerated() override;
    void sheetsPrinted(std::int64_t lastSerial) override;
    void roundChanged() override;
    void winnerConfirmed(const RoundWinner& winner) override;
    void winnerWithdrawn(const RoundWinner& winner) override;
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
    // What changed since the journal last held the game, or the game begun.
    StorageStatus write(const JournalGame& now);
    // The game and the game that may be undone, written whole.
    StorageStatus rewrite(const JournalGame& now);
    // The look at start for the last run's game, made once the journal can be read.
    bool lookLate();
    // The journal holds the game: tells the operator what has to be told about it.
    void saved();
    // The write failed: the operator is told once that the game is not being saved, and why;
    // the next write tries again, unless the fault cannot pass.
    void fail(const StorageStatus& status);

    struct Cleared {
        std::optional<std::int64_t> id;
        JournalGame game;
    };

    const WindowSystem& windowSystem_;
    Clocks& clocks_;
    Messages& messages_;
    Game& game_;
    Storage& storage_;
    frmzokkou& question_;
    frmsyo& cardSettings_;
    std::int64_t& insatumaime_;
    std::vector<KeptWindow*> windows_;
    // None while the journal is not kept: before start-up, while the question waits, or once
    // a fault that cannot pass stopped it.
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
    // The start has looked for the last run's game.
    bool looked_ = false;
    // The journal may not hold the game as it is: the next write writes it whole.
    bool unsaved_ = false;
    // The operator was told that the game is not being saved.
    bool told_ = false;
    // The file went, and the game was written again in a new one.
    bool lostFile_ = false;
    // Since when another program has held the file, before the operator is told.
    std::optional<std::int64_t> busySince_;
    // What to tell of the last run's game found late, once saving works.
    QString kept_;
    // Why the last write failed.
    QString why_;
    Timer retry_;
};

} // namespace bingo
