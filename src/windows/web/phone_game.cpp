/*
 * Turns the ledger's sheets and the running game into a snapshot the phones can be answered from.
 * One function loads the current event's sheets sorted by serial; the other copies the draws and
 * the round, and adds a function that finds a serial in those sheets and judges it. Later draws do
 * not reach a snapshot already made, so a new one is needed after each change.
 */
#include "windows/web/phone_game.h"

#include "core/game.h"
#include "core/lines.h"
#include "core/numbers.h"
#include "core/patterns.h"
#include "storage/storage.h"

#include <algorithm>

namespace bingo {

PhoneSheets phoneSheets(Storage& storage)
{
    PhoneSheets found;
    const StorageResult<Event> event = storage.ledger().currentEvent();
    StorageResult<std::vector<PrintedSheet>> sheets =
        event.ok() ? storage.ledger().eventSheets(event.value.id) : StorageResult<std::vector<PrintedSheet>>{};
    // The event is tested on its own because without it the sheets are only a default value, not
    // something read from the ledger.
    if (!event.ok() || !sheets.ok()) {
        found.unreadable = true;
        return found;
    }
    found.bySerial = std::move(sheets.value);
    // The binary search in the card function relies on this order.
    std::sort(found.bySerial.begin(), found.bySerial.end(),
              [](const PrintedSheet& a, const PrintedSheet& b) { return a.serial < b.serial; });
    return found;
}

std::shared_ptr<const PhoneGame> phoneGame(const Game& current, std::shared_ptr<const PhoneSheets> sheets)
{
    auto game = std::make_shared<PhoneGame>();
    const std::span<const Integer> draws = current.record().draws();
    game->draws.assign(draws.begin(), draws.end());
    // Before the first draw there is no last element to read, so the letter keeps its default.
    if (!draws.empty())
        game->latestLetter = letterOf(draws.back());
    const GameRound& round = current.round();
    // As on the venue display: a round that is the game as it always was is not named.
    if (round.chosen()) {
        PhoneRound shown{.number = round.number, .pattern = int(round.pattern.kind), .cells = round.pattern.cells(), .winners = {}};
        for (const RoundWinner& w : round.winners)
            shown.winners.push_back({.serial = w.serial, .prize = w.prize});
        game->round = std::move(shown);
    }
    // The closure owns copies of the draws and pattern and shares the sheets, so it never refers
    // back to the game.
    game->card = [sheets = std::move(sheets), draws = game->draws, pattern = round.pattern](std::int64_t serial) {
        PhoneCardAnswer answer;
        if (!sheets || sheets->unreadable) {
            answer.kind = PhoneCardAnswer::Kind::Unreadable;
            return answer;
        }
        const auto at = std::lower_bound(sheets->bySerial.begin(), sheets->bySerial.end(), serial,
                                         [](const PrintedSheet& s, std::int64_t x) { return s.serial < x; });
        // The search stops at the first serial not below the one asked: with 1, 3 and 4, asking
        // for 2 lands on 3, and the answer keeps its default kind.
        if (at == sheets->bySerial.end() || at->serial != serial)
            return answer;
        const PatternResult r = judgeSheet(*at, draws, pattern);
        answer.kind = PhoneCardAnswer::Kind::Found;
        // A pattern of one line counts the lines a cell short; any other is a cell short or not.
        answer.card = {.serial = serial,
                       .numbers = at->numbers,
                       .free = at->free,
                       .marked = r.lines.marked,
                       .onLine = winningCells(pattern, r),
                       .bingo = r.bingo(),
                       .reach = pattern.isOneLine() ? r.lines.reachCount() : r.atReach() ? 1 : 0,
                       .call = r.call,
                       .number = r.number,
                       .letter = r.number > 0 ? letterOf(r.number) : QString()};
        return answer;
    };
    return game;
}

} // namespace bingo
