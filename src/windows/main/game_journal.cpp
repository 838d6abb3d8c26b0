#include "windows/main/game_journal.h"

#include "cards/frmsyo.h"
#include "core/game.h"
#include "platform/services.h"
#include "storage/logging.h"
#include "storage/storage.h"
#include "windows/main/frmzokkou.h"

#include <algorithm>

namespace bingo {

GameJournal::GameJournal(Services& services, Game& game, Storage& storage, frmzokkou& question, frmsyo& cardSettings,
                         std::int64_t& insatumaime, std::vector<KeptWindow*> windows)
    : svc(services),
      game_(game),
      storage_(storage),
      question_(question),
      cardSettings_(cardSettings),
      insatumaime_(insatumaime),
      windows_(std::move(windows))
{
    for (KeptWindow* w : windows_)
        w->onPlaceChanged([this] { schedule(); });
}

void GameJournal::startUp()
{
    Journal& journal = storage_.journal();
    storage_.database();
    if (const QString notice = storage_.untoldNotice(); !notice.isEmpty())
        svc.notify(Notice::Problem, notice);
    if (!journal.available()) {
        fail(journal.status());
        return;
    }
    const StorageResult<std::optional<StoredGame>> found = journal.unfinished();
    if (!found.ok()) {
        fail(found.status);
        return;
    }
    if (found.value) {
        const StoredGame& stored = *found.value;
        // Nothing is written while the question waits, so that the game asked about stays.
        const bool goOn = question_.ask(int(stored.game.state.calls.size()));
        // Ended meanwhile (a logout): the game is asked about again at the next start.
        if (svc.ended())
            return;
        journal_ = &journal;
        if (goOn) {
            id_ = stored.id;
            saved_ = stored.game;
            resuming_ = stored.game;
            game_.restore(stored.game.state);
            // The card dialog offers the names of the cards again, as the operator typed them.
            cardSettings_.offerNames();
            schedule();
            return;
        }
        // The game given up stays in its row, as the game that undoing the new game brings
        // back until the next call.
        keepForUndo(stored);
        if (const StorageStatus st = journal.clear(stored.id); !st.ok()) {
            fail(st);
            return;
        }
    } else {
        const StorageResult<std::optional<StoredGame>> cleared = journal.undoable();
        if (!cleared.ok()) {
            fail(cleared.status);
            return;
        }
        if (cleared.value)
            keepForUndo(*cleared.value);
    }
    journal_ = &journal;
    schedule();
}

void GameJournal::keepForUndo(const StoredGame& stored)
{
    cleared_ = Cleared{stored.id, stored.game};
    game_.offerUndo(stored.game.state);
}

void GameJournal::drawn(int)
{
    // The call takes away the game's undo, and the game to undo with it.
    cleared_.reset();
    schedule();
}

void GameJournal::clearing()
{
    writeNow();
    clearing_ = snapshot();
}

void GameJournal::newGame()
{
    std::optional<JournalGame> before = std::move(clearing_);
    clearing_.reset();
    // A new game of a game without calls leaves the game that may be undone as it is.
    if (before && !before->state.calls.empty()) {
        cleared_ = Cleared{id_, std::move(*before)};
        if (journal_ && id_)
            if (const StorageStatus st = journal_->clear(*id_); !st.ok())
                fail(st);
        id_.reset();
    }
    schedule();
}

void GameJournal::cardsGenerated()
{
    schedule();
}

void GameJournal::sheetsPrinted(std::int64_t)
{
    schedule();
}

void GameJournal::gameRestored()
{
    if (resuming_) {
        const JournalGame kept = std::move(*resuming_);
        resuming_.reset();
        showWindows(kept, Restored::Resumed);
        return;
    }
    // The new game is undone: the game it cleared is back.
    if (!cleared_)
        return;
    const Cleared back = std::move(*cleared_);
    cleared_.reset();
    showWindows(back.game, Restored::Undone);
    if (!journal_)
        return;
    if (back.id) {
        const JournalGame now = snapshot();
        if (const StorageStatus st = journal_->reopen(*back.id, back.game, now, id_); !st.ok()) {
            fail(st);
            return;
        }
        id_ = back.id;
        saved_ = now;
    }
    // A game never written goes on in the new game's row.
    schedule();
}

void GameJournal::ending(bool gameOver)
{
    writeNow();
    if (!gameOver || !journal_)
        return;
    // The operator ended the game: neither it nor a game it cleared is offered again.
    for (const std::optional<std::int64_t>& id : {id_, cleared_ ? cleared_->id : std::nullopt})
        if (id)
            if (const StorageStatus st = journal_->close(*id); !st.ok())
                qCWarning(lcStorage).noquote() << st.reason;
}

JournalGame GameJournal::snapshot()
{
    JournalGame g;
    g.state = game_.state();
    g.insatumaime = insatumaime_;
    for (KeptWindow* w : windows_)
        g.windows[w->windowName()] = w->place();
    return g;
}

void GameJournal::showWindows(const JournalGame& kept, Restored how)
{
    insatumaime_ = std::max(insatumaime_, kept.insatumaime);
    for (KeptWindow* w : windows_) {
        if (how == Restored::Undone && !w->closedByNewGame())
            continue;
        const auto found = kept.windows.find(w->windowName());
        w->restorePlace(found != kept.windows.end() ? found->second : WindowPlace{});
    }
}

void GameJournal::schedule()
{
    if (!journal_ || scheduled_)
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

void GameJournal::writeNow()
{
    // After the end the windows are gone: there is nothing more to write, and what they
    // showed was written as the program began to end.
    if (!journal_ || svc.ended())
        return;
    const JournalGame now = snapshot();
    if (!id_) {
        const std::optional<std::int64_t> keep = cleared_ ? cleared_->id : std::nullopt;
        const StorageResult<std::int64_t> begun = journal_->begin(now, keep);
        if (!begun.ok()) {
            fail(begun.status);
            return;
        }
        id_ = begun.value;
        saved_ = now;
        return;
    }
    if (const StorageStatus st = journal_->save(*id_, saved_, now); !st.ok()) {
        fail(st);
        return;
    }
    saved_ = now;
}

void GameJournal::fail(const StorageStatus& status)
{
    // Nothing is written from now on, so nothing fails again: the operator is told once.
    journal_ = nullptr;
    svc.notify(Notice::Problem,
               QStringLiteral("このゲームは保存されていません。プログラムが途中で終わると、このゲームは続けられません。\n") +
                   status.reason);
}

} // namespace bingo
