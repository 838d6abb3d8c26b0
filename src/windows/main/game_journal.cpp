#include "windows/main/game_journal.h"

#include "cards/frmsyo.h"
#include "core/game.h"
#include "platform/clocks.h"
#include "platform/messages.h"
#include "platform/window_system.h"
#include "storage/logging.h"
#include "storage/storage.h"
#include "windows/main/frmzokkou.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace bingo {

namespace {

// Another program's write holds the file for a moment: the journal tries again at this pace,
// and tells the operator once the file has been held this long.
constexpr int kRetryMs = 250;
constexpr std::int64_t kBusyGraceMs = 2000;

const QString kNotSaved =
    QCoreApplication::translate("GameJournal", "このゲームは保存されていません。プログラムが途中で終わると、このゲームは続けられません。\n");

} // namespace

GameJournal::GameJournal(WindowSystem& windowSystem, Clocks& clocks, Messages& messages, Game& game, Storage& storage,
                         frmzokkou& question, frmsyo& cardSettings, std::int64_t& insatumaime,
                         std::vector<KeptWindow*> windows)
    : windowSystem_(windowSystem),
      clocks_(clocks),
      messages_(messages),
      game_(game),
      storage_(storage),
      question_(question),
      cardSettings_(cardSettings),
      insatumaime_(insatumaime),
      windows_(std::move(windows)),
      retry_(windowSystem, {kRetryMs, false}, [this] { writeNow(); })
{
    for (KeptWindow* w : windows_)
        w->onPlaceChanged([this] { schedule(); });
}

void GameJournal::startUp()
{
    Journal& journal = storage_.journal();
    storage_.database();
    if (const QString notice = storage_.untoldNotice(); !notice.isEmpty())
        messages_.notify(Notice::Problem, notice);
    // Where the journal cannot be read now, it is tried again at each write, and the game of
    // the last run is looked for then.
    const StorageResult<std::optional<StoredGame>> found = journal.unfinished();
    const StorageResult<std::optional<StoredGame>> cleared =
        found.ok() && !found.value ? journal.undoable() : StorageResult<std::optional<StoredGame>>{};
    if (!found.ok() || !cleared.ok()) {
        journal_ = &journal;
        fail(found.ok() ? cleared.status : found.status);
        return;
    }
    looked_ = true;
    if (found.value) {
        const StoredGame& stored = *found.value;
        // Nothing is written while the question waits, so that the game asked about stays.
        const bool goOn = question_.ask(int(stored.game.state.calls.size()));
        // Ended meanwhile (a logout): the game is asked about again at the next start.
        if (windowSystem_.ended())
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
        if (const StorageStatus st = journal.clear(stored.id); !st.ok())
            fail(st);
        schedule();
        return;
    }
    if (cleared.value)
        keepForUndo(*cleared.value);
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
        if (journal_ && id_ && !unsaved_)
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

void GameJournal::roundChanged()
{
    schedule();
}

void GameJournal::winnerConfirmed(const RoundWinner&)
{
    schedule();
}

void GameJournal::winnerWithdrawn(const RoundWinner&)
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
    if (back.id && !unsaved_) {
        const JournalGame now = snapshot();
        if (const StorageStatus st = journal_->reopen(*back.id, back.game, now, id_); st.ok()) {
            id_ = back.id;
            saved_ = now;
        } else {
            fail(st);
        }
    }
    // A game never written goes on in the new game's row; one not saved is written whole.
    schedule();
}

void GameJournal::ending(bool gameOver)
{
    writeNow();
    if (journal_ && unsaved_)
        qCWarning(lcStorage).noquote() << kNotSaved + why_;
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
    if (!journal_ || windowSystem_.ended())
        return;
    if (!looked_ && !lookLate())
        return;
    const JournalGame now = snapshot();
    StorageStatus st = unsaved_ ? rewrite(now) : write(now);
    if (st.fault == StorageFault::Lost) {
        // Its folder was deleted: the file was made again, and the game goes in whole at once.
        lostFile_ = true;
        st = rewrite(now);
    }
    if (!st.ok()) {
        fail(st);
        return;
    }
    saved();
}

