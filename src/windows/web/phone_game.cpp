#include "windows/web/phone_game.h"

#include "core/game.h"
#include "core/lines.h"
#include "core/numbers.h"
#include "storage/storage.h"

#include <algorithm>

namespace bingo {

PhoneSheets phoneSheets(Storage& storage)
{
    PhoneSheets found;
    const StorageResult<Event> event = storage.ledger().currentEvent();
    StorageResult<std::vector<PrintedSheet>> sheets =
        event.ok() ? storage.ledger().eventSheets(event.value.id) : StorageResult<std::vector<PrintedSheet>>{};
    if (!event.ok() || !sheets.ok()) {
        found.unreadable = true;
        return found;
    }
    found.bySerial = std::move(sheets.value);
    std::sort(found.bySerial.begin(), found.bySerial.end(),
              [](const PrintedSheet& a, const PrintedSheet& b) { return a.serial < b.serial; });
    return found;
}

std::shared_ptr<const PhoneGame> phoneGame(const Game& current, std::shared_ptr<const PhoneSheets> sheets)
{
    auto game = std::make_shared<PhoneGame>();
    const std::span<const Integer> draws = current.record().draws();
    game->draws.assign(draws.begin(), draws.end());
    if (!draws.empty())
        game->latestLetter = letterOf(draws.back());
    game->card = [sheets = std::move(sheets), draws = game->draws](std::int64_t serial) {
        PhoneCardAnswer answer;
        if (!sheets || sheets->unreadable) {
            answer.kind = PhoneCardAnswer::Kind::Unreadable;
            return answer;
        }
        const auto at = std::lower_bound(sheets->bySerial.begin(), sheets->bySerial.end(), serial,
                                         [](const PrintedSheet& s, std::int64_t x) { return s.serial < x; });
        if (at == sheets->bySerial.end() || at->serial != serial)
            return answer;
        const LineResult r = judgeSheet(*at, draws);
        answer.kind = PhoneCardAnswer::Kind::Found;
        answer.card = {.serial = serial,
                       .numbers = at->numbers,
                       .free = at->free,
                       .marked = r.marked,
                       .onLine = cellsOf(r.complete),
                       .bingo = r.bingo(),
                       .reach = r.reachCount(),
                       .call = r.call,
                       .number = r.number,
                       .letter = r.number > 0 ? letterOf(r.number) : QString()};
        return answer;
    };
    return game;
}

} // namespace bingo
