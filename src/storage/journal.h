#pragma once

#include "core/game.h"
#include "storage/database.h"
#include "storage/lock_file.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QSqlQuery;

namespace bingo {

// A window as the game left it: not loaded, loaded but hidden, or on screen.
enum class WindowState { Unloaded = 0, Hidden = 1, Shown = 2 };

constexpr WindowState stateOf(bool loaded, bool visible)
{
    return !loaded ? WindowState::Unloaded : visible ? WindowState::Shown : WindowState::Hidden;
}

// A window beside the game it shows: whether it is open, and what it shows that the game does
// not hold (what the operator typed into it, a choice made in it), by names of its own.
struct WindowPlace {
    WindowState state = WindowState::Unloaded;
    QJsonObject detail;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// A window whose place the journal keeps with the game, and puts back with it: after a
// restart, and when a new game that closed the window is undone.
class KeptWindow {
public:
    // Its name in the journal: the window's design name.
    virtual QString windowName() const = 0;
    virtual WindowPlace place() = 0;
    // Shows the game again as it stands, in the place given.
    virtual void restorePlace(const WindowPlace& place) = 0;
    // Whether a new game closes the window (the card windows): its undo puts the window back
    // where the game left it. Any other window keeps its place and shows the game that comes
    // back.
    virtual bool closedByNewGame() const { return false; }

    // Called whenever the window's place changes by the operator's hand, not by the game.
    void onPlaceChanged(std::function<void()> changed) { changed_ = std::move(changed); }

protected:
    ~KeptWindow() = default;
    void placeChanged() const
    {
        if (changed_)
            changed_();
    }

private:
    std::function<void()> changed_;
};

// Everything the journal keeps of a game: the game's own state, the run's count of printed
// sheets, and the windows that show it, by name.
struct JournalGame {
    GameState state;
    // The serial of the last printed sheet.
    std::int64_t insatumaime = 0;
    std::map<QString, WindowPlace> windows;

    friend bool operator==(const JournalGame&, const JournalGame&) = default;
};

// A game found in the journal, by its row.
struct StoredGame {
    std::int64_t id = 0;
    JournalGame game;
};

// The rows of a game written again from nothing, and of the game a new game cleared with it.
struct RewrittenGames {
    std::int64_t game = 0;
    std::optional<std::int64_t> cleared;
};

// The current game, written to the program's database as it goes, so that a program that
// crashed or was killed can show it again, and a new game started by mistake can be undone.
// Only one running program keeps the journal: the first takes its lock file beside the
// database, and a second one is refused for as long as the first runs. Each operation first
// makes the journal usable again where it can be (the lock taken, the database recovered),
// never waits for another program that holds the file, and reports the database's reason
// when it fails; Lost when the rows it would change went with their file, so that the caller
// writes the whole game again. Nothing here throws.
class Journal {
public:
    Journal(Database& database, const QString& folder);
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    static QString lockFileName() { return QStringLiteral("marlop-bingo.journal.lock"); }

    // Whether the journal could be kept at the last operation, and why not.
    bool available() const { return status_.ok(); }
    const StorageStatus& status() const { return status_; }
    // Another running program keeps the journal: this one never writes it.
    bool refused() const { return status_.fault == StorageFault::InUse; }
    // What the operator must be told about the lock file (something in its place moved
    // aside), once.
    QString takeNotice();

    // The newest game left open with at least one call, if there is one.
    StorageResult<std::optional<StoredGame>> unfinished();
    // The game a new game cleared, if no game with calls came after it: what undoing that
    // new game can still bring back.
    StorageResult<std::optional<StoredGame>> undoable();
    // Begins a game that holds what game holds. Every other game goes, except keep: the game
    // a new game has just cleared, which may still be undone; and except a spared game.
    StorageResult<std::int64_t> begin(const JournalGame& game, std::optional<std::int64_t> keep = std::nullopt);
    // Writes what changed in game id since it held before.
    StorageStatus save(std::int64_t id, const JournalGame& before, const JournalGame& now);
    // The operator ended the game: it is never offered again.
    StorageStatus close(std::int64_t id);
    // A new game cleared this one; kept as it was, so that the new game can be undone.
    StorageStatus clear(std::int64_t id);
    // The new game is undone: game id, cleared when it held before, is the open game again
    // and holds now; the game begun after it goes, if it was begun.
    StorageStatus reopen(std::int64_t id, const JournalGame& before, const JournalGame& now,
                         std::optional<std::int64_t> begunAfter);
    // Writes the game, and the game a new game cleared if there is one, from nothing, in one
    // transaction: what the journal held of them before goes, whatever it was (the writes that
    // failed meanwhile, a file made again).
    StorageResult<RewrittenGames> rewrite(const JournalGame& game, const std::optional<JournalGame>& cleared);
    // A game of an earlier run that this run did not offer: left as it is by every later
    // write, so that a later start offers it.
    void spare(std::int64_t id);

private:
    // Takes the lock and recovers the database where needed; Lost when this run's rows are
    // needed and went with an earlier file.
    StorageStatus ready(bool needsRows);
    // This run's rows are in the database's file as it is now.
    void written();
    StorageStatus finished(const StorageStatus& status);
    StorageStatus dropAllBut(std::optional<std::int64_t> keep);
    StorageStatus insert(const JournalGame& game, const QString& state, std::int64_t& id);
    StorageStatus setState(std::int64_t id, const QString& state);
    // The statements of save, inside a transaction that the caller holds.
    StorageStatus write(std::int64_t id, const JournalGame& before, const JournalGame& now);
    StorageStatus writeRound(std::int64_t id, const GameRound& before, const GameRound& now);
    StorageStatus writeCard(std::int64_t id, int card, const GameCard& c, bool insert);
    StorageStatus writeWindow(std::int64_t id, const QString& name, const WindowPlace& place);
    StorageStatus read(StoredGame& stored) const;
    // Hands take each row that sql, bound to the game's id, selects.
    StorageStatus eachRow(const QString& sql, std::int64_t gameId, const std::function<void(const QSqlQuery&)>& take) const;
    // The game whose row sql selects, bound to state, if there is one.
    StorageResult<std::optional<StoredGame>> findGame(const QString& sql, const QString& state);
    StorageStatus find(const QString& sql, const QString& state, std::optional<StoredGame>& found) const;

    Database& db_;
    LockFile lock_;
    StorageStatus status_;
    // The database's generation that this run's rows are in, once it has written any.
    std::optional<int> rowsIn_;
    std::optional<std::int64_t> spared_;
};

} // namespace bingo
