#include "windows/claim/event_counts.h"

#include "core/game.h"
#include "storage/storage.h"

#include <algorithm>

namespace bingo {

EventCounts::EventCounts(const Game& game, Storage& storage) : game_(game), m(game.record()), storage_(storage)
{
}

std::optional<SheetCounts> EventCounts::sheetCounts()
{
    if (!tracker_) {
        Ledger& ledger = storage_.ledger();
        const StorageResult<Event> event = ledger.currentEvent();
        if (!event.ok() || event.value.sheetCount == 0)
            return std::nullopt;
        StorageResult<std::vector<PrintedSheet>> sheets = ledger.eventSheets(event.value.id);
        if (!sheets.ok() || sheets.value.empty())
            return std::nullopt;
        tracker_ = std::make_unique<WinnersTracker>(std::move(sheets.value), game_.round().pattern);
        followed_.clear();
    }
    const std::span<const Integer> draws = m.draws();
    if (tracker_->pattern() != game_.round().pattern) {
        // Another pattern judges every draw so far again.
        tracker_->setPattern(game_.round().pattern);
        tracker_->rebuild(draws);
        followed_.assign(draws.begin(), draws.end());
    }
    // The game's draws go on from those followed, draw by draw; after a new game or a game put
    // back they are another game's, which the tracker follows afresh.
    if (followed_.size() <= draws.size() && std::equal(followed_.begin(), followed_.end(), draws.begin())) {
        for (std::size_t i = followed_.size(); i < draws.size(); ++i)
            tracker_->draw(draws[i]);
    } else {
        tracker_->rebuild(draws);
    }
    followed_.assign(draws.begin(), draws.end());
    return SheetCounts{tracker_->bingoCount(), tracker_->reachCount()};
}

void EventCounts::sheetsPrinted(std::int64_t)
{
    tracker_.reset();
}

void EventCounts::eventStarted()
{
    tracker_.reset();
}

} // namespace bingo
