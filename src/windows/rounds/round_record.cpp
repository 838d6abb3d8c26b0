#include "windows/rounds/round_record.h"

#include "core/game.h"
#include "storage/storage.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace bingo {

RoundRecord::RoundRecord(WindowSystem& windows, Clocks& clocks, Messages& messages, Game& game, Storage& storage)
    : windows_(windows), clocks_(clocks), messages_(messages), game_(game), storage_(storage)
{
}

void RoundRecord::startUp()
{
    // The journal's keeper keeps the record too: a second program running beside it would
    // number the same rounds again. The journal has told the operator why it cannot.
    if (!storage_.database().available() || storage_.journal().refused()) {
        game_.beginEvent(0, 0);
        return;
    }
    rounds_ = &storage_.rounds();
    generation_ = storage_.database().generation();
    numberRounds();
    schedule();
}

void RoundRecord::numberRounds()
{
    const StorageResult<Event> event = storage_.ledger().currentEvent();
    const StorageResult<int> last = event.ok() ? rounds_->lastNumber(event.value.id) : StorageResult<int>{};
    if (!event.ok() || !last.ok()) {
        fail(!event.ok() ? event.status : last.status);
        game_.beginEvent(0, 0);
        return;
    }
    game_.beginEvent(event.value.id, last.value);
}

void RoundRecord::drawn(int)
{
    schedule();
}

void RoundRecord::clearing()
{
    // The round that ends is written whole before the next one takes its place.
    writeNow();
}

void RoundRecord::newGame()
{
    schedule();
}

void RoundRecord::eventStarted()
{
    if (rounds_)
        numberRounds();
    else
        game_.beginEvent(0, 0);
}

void RoundRecord::roundChanged()
{
    schedule();
}

void RoundRecord::winnerConfirmed(const RoundWinner&)
{
    schedule();
}

void RoundRecord::winnerWithdrawn(const RoundWinner&)
{
    schedule();
}

void RoundRecord::gameRestored()
{
    schedule();
}

void RoundRecord::ending(bool)
{
    writeNow();
}

void RoundRecord::schedule()
{
    if (!rounds_ || scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            writeNow();
        },
        Qt::QueuedConnection);
}

void RoundRecord::writeNow()
{
    if (!rounds_ || windows_.ended())
        return;
    if (const StorageStatus st = write(); !st.ok())
        fail(st);
}

StorageStatus RoundRecord::write()
{
    Database& db = storage_.database();
    if (const StorageStatus st = db.recover(); !st.ok())
        return st;
    if (db.generation() != generation_) {
        // The file was made again (its folder deleted) and holds none of the rounds written
        // before: the round goes on in the new file's current event, where it is written in
        // full once the game has moved it, after the handler that wrote.
        generation_ = db.generation();
        written_.reset();
        const StorageResult<Event> event = storage_.ledger().currentEvent();
        const StorageResult<int> last = event.ok() ? rounds_->lastNumber(event.value.id) : StorageResult<int>{};
        if (!event.ok() || !last.ok())
            return !event.ok() ? event.status : last.status;
        QMetaObject::invokeMethod(
            this, [this, id = event.value.id, n = last.value] { game_.moveRound(id, n); }, Qt::QueuedConnection);
        return {};
    }
    const GameRound& round = game_.round();
    const std::vector<Call> calls = game_.calls();
    if (written_ && (written_->event != round.event || written_->number != round.number)) {
        // Another round is on. Back to an earlier one before a call of this one: its new game
        // was undone, and it goes with what it held.
        const bool undone =
            written_->calls.empty() && written_->event == round.event && written_->number > round.number;
        if (undone)
            if (const StorageStatus st = rounds_->remove(written_->id); !st.ok())
                return st;
        written_.reset();
    }
    // A round of no event was numbered without the record.
    if (round.event == 0 || !game_.roundPlayed())
        return {};
    if (!written_) {
        StorageResult<std::optional<Round>> found = rounds_->find(round.event, round.number);
        if (!found.ok())
            return found.status;
        if (found.value) {
            written_ = std::move(*found.value);
        } else {
            Round begun{.event = round.event,
                        .number = round.number,
                        .started = calls.empty() ? clocks_.now() : calls.front().at,
                        .pattern = round.pattern,
                        .prizes = round.prizes};
            const StorageResult<std::int64_t> row = rounds_->begin(begun);
            if (!row.ok())
                return row.status;
            begun.id = row.value;
            written_ = std::move(begun);
        }
    }
    Round& w = *written_;
    if (w.pattern != round.pattern) {
        if (const StorageStatus st = rounds_->setPattern(w.id, round.pattern); !st.ok())
            return st;
        w.pattern = round.pattern;
    }
    if (w.prizes != round.prizes) {
        if (const StorageStatus st = rounds_->setPrizes(w.id, round.prizes); !st.ok())
            return st;
        w.prizes = round.prizes;
    }
    // The calls only ever grow within a round.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (i < w.calls.size() && w.calls[i] == calls[i])
            continue;
        if (const StorageStatus st = rounds_->addCall(w.id, int(i + 1), calls[i]); !st.ok())
            return st;
        if (i < w.calls.size())
            w.calls[i] = calls[i];
        else
            w.calls.push_back(calls[i]);
    }
    // Confirmations come one after another and only the last is taken back.
    std::size_t same = 0;
    while (same < w.winners.size() && same < round.winners.size() && w.winners[same] == round.winners[same])
        ++same;
    while (w.winners.size() > same) {
        if (const StorageStatus st = rounds_->withdraw(w.id, int(w.winners.size())); !st.ok())
            return st;
        w.winners.pop_back();
    }
    for (std::size_t i = same; i < round.winners.size(); ++i) {
        if (const StorageStatus st = rounds_->confirm(w.id, int(i + 1), round.winners[i]); !st.ok())
            return st;
        w.winners.push_back(round.winners[i]);
    }
    return {};
}

void RoundRecord::fail(const StorageStatus& status)
{
    // The next change tries again; the operator hears of it once. Another program's write
    // holds the file only for a moment, and the journal, in the same file, tells of a hold
    // that lasts.
    if (failureTold_ || status.fault == StorageFault::Busy)
        return;
    failureTold_ = true;
    messages_.notify(Notice::Problem,
               QCoreApplication::translate("round_record", "大会の記録（ゲームと当選者）を書けませんでした。ゲームはこのまま続けられます。\n") +
                   status.reason);
}

} // namespace bingo
