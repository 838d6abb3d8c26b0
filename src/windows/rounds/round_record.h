#pragma once

#include "core/game_events.h"
#include "platform/clocks.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "storage/rounds.h"

#include <QObject>

#include <cstdint>
#include <optional>

namespace bingo {

class Game;
class Storage;

// Follows the game and writes each round of the event to the record of rounds as it is
// played: the round once it has a call or a winner, then every call, change of pattern or
// prizes, confirmation and withdrawal, on the event loop right after the handler that made
// it. What the record holds is compared with what the game holds, so that a write that
// failed, or one a killed program never made, is made good by the next. It numbers the
// rounds: at start and at a new event it tells the game the current event and its last
// round; where the database's file was made again, it moves the round into the new file's
// event. Only the program that keeps the journal keeps the record; without the database the
// rounds are numbered from 1 in this run and not recorded.
class RoundRecord : public QObject, public GameListener {
public:
    RoundRecord(WindowSystem& windows, Clocks& clocks, Messages& messages, Game& game, Storage& storage);

    // At start, once the journal has brought back the game it was asked to: the round takes
    // its number in the current event.
    void startUp();
    // Writes what the record still lacks of the current round now, for a reader of the record.
    void writeNow();

    void drawn(int number) override;
    void clearing() override;
    void newGame() override;
    void eventStarted() override;
    void roundChanged() override;
    void winnerConfirmed(const RoundWinner& winner) override;
    void winnerWithdrawn(const RoundWinner& winner) override;
    void gameRestored() override;
    void ending(bool gameOver) override;

private:
    // The current event and its last round, told to the game.
    void numberRounds();
    void schedule();
    StorageStatus write();
    // Tells the operator once that the record of rounds cannot be written, and why.
    void fail(const StorageStatus& status);

    WindowSystem& windows_;
    Clocks& clocks_;
    Messages& messages_;
    Game& game_;
    Storage& storage_;
    // None until start-up, and where this program keeps no record.
    Rounds* rounds_ = nullptr;
    // The round as the record holds it, with its row, once written.
    std::optional<Round> written_;
    // The database's file the record was written in, as its generation counts them.
    int generation_ = 0;
    bool scheduled_ = false;
    bool failureTold_ = false;
};

} // namespace bingo
