#pragma once

#include "core/colour.h"
#include "core/module1.h"
#include "storage/database.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace bingo {

// A card window as the game left it: not loaded, loaded but hidden, or on screen.
enum class WindowState { Unloaded = 0, Hidden = 1, Shown = 2 };

// The 25 cells of a card as its window shows them, cell k at k − 1.
struct CardCells {
    std::array<QString, 25> captions;
    std::array<Colour, 25> colours{};

    friend bool operator==(const CardCells&, const CardCells&) = default;
};

// One card of the game: its numbers, which the draws go on marking, and what its window
// shows of it.
struct JournalCard {
    CardRecord numbers{};
    // A small card's name as copied at its generation, and its window's name box as shown;
    // both empty for the big card.
    QString name;
    QString nameBox;
    // None while the window shows its cells as designed (not loaded, or never touched).
    std::optional<CardCells> cells;

    friend bool operator==(const JournalCard&, const JournalCard&) = default;
};

// One number called, and when.
struct JournalCall {
    Integer number = 0;
    QDateTime at;

    friend bool operator==(const JournalCall&, const JournalCall&) = default;
};

// Everything a game shows that cannot be worked out from its calls alone.
struct JournalGame {
    std::vector<JournalCall> calls;
    // The counters of the run: big cards made, and the serial of the last printed sheet.
    std::int64_t maime = 0;
    std::int64_t insatumaime = 0;
    WindowState bigCardWindow = WindowState::Unloaded;
    WindowState smallCardWindow = WindowState::Unloaded;
    // The big card's counter as shown; empty while it shows its design text.
    QString bigCounter;
    // 0 the big card, 1–4 the small cards.
    std::array<JournalCard, 5> cards;

    friend bool operator==(const JournalGame&, const JournalGame&) = default;
};

// A game found in the journal, by its row.
struct StoredGame {
    std::int64_t id = 0;
    JournalGame game;
};

// The current game, written to the program's database as it goes, so that a program that
// crashed or was killed can show it again, and a new game started by mistake can be undone.
// Only one running program keeps the journal: the first takes its lock file beside the
// database, and a second one finds the journal unavailable, with the reason. Nothing here
// throws; every operation reports the database's reason when it fails.
class Journal {
public:
    Journal(Database& database, const QString& folder);
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    static QString lockFileName() { return QStringLiteral("marlop-bingo.journal.lock"); }

    bool available() const { return status_.ok(); }
    // Why the journal cannot be kept by this program.
    const StorageStatus& status() const { return status_; }

    // The newest game left open with at least one call, if there is one.
    StorageResult<std::optional<StoredGame>> unfinished() const;
    // Begins a game that shows what game holds. Every other game goes, except keep: the game
    // a new game has just cleared, which may still be undone.
    StorageResult<std::int64_t> begin(const JournalGame& game, std::optional<std::int64_t> keep = std::nullopt);
    // Writes what changed in game id since it showed before.
    StorageStatus save(std::int64_t id, const JournalGame& before, const JournalGame& now);
    // The operator ended the game: it is never offered again.
    StorageStatus close(std::int64_t id);
    // A new game cleared this one; kept as it was, so that the new game can be undone.
    StorageStatus clear(std::int64_t id);
    // The new game is undone: game id, cleared when it showed before, is the open game again
    // and shows now; the game begun after it goes.
    StorageStatus reopen(std::int64_t id, const JournalGame& before, const JournalGame& now, std::int64_t begunAfter);

private:
    StorageStatus setState(std::int64_t id, const QString& state);
    // The statements of save, inside a transaction that the caller holds.
    StorageStatus write(std::int64_t id, const JournalGame& before, const JournalGame& now);
    StorageStatus writeCard(std::int64_t id, int card, const JournalCard& c, bool insert);
    StorageStatus read(StoredGame& stored) const;

    Database& db_;
    QLockFile lock_;
    StorageStatus status_;
};

} // namespace bingo
