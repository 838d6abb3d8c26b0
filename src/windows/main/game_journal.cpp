#include "windows/main/game_journal.h"

#include "cards/frmcard.h"
#include "cards/frmkaad.h"
#include "cards/frmsyo.h"
#include "core/module1.h"
#include "core/numbers.h"
#include "printing/frminsatu.h"
#include "storage/storage.h"
#include "windows/main/frmbingo.h"
#include "windows/main/frmzokkou.h"

#include <algorithm>

namespace bingo {

namespace {

WindowState stateOf(const Form& form)
{
    return !form.loaded() ? WindowState::Unloaded : form.visible() ? WindowState::Shown : WindowState::Hidden;
}

CardCells cellsOf(const std::function<Label&(int)>& cell)
{
    CardCells cells;
    for (int k = 1; k <= 25; ++k) {
        const Label& l = cell(k);
        cells.captions[std::size_t(k - 1)] = l.caption();
        cells.colours[std::size_t(k - 1)] = l.foreColor();
    }
    return cells;
}

void showCells(const CardCells& cells, const std::function<Label&(int)>& cell)
{
    for (int k = 1; k <= 25; ++k) {
        Label& l = cell(k);
        l.setCaption(cells.captions[std::size_t(k - 1)]);
        l.setForeColor(cells.colours[std::size_t(k - 1)]);
    }
}

} // namespace

GameJournal::GameJournal(Services& services, Module1& game, Storage& storage, const GameJournalWindows& windows)
    : svc(services), m(game), storage_(storage), w(windows)
{
    // A card window closed by its close box shows its cards no more.
    for (Form* f : std::initializer_list<Form*>{&w.frmcard, &w.frmkaad})
        connect(f, &Form::closed, this, [this] { schedule(); });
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
        const bool goOn = w.frmzokkou.ask(int(stored.game.calls.size()));
        // Ended meanwhile (a logout): the game is asked about again at the next start.
        if (svc.ended())
            return;
        journal_ = &journal;
        if (goOn) {
            id_ = stored.id;
            saved_ = stored.game;
            // The card dialog offers the names of the cards again, as the operator typed them.
            for (int n = 1; n <= 4; ++n)
                if (const QString& name = stored.game.cards[std::size_t(n)].name; !name.isEmpty())
                    w.frmsyo.ctl().Text[std::size_t(n - 1)]->setText(name);
            restore(stored.game);
            schedule();
            return;
        }
        if (const StorageStatus st = journal.close(stored.id); !st.ok()) {
            fail(st);
            return;
        }
    }
    journal_ = &journal;
    schedule();
}

void GameJournal::undoNewGame()
{
    if (!cleared_)
        return;
    // The new game's own row first, so that it can go; the cleared game is kept meanwhile.
    writeNow();
    const Cleared back = std::move(*cleared_);
    cleared_.reset();
    w.Frmbingo.setUndoAvailable(false);
    restore(back.game);
    if (!journal_)
        return;
    const JournalGame now = snapshot();
    if (back.id && id_) {
        if (const StorageStatus st = journal_->reopen(*back.id, back.game, now, *id_); !st.ok()) {
            fail(st);
            return;
        }
        id_ = back.id;
        saved_ = now;
    }
    // A game never written goes on in the new game's row.
    schedule();
}

void GameJournal::drawn(int number)
{
    calls_.push_back({Integer(number), svc.now()});
    if (cleared_) {
        cleared_.reset();
        w.Frmbingo.setUndoAvailable(false);
    }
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
    if (before && !before->calls.empty()) {
        calls_.clear();
        cleared_ = Cleared{id_, std::move(*before)};
        if (journal_ && id_)
            if (const StorageStatus st = journal_->clear(*id_); !st.ok())
                fail(st);
        id_.reset();
        w.Frmbingo.setUndoAvailable(true);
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

void GameJournal::ending(bool gameOver)
{
    writeNow();
    if (gameOver && journal_ && id_)
        if (const StorageStatus st = journal_->close(*id_); !st.ok())
            qWarning("%s", qPrintable(st.reason));
}

JournalGame GameJournal::snapshot()
{
    JournalGame g;
    g.calls = calls_;
    g.maime = m.maime;
    g.insatumaime = w.frminsatu.insatumaime;
    g.bigCardWindow = stateOf(w.frmcard);
    g.smallCardWindow = stateOf(w.frmkaad);
    g.cards[0].numbers = m.card;
    // A window not yet touched shows its design; reading it would build it for nothing.
    if (w.frmcard.built()) {
        g.cards[0].cells = cellsOf([this](int k) -> Label& { return w.frmcard.Lblcard(k); });
        g.bigCounter = w.frmcard.ctl().Label10->caption();
    }
    for (int n = 1; n <= 4; ++n) {
        JournalCard& card = g.cards[std::size_t(n)];
        card.numbers = m.kaad(n);
        card.name = m.namae(n);
        if (w.frmkaad.built()) {
            card.cells = cellsOf([this, n](int k) -> Label& { return w.frmkaad.cell(n, k); });
            card.nameBox = w.frmkaad.ctl().Text1[std::size_t(n - 1)]->text();
        }
    }
    return g;
}

void GameJournal::restore(const JournalGame& game)
{
    for (int i = 1; i <= 75; ++i)
        m.deme(i) = 0;
    m.kaisuu = Integer(game.calls.size());
    for (std::size_t i = 0; i < game.calls.size(); ++i)
        m.deme(int(i + 1)) = game.calls[i].number;
    if (m.kaisuu > 0)
        m.kigou = letterOf(m.deme(m.kaisuu));
    m.card = game.cards[0].numbers;
    for (int n = 1; n <= 4; ++n) {
        m.kaad(n) = game.cards[std::size_t(n)].numbers;
        m.namae(n) = game.cards[std::size_t(n)].name;
    }
    m.maime = std::max(m.maime, game.maime);
    w.frminsatu.insatumaime = std::max(w.frminsatu.insatumaime, game.insatumaime);
    calls_ = game.calls;

    w.Frmbingo.showGame();

    w.frmcard.Unload();
    if (game.bigCardWindow != WindowState::Unloaded) {
        w.frmcard.Load();
        if (game.cards[0].cells)
            showCells(*game.cards[0].cells, [this](int k) -> Label& { return w.frmcard.Lblcard(k); });
        if (!game.bigCounter.isEmpty())
            w.frmcard.ctl().Label10->setCaption(game.bigCounter);
        if (game.bigCardWindow == WindowState::Shown)
            w.frmcard.Show();
    }

    w.frmkaad.Unload();
    if (game.smallCardWindow != WindowState::Unloaded) {
        // Its load shows the names as copied; the name boxes then show what they showed.
        w.frmkaad.Load();
        for (int n = 1; n <= 4; ++n) {
            const JournalCard& card = game.cards[std::size_t(n)];
            if (!card.cells)
                continue;
            w.frmkaad.ctl().Text1[std::size_t(n - 1)]->setText(card.nameBox);
            showCells(*card.cells, [this, n](int k) -> Label& { return w.frmkaad.cell(n, k); });
        }
        if (game.smallCardWindow == WindowState::Shown)
            w.frmkaad.Show();
    }
    w.Frmbingo.events.tell([](GameListener& l) { l.gameRestored(); });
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
