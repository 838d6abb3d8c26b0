/*
 * Stores a game in database tables (its own row, calls, cards, windows, prizes and winners) and
 * reads it back whole, so that a game left open or cleared can be taken up again. Operations on
 * the tables go through ready first, which takes the lock, recovers the database and, where
 * earlier rows are needed, checks that the file holding them is still the one in use. Each change
 * runs in one write transaction; insert and save both end in write, which compares two snapshots
 * of the game and writes the differences. The caller must therefore pass as the earlier snapshot
 * exactly what the rows hold.
 */
#include "storage/journal.h"

#include "storage/numbers_blob.h"
#include "storage/round_columns.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bingo {

namespace {

// The journal is written on the GUI thread between two roulette ticks: it never waits for
// another program that holds the file (its keeper tries again instead), nor for the disk,
// where a write through can take tens of milliseconds: the database's own thread takes each
// commit to the disk right after it.
constexpr int kWaitMs = 0;
const DatabaseWrite kWrite{.waitMs = kWaitMs, .onDisk = false};

// A card's inks as 25 letters, cell k at k − 1: "d" as designed, "p" plain, "b" called
// before the card was made, "a" marked after.
constexpr char kInkLetters[] = {'d', 'p', 'b', 'a'};

// The ink's numeric value is the index into kInkLetters, so the order of the letters and that of
// the Ink enumerators belong together: changing one alone changes what stored rows mean. Slot 0 of
// face.ink is not stored; Ink(3) in slot 1 becomes "a" at position 0 of the text.
QString encodeInks(const CardFace& face)
{
    QString text(25, QLatin1Char('d'));
    for (int k = 1; k <= 25; ++k)
        text[k - 1] = QLatin1Char(kInkLetters[int(face.ink[std::size_t(k)])]);
    return text;
}

// A cell whose letter is unknown, or that lies past the end of a short text, keeps the ink the
// face already had; letters after the 25th are ignored.
void decodeInks(const QString& text, CardFace& face)
{
    for (int k = 1; k <= 25 && k <= text.size(); ++k)
        for (int i = 0; i < 4; ++i)
            if (text[k - 1] == QLatin1Char(kInkLetters[i]))
                face.ink[std::size_t(k)] = Ink(i);
}

// A text column that is never NULL: a text that was never set binds as the empty text.
QVariant text(const QString& s)
{
    // Qt binds a null QString as SQL NULL, whereas QString("") is empty without being null.
    return s.isNull() ? QVariant(QString("")) : QVariant(s);
}

// writeWindow stores the enumerator's number, so a state survives the round trip only while Hidden
// is 1 and Shown is 2. Any other number, NULL or text that is no number reads as Unloaded.
WindowState windowState(const QVariant& value)
{
    const int v = value.toInt();
    return v == 1 ? WindowState::Hidden : v == 2 ? WindowState::Shown : WindowState::Unloaded;
}

// Compares the values that the UPDATE of journal_game in write sets. A column added there must be
// compared here too, or a change to it alone would not be written. Prizes and winners are left out
// because they have tables of their own, compared in writeRound.
bool sameGameRow(const JournalGame& a, const JournalGame& b)
{
    const GameRound& x = a.state.round;
    const GameRound& y = b.state.round;
    return a.state.maime == b.state.maime && a.insatumaime == b.insatumaime && x.event == y.event &&
           x.number == y.number && x.pattern == y.pattern;
}

} // namespace

// Takes the lock and recovers the database at once, so that status_ tells from the start whether
// the journal can be used. No rows are asked for, since this object has written none yet.
Journal::Journal(Database& database, const QString& folder)
    : db_(database), lock_(QDir(folder).filePath(lockFileName()))
{
    ready(false);
}

// Run before each operation on the tables. Once refused() holds, the earlier outcome is returned
// and neither the lock nor the database is tried again. needsRows is true for operations that
// build on rows written before, and false for those that read what is there or write a game in
// full.
StorageStatus Journal::ready(bool needsRows)
{
    if (refused())
        return status_;
    // The lock comes before the recovery: recovering can open or create the file, which must not
    // happen while the lock is not held.
    StorageStatus st = lock_.take();
    if (st.ok())
        st = db_.recover();
    // If the rows were written in generation 1 and the recovery has just made generation 2, an
    // UPDATE would match no row and still succeed. Reporting Lost instead tells the caller to
    // write the game again in full, as rewrite does. While rowsIn_ is empty there is nothing to
    // compare.
    if (st.ok() && needsRows && rowsIn_ && *rowsIn_ != db_.generation())
        st = {StorageFault::Lost,
              QCoreApplication::translate("journal", "記録用のファイル（%1）がなくなり、このゲームのそれまでの記録もなくなりました。")
                  .arg(QDir::toNativeSeparators(db_.filePath()))};
    status_ = st;
    return st;
}

