#pragma once

#include "core/game_events.h"
#include "core/sheet_counts.h"
#include "core/winners.h"

#include <memory>
#include <vector>

namespace bingo {

class Game;
struct Module1;
class Storage;

// The sheets of the current event followed through the game by the winners tracker, as
// ビンゴ一覧 follows them, for the counts the room sees. It works only when asked: until a
// window asks, the ledger is not read; then each ask brings the tracker up to the game's
// draws in the round's pattern, and a print run or a new event has it read the sheets again.
class EventCounts : public GameListener, public SheetCountSource {
public:
    EventCounts(const Game& game, Storage& storage);

    std::optional<SheetCounts> sheetCounts() override;

    void sheetsPrinted(std::int64_t lastSerial) override;
    void eventStarted() override;

private:
    const Game& game_;
    const Module1& m;
    Storage& storage_;
    std::unique_ptr<WinnersTracker> tracker_;
    // The draws the tracker has followed, in their order.
    std::vector<Integer> followed_;
};

} // namespace bingo