StorageStatus GameJournal::write(const JournalGame& now)
{
    if (!id_) {
        const std::optional<std::int64_t> keep = cleared_ ? cleared_->id : std::nullopt;
        const StorageResult<std::int64_t> begun = journal_->begin(now, keep);
        if (!begun.ok())
            return begun.status;
        id_ = begun.value;
    } else if (const StorageStatus st = journal_->save(*id_, saved_, now); !st.ok()) {
        return st;
    }
    saved_ = now;
    return {};
}

StorageStatus GameJournal::rewrite(const JournalGame& now)
{
    const StorageResult<RewrittenGames> done =
        journal_->rewrite(now, cleared_ ? std::optional<JournalGame>(cleared_->game) : std::nullopt);
    if (!done.ok())
        return done.status;
    id_ = done.value.game;
    if (cleared_)
        cleared_->id = done.value.cleared;
    saved_ = now;
    return {};
}

bool GameJournal::lookLate()
{
    const StorageResult<std::optional<StoredGame>> found = journal_->unfinished();
    const StorageResult<std::optional<StoredGame>> cleared =
        found.ok() ? journal_->undoable() : StorageResult<std::optional<StoredGame>>{};
    if (!found.ok() || !cleared.ok()) {
        fail(found.ok() ? cleared.status : found.status);
        return false;
    }
    looked_ = true;
    // The game a new game cleared before this run is still what undoing that new game brings
    // back, as long as no call has been made.
    if (cleared.value && game_.calls().empty() && !cleared_)
        keepForUndo(*cleared.value);
    // The question comes only at start, before the first command; a game found later is
    // kept for a later start, and the operator is told so once saving works.
    if (found.value) {
        journal_->spare(found.value->id);
        kept_ = QCoreApplication::translate("GameJournal", "前回の途中のゲーム（%1 回目まで）は記録に残してあり、あとで起動したときに続けられます。")
                    .arg(found.value->game.state.calls.size());
    }
    return true;
}

void GameJournal::saved()
{
    unsaved_ = false;
    busySince_.reset();
    retry_.setEnabled(false);
    QStringList lines;
    bool problem = false;
    if (const QString notice = storage_.untoldNotice(); !notice.isEmpty()) {
        lines << notice;
        problem = true;
    }
    const bool lost = std::exchange(lostFile_, false);
    if (std::exchange(told_, false))
        lines << QCoreApplication::translate("GameJournal", "ゲームの保存を再開しました。このゲームは、ここまですべて保存されています。");
    else if (lost)
        lines << QCoreApplication::translate("GameJournal", "このゲームは、ここまですべて新しい記録に保存しました。");
    if (!kept_.isEmpty())
        lines << std::exchange(kept_, QString());
    if (!lines.isEmpty())
        messages_.notify(problem ? Notice::Problem : Notice::Information, lines.join(QLatin1Char('\n')));
}

void GameJournal::fail(const StorageStatus& status)
{
    unsaved_ = true;
    why_ = status.reason;
    // Rows that went with their file: every write rewrites the game until one succeeds, and
    // the next one is on its way.
    if (status.fault == StorageFault::Lost) {
        lostFile_ = true;
        return;
    }
    if (status.lasting()) {
        // Nothing mends it while the program runs: nothing is written from now on, and the
        // operator hears it even after a fault that might have passed.
        journal_ = nullptr;
        retry_.setEnabled(false);
        told_ = true;
        messages_.notify(Notice::Problem, kNotSaved + status.reason);
        return;
    }
    if (status.fault == StorageFault::Busy && !told_) {
        // Another program's write holds the file for a moment: tried again soon, and told
        // only once the file has been held for a while.
        const std::int64_t now = clocks_.elapsedMs();
        if (!busySince_)
            busySince_ = now;
        if (now - *busySince_ < kBusyGraceMs) {
            retry_.setEnabled(true);
            return;
        }
    }
    // From now on each write tries again, and the operator hears when saving works again.
    retry_.setEnabled(false);
    if (std::exchange(told_, true))
        return;
    messages_.notify(Notice::Problem, kNotSaved + status.reason);
}

} // namespace bingo