// Called only after a transaction has succeeded: it marks the current file as the one that holds
// the rows, which ready(true) relies on.
void Journal::written()
{
    rowsIn_ = db_.generation();
}

// Passes the outcome of a transaction through unchanged, noting the generation on success, for the
// writers that return nothing but a status.
StorageStatus Journal::finished(const StorageStatus& status)
{
    if (status.ok())
        written();
    return status;
}

// Gives the lock's notice only; the database's own is fetched from the database.
QString Journal::takeNotice()
{
    return lock_.takeNotice();
}

// The newest open game with at least one call. With game 7 open and called, and game 8 open but
// without a call, this finds 7.
StorageResult<std::optional<StoredGame>> Journal::unfinished()
{
    return findGame(QStringLiteral("SELECT g.id FROM journal_game g WHERE g.state = ? AND EXISTS "
                                   "(SELECT 1 FROM journal_draw d WHERE d.game_id = g.id) "
                                   "ORDER BY g.id DESC LIMIT 1"),
                    QStringLiteral("open"));
}

// The inner query picks the newest game that has a call, whatever its state, and only then is the
// state tested. With game 7 cleared and game 8 begun after it, 7 is found while 8 has no call;
// from the first call of 8 on, nothing is found. Testing the state inside the inner query would
// bring 7 back even then.
StorageResult<std::optional<StoredGame>> Journal::undoable()
{
    return findGame(QStringLiteral("SELECT g.id FROM (SELECT id, state FROM journal_game g WHERE EXISTS "
                                   "(SELECT 1 FROM journal_draw d WHERE d.game_id = g.id) "
                                   "ORDER BY g.id DESC LIMIT 1) g WHERE g.state = ?"),
                    QStringLiteral("cleared"));
}

// An ok status with an empty value means that no game matches; a failure is told by the status
// alone.
StorageResult<std::optional<StoredGame>> Journal::findGame(const QString& sql, const QString& state)
{
    StorageResult<std::optional<StoredGame>> result;
    if (!(result.status = ready(false)).ok())
        return result;
    result.status = db_.read([&] { return find(sql, state, result.value); }, kWaitMs);
    return result;
}

StorageStatus Journal::find(const QString& sql, const QString& state, std::optional<StoredGame>& found) const
{
    StorageStatus status;
    QSqlQuery q = db_.prepare(sql, status);
    if (!status.ok())
        return status;
    q.addBindValue(state);
    if (!(status = db_.exec(q)).ok())
        return status;
    // next() returns false both for no row and for a failed step; only lastError tells them apart.
    if (!q.next())
        return q.lastError().isValid() ? db_.failure(q.lastError()) : StorageStatus{};
    StoredGame stored;
    stored.id = q.value(0).toLongLong();
    // Ends this SELECT before the queries of read run on the same connection. The id has to be
    // taken out first, as the row is gone afterwards.
    q.finish();
    // found is set only after all the tables have been read, so a game read in part never reaches
    // the caller.
    if ((status = read(stored)).ok())
        found = std::move(stored);
    return status;
}

// Calls, prizes and winners are appended to what the game already holds, so stored must come in
// with its id set and the rest fresh. On a failure it is left filled in part.
StorageStatus Journal::read(StoredGame& stored) const
{
    StorageStatus st;
    QSqlQuery g = db_.prepare(QStringLiteral("SELECT maime, insatumaime, round_event, round_number, pattern, "
                                             "pattern_cells FROM journal_game WHERE id = ?"),
                              st);
    if (!st.ok())
        return st;
    g.addBindValue(qint64(stored.id));
    if (!(st = db_.exec(g)).ok())
        return st;
    if (!g.next())
        return g.lastError().isValid() ? db_.failure(g.lastError()) : StorageStatus{};
    JournalGame& game = stored.game;
    game.state.maime = g.value(0).toLongLong();
    game.insatumaime = g.value(1).toLongLong();
    GameRound& round = game.state.round;
    round.event = g.value(2).toLongLong();
    round.number = g.value(3).toInt();
    round.pattern = readPattern(g.value(4).toString(), CellMask(g.value(5).toUInt()));

    if (st = eachRow(QStringLiteral("SELECT number, drawn_ms FROM journal_draw WHERE game_id = ? ORDER BY seq"),
                     stored.id,
                     [&](const QSqlQuery& d) {
                         game.state.calls.push_back({Integer(d.value(0).toInt()),
                                                     QDateTime::fromMSecsSinceEpoch(d.value(1).toLongLong(), Qt::UTC)});
                     });
        !st.ok())
        return st;
    // No order is needed here: each row carries the index of its card, the same one from 0 up that
    // insert numbers the cards by.
    if (st = eachRow(QStringLiteral("SELECT card, numbers, name, numbered, inks, shown_count "
                                    "FROM journal_card WHERE game_id = ?"),
                     stored.id,
                     [&](const QSqlQuery& c) {
                         GameCard& card = game.state.cards.at(std::size_t(c.value(0).toInt()));
                         card.numbers = decodeNumbers(c.value(1).toByteArray());
                         card.name = c.value(2).toString();
                         card.face.numbered = c.value(3).toInt() != 0;
                         decodeInks(c.value(4).toString(), card.face);
                         card.face.count = c.value(5).toLongLong();
                     });
        !st.ok())
        return st;
    if (st = eachRow(QStringLiteral("SELECT name, state, detail FROM journal_window WHERE game_id = ?"), stored.id,
                     [&](const QSqlQuery& w) {
                         // A detail that does not parse as a JSON object gives an empty one; the
                         // window still keeps its state.
                         game.windows[w.value(0).toString()] = {
                             windowState(w.value(1)), QJsonDocument::fromJson(w.value(2).toString().toUtf8()).object()};
                     });
        !st.ok())
        return st;
    if (st = eachRow(QStringLiteral("SELECT name FROM journal_prize WHERE game_id = ? ORDER BY place"), stored.id,
                     [&](const QSqlQuery& p) { round.prizes << p.value(0).toString(); });
        !st.ok())
        return st;
    return eachRow(QStringLiteral("SELECT sheet_event_id, serial, prize, call, number, lines, confirmed_ms "
                                  "FROM journal_winner WHERE game_id = ? ORDER BY seq"),
                   stored.id, [&](const QSqlQuery& v) {
                       round.winners.push_back({.event = v.value(0).toLongLong(),
                                                .serial = v.value(1).toLongLong(),
                                                .prize = v.value(2).toString(),
                                                .call = v.value(3).toInt(),
                                                .number = Integer(v.value(4).toInt()),
                                                .lines = LineSet(v.value(5).toUInt()),
                                                .confirmed = fromMs(v.value(6))});
                   });
}

// Hands each row to take as it is stepped. A failure can come after some rows were taken, so the
// caller must discard what it gathered when the status is not ok.
StorageStatus Journal::eachRow(const QString& sql, std::int64_t gameId,
                               const std::function<void(const QSqlQuery&)>& take) const
{
    StorageStatus st;
    QSqlQuery q = db_.prepare(sql, st);
    if (!st.ok())
        return st;
    q.addBindValue(qint64(gameId));
    if (!(st = db_.exec(q)).ok())
        return st;
    while (q.next())
        take(q);
    return q.lastError().isValid() ? db_.failure(q.lastError()) : StorageStatus{};
}

// Starts a new open game and drops the others, except keep and the spared one. Keeping a game
// makes sense only if its rows are in the current file, hence ready asks for rows just when keep
// is given.
StorageResult<std::int64_t> Journal::begin(const JournalGame& game, std::optional<std::int64_t> keep)
{
    StorageResult<std::int64_t> result;
    if (!(result.status = ready(keep.has_value())).ok())
        return result;
    result.status = db_.writeTransaction(
        [&]() -> StorageStatus {
            // Dropping and inserting share one transaction: if the insert fails, the old games are
            // still there.
            const StorageStatus dropped = dropAllBut(keep);
            return dropped.ok() ? insert(game, QStringLiteral("open"), result.value) : dropped;
        },
        kWrite);
    if (result.ok())
        written();
    return result;
}

// Writes everything again from memory, so it needs no earlier rows and also works after ready has
// reported Lost. The games get new ids, which the caller must use from then on.
StorageResult<RewrittenGames> Journal::rewrite(const JournalGame& game, const std::optional<JournalGame>& cleared)
{
    StorageResult<RewrittenGames> result;
    if (!(result.status = ready(false)).ok())
        return result;
    result.status = db_.writeTransaction(
        [&]() -> StorageStatus {
            StorageStatus st = dropAllBut(std::nullopt);
            if (st.ok() && cleared) {
                std::int64_t id = 0;
                // The cleared game goes in first so that the game in play has the higher id.
                // unfinished and undoable take the highest id as the newest; the other way round,
                // the cleared game would hide that calls were made after it.
                if ((st = insert(*cleared, QStringLiteral("cleared"), id)).ok())
                    result.value.cleared = id;
            }
            return st.ok() ? insert(game, QStringLiteral("open"), result.value.game) : st;
        },
        kWrite);
    if (result.ok())
        written();
    return result;
}

// Holds one id at a time: a second call replaces the first. It takes effect at the next begin or
// rewrite.
void Journal::spare(std::int64_t id)
{
    spared_ = id;
}

// With games 3, 4 and 5, keep 4 and nothing spared, 3 and 5 are deleted; with neither given, all
// are. The query uses IS NOT because an absent id is bound as NULL: "id <> NULL" is never true in
// SQL and would delete nothing, while "id IS NOT NULL" holds for each game.
StorageStatus Journal::dropAllBut(std::optional<std::int64_t> keep)
{
    StorageStatus st;
    QSqlQuery drop = db_.prepare(QStringLiteral("DELETE FROM journal_game WHERE id IS NOT ? AND id IS NOT ?"), st);
    if (!st.ok())
        return st;
    const auto idOrNull = [](std::optional<std::int64_t> id) {
        return id ? QVariant(qint64(*id)) : QVariant(QMetaType::fromType<qint64>());
    };
    drop.addBindValue(idOrNull(keep));
    drop.addBindValue(idOrNull(spared_));
    return db_.exec(drop);
}

// Runs inside the caller's transaction. It writes the game row, all cards and all windows itself
// and leaves calls, prizes and winners to write.
StorageStatus Journal::insert(const JournalGame& game, const QString& state, std::int64_t& id)
{
    StorageStatus st;
    QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO journal_game (started_ms, state, maime, insatumaime, "
                                             "round_event, round_number, pattern, pattern_cells) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              st);
    if (!st.ok())
        return st;
    const GameRound& round = game.state.round;
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    q.addBindValue(state);
    q.addBindValue(qint64(game.state.maime));
    q.addBindValue(qint64(game.insatumaime));
    q.addBindValue(qint64(round.event));
    q.addBindValue(round.number);
    q.addBindValue(patternName(round.pattern));
    q.addBindValue(uint(round.pattern.custom));
    if (!(st = db_.exec(q)).ok())
        return st;
    // SQLite keeps the last inserted row id per connection, so it must be read before the card
    // rows are inserted.
    id = q.lastInsertId().toLongLong();
    for (int n = 0; n < cardCount; ++n)
        if (!(st = writeCard(id, n, game.state.cards[std::size_t(n)], true)).ok())
            return st;
    for (const auto& [name, place] : game.windows)
        if (!(st = writeWindow(id, name, place)).ok())
            return st;
    // A copy that differs from game only in having no calls, prizes or winners. Compared with it,
    // write finds the game row, cards and windows unchanged and inserts just those three lists:
    // with 3 calls, rows of seq 1 to 3.
    JournalGame uncalled = game;
    uncalled.state.calls.clear();
    uncalled.state.round.prizes.clear();
    uncalled.state.round.winners.clear();
    return write(id, uncalled, game);
}

// before must be the game as last written under this id; nothing compares it with the rows.
StorageStatus Journal::save(std::int64_t id, const JournalGame& before, const JournalGame& now)
{
    // Comes before the comparison, so that a lost file is reported even when the game has not
    // changed.
    if (const StorageStatus st = ready(true); !st.ok())
        return st;
    if (before == now)
        return {};
    return finished(db_.writeTransaction([&] { return write(id, before, now); }, kWrite));
}

// Runs inside the caller's transaction, which undoes the tables already written when a later one
// fails. Each table is touched only where the two snapshots differ.
StorageStatus Journal::write(std::int64_t id, const JournalGame& before, const JournalGame& now)
{
    StorageStatus st;
    const std::vector<Call>& was = before.state.calls;
    const std::vector<Call>& is = now.state.calls;
    // The calls are kept in order; only those after the first that differs are written.
    std::size_t same = 0;
    while (same < was.size() && same < is.size() && was[same] == is[same])
        ++same;
    // seq counts from 1, so same is also the seq of the last call in common. With calls 12, 40, 7
    // before and 12, 40, 55 now, same is 2: the row of 7 (seq 3) is deleted and 55 inserted as seq
    // 3. When the last call is merely taken back, only the delete runs.
    if (same < was.size()) {
        QSqlQuery q = db_.prepare(QStringLiteral("DELETE FROM journal_draw WHERE game_id = ? AND seq > ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(id));
        q.addBindValue(qint64(same));
        if (!(st = db_.exec(q)).ok())
            return st;
    }
    if (same < is.size()) {
        QSqlQuery q = db_.prepare(
            QStringLiteral("INSERT INTO journal_draw (game_id, seq, number, drawn_ms) VALUES (?, ?, ?, ?)"), st);
        if (!st.ok())
            return st;
        for (std::size_t i = same; i < is.size(); ++i) {
            q.bindValue(0, qint64(id));
            q.bindValue(1, qint64(i + 1));
            q.bindValue(2, int(is[i].number));
            q.bindValue(3, is[i].at.toMSecsSinceEpoch());
            if (!(st = db_.exec(q)).ok())
                return st;
        }
    }
    if (!sameGameRow(before, now)) {
        QSqlQuery q = db_.prepare(QStringLiteral("UPDATE journal_game SET maime = ?, insatumaime = ?, round_event = ?, "
                                                 "round_number = ?, pattern = ?, pattern_cells = ? WHERE id = ?"),
                                  st);
        if (!st.ok())
            return st;
        const GameRound& round = now.state.round;
        q.addBindValue(qint64(now.state.maime));
        q.addBindValue(qint64(now.insatumaime));
        q.addBindValue(qint64(round.event));
        q.addBindValue(round.number);
        q.addBindValue(patternName(round.pattern));
        q.addBindValue(uint(round.pattern.custom));
        q.addBindValue(qint64(id));
        if (!(st = db_.exec(q)).ok())
            return st;
    }
    if (!(st = writeRound(id, before.state.round, now.state.round)).ok())
        return st;
    for (int n = 0; n < cardCount; ++n)
        if (before.state.cards[std::size_t(n)] != now.state.cards[std::size_t(n)])
            if (!(st = writeCard(id, n, now.state.cards[std::size_t(n)], false)).ok())
                return st;
    // Goes through the windows of now only: one that is new or changed is written, and one that is
    // missing from now keeps its row.
    for (const auto& [name, place] : now.windows) {
        const auto found = before.windows.find(name);
        if (found == before.windows.end() || found->second != place)
            if (!(st = writeWindow(id, name, place)).ok())
                return st;
    }
    return {};
}

StorageStatus Journal::writeRound(std::int64_t id, const GameRound& before, const GameRound& now)
{
    StorageStatus st;
    // The list is replaced as a whole, since a prize added or removed in the middle shifts the
    // place of those after it.
    if (before.prizes != now.prizes) {
        QSqlQuery drop = db_.prepare(QStringLiteral("DELETE FROM journal_prize WHERE game_id = ?"), st);
        if (!st.ok())
            return st;
        drop.addBindValue(qint64(id));
        if (!(st = db_.exec(drop)).ok())
            return st;
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO journal_prize (game_id, place, name) VALUES (?, ?, ?)"), st);
        if (!st.ok())
            return st;
        for (qsizetype i = 0; i < now.prizes.size(); ++i) {
            q.bindValue(0, qint64(id));
            q.bindValue(1, qint64(i + 1));
            q.bindValue(2, now.prizes[i]);
            if (!(st = db_.exec(q)).ok())
                return st;
        }
    }
    // Winners are confirmed one after another and only the last is taken back: those after
    // the first that differs are written again.
    std::size_t same = 0;
    while (same < before.winners.size() && same < now.winners.size() && before.winners[same] == now.winners[same])
        ++same;
    if (same < before.winners.size()) {
        QSqlQuery q = db_.prepare(QStringLiteral("DELETE FROM journal_winner WHERE game_id = ? AND seq > ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(id));
        q.addBindValue(qint64(same));
        if (!(st = db_.exec(q)).ok())
            return st;
    }
    // Also reached when a winner was taken back: with 2 before and 1 now, same is 1, the row of
    // seq 2 has been deleted above and none is left to insert.
    if (same == now.winners.size())
        return {};
    QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO journal_winner (game_id, seq, sheet_event_id, serial, prize, "
                                             "call, number, lines, confirmed_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              st);
    if (!st.ok())
        return st;
    for (std::size_t i = same; i < now.winners.size(); ++i) {
        const RoundWinner& w = now.winners[i];
        q.bindValue(0, qint64(id));
        q.bindValue(1, qint64(i + 1));
        q.bindValue(2, qint64(w.event));
        q.bindValue(3, qint64(w.serial));
        q.bindValue(4, textOrNull(w.prize));
        q.bindValue(5, w.call);
        q.bindValue(6, int(w.number));
        q.bindValue(7, uint(w.lines));
        q.bindValue(8, w.confirmed.toMSecsSinceEpoch());
        if (!(st = db_.exec(q)).ok())
            return st;
    }
    return {};
}

// Both statements name their parameters in the same order, with game_id and card last, so that one
// run of binds serves either; reorder them together. The UPDATE relies on the row that insert made
// for each card: without it, nothing is changed and the status is still ok.
StorageStatus Journal::writeCard(std::int64_t id, int card, const GameCard& c, bool insert)
{
    StorageStatus st;
    QSqlQuery q = db_.prepare(insert ? QStringLiteral("INSERT INTO journal_card (numbers, name, numbered, inks, "
                                                      "shown_count, game_id, card) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                     : QStringLiteral("UPDATE journal_card SET numbers = ?, name = ?, numbered = ?, "
                                                      "inks = ?, shown_count = ? WHERE game_id = ? AND card = ?"),
                              st);
    if (!st.ok())
        return st;
    q.addBindValue(encodeNumbers(c.numbers));
    q.addBindValue(text(c.name));
    q.addBindValue(c.face.numbered ? 1 : 0);
    q.addBindValue(encodeInks(c.face));
    q.addBindValue(qint64(c.face.count));
    q.addBindValue(qint64(id));
    q.addBindValue(card);
    return db_.exec(q);
}

// Serves a window first seen after the game began as well as one whose place changed. Replacing
// the old row needs a unique key over game and name in the schema.
StorageStatus Journal::writeWindow(std::int64_t id, const QString& name, const WindowPlace& place)
{
    StorageStatus st;
    QSqlQuery q = db_.prepare(QStringLiteral("INSERT OR REPLACE INTO journal_window (game_id, name, state, detail) "
                                             "VALUES (?, ?, ?, ?)"),
                              st);
    if (!st.ok())
        return st;
    q.addBindValue(qint64(id));
    q.addBindValue(name);
    q.addBindValue(int(place.state));
    q.addBindValue(QString::fromUtf8(QJsonDocument(place.detail).toJson(QJsonDocument::Compact)));
    return db_.exec(q);
}

// A closed game is found by neither unfinished nor undoable, yet if it has calls it still counts
// as the newest in undoable and so hides an older cleared one. Its rows stay until a later begin
// or rewrite drops them.
StorageStatus Journal::close(std::int64_t id)
{
    return setState(id, QStringLiteral("closed"));
}

// Changes the state only: calls, cards and the rest stay, so that undoable can read the game back
// and reopen can continue it.
StorageStatus Journal::clear(std::int64_t id)
{
    return setState(id, QStringLiteral("cleared"));
}

// An id without a row changes nothing and still gives ok.
StorageStatus Journal::setState(std::int64_t id, const QString& state)
{
    if (const StorageStatus st = ready(true); !st.ok())
        return st;
    return finished(db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("UPDATE journal_game SET state = ? WHERE id = ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(state);
        q.addBindValue(qint64(id));
        return db_.exec(q);
    }, kWrite));
}

// Takes a clear back: the game is open again and brought from before, which must match its rows,
// to now. All of it is one transaction, so a failure leaves the game cleared and the one begun
// after it in place.
StorageStatus Journal::reopen(std::int64_t id, const JournalGame& before, const JournalGame& now,
                              std::optional<std::int64_t> begunAfter)
{
    if (const StorageStatus st = ready(true); !st.ok())
        return st;
    return finished(db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        // The game begun after the clear has to go: having the higher id, it would be the one
        // unfinished finds as soon as it had a call.
        if (begunAfter) {
            QSqlQuery drop = db_.prepare(QStringLiteral("DELETE FROM journal_game WHERE id = ?"), st);
            if (!st.ok())
                return st;
            drop.addBindValue(qint64(*begunAfter));
            if (!(st = db_.exec(drop)).ok())
                return st;
        }
        QSqlQuery q = db_.prepare(QStringLiteral("UPDATE journal_game SET state = ? WHERE id = ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(QStringLiteral("open"));
        q.addBindValue(qint64(id));
        if (!(st = db_.exec(q)).ok())
            return st;
        return write(id, before, now);
    }, kWrite));
}

} // namespace bingo
