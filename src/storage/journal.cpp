#include "storage/journal.h"

#include "storage/numbers_blob.h"

#include <QDir>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bingo {

namespace {

// A card's inks as 25 letters, cell k at k − 1: "d" as designed, "p" plain, "b" called
// before the card was made, "a" marked after.
constexpr char kInkLetters[] = {'d', 'p', 'b', 'a'};

QString encodeInks(const CardFace& face)
{
    QString text(25, QLatin1Char('d'));
    for (int k = 1; k <= 25; ++k)
        text[k - 1] = QLatin1Char(kInkLetters[int(face.ink[std::size_t(k)])]);
    return text;
}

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
    return s.isNull() ? QVariant(QString("")) : QVariant(s);
}

WindowState windowState(const QVariant& value)
{
    const int v = value.toInt();
    return v == 1 ? WindowState::Hidden : v == 2 ? WindowState::Shown : WindowState::Unloaded;
}

bool sameGameRow(const JournalGame& a, const JournalGame& b)
{
    return a.state.maime == b.state.maime && a.insatumaime == b.insatumaime;
}

} // namespace

Journal::Journal(Database& database, const QString& folder)
    : db_(database), lock_(QDir(folder).filePath(lockFileName()))
{
    // Held for as long as the program runs; a lock left by a program that was killed names a
    // process that is gone, and is taken over.
    lock_.setStaleLockTime(0);
    if (!db_.available()) {
        status_ = db_.status();
        return;
    }
    if (!lock_.tryLock(0))
        status_ = lock_.error() == QLockFile::LockFailedError
                      ? StorageStatus{StorageFault::Busy,
                                      QStringLiteral("別の marlop BINGO! が動いていて、ゲームの記録を使っています。")}
                      : StorageStatus{StorageFault::Unwritable,
                                      QStringLiteral("記録用のフォルダー（%1）に書き込めません。")
                                          .arg(QDir::toNativeSeparators(folder))};
}

StorageResult<std::optional<StoredGame>> Journal::unfinished() const
{
    return findGame(QStringLiteral("SELECT g.id FROM journal_game g WHERE g.state = ? AND EXISTS "
                                   "(SELECT 1 FROM journal_draw d WHERE d.game_id = g.id) "
                                   "ORDER BY g.id DESC LIMIT 1"),
                    QStringLiteral("open"));
}

StorageResult<std::optional<StoredGame>> Journal::undoable() const
{
    return findGame(QStringLiteral("SELECT g.id FROM (SELECT id, state FROM journal_game g WHERE EXISTS "
                                   "(SELECT 1 FROM journal_draw d WHERE d.game_id = g.id) "
                                   "ORDER BY g.id DESC LIMIT 1) g WHERE g.state = ?"),
                    QStringLiteral("cleared"));
}

StorageResult<std::optional<StoredGame>> Journal::findGame(const QString& sql, const QString& state) const
{
    StorageResult<std::optional<StoredGame>> result;
    if (!available()) {
        result.status = status_;
        return result;
    }
    QSqlQuery q = db_.prepare(sql, result.status);
    if (!result.ok())
        return result;
    q.addBindValue(state);
    if (!(result.status = db_.exec(q)).ok())
        return result;
    if (!q.next()) {
        if (q.lastError().isValid())
            result.status = db_.failure(q.lastError());
        return result;
    }
    StoredGame stored;
    stored.id = q.value(0).toLongLong();
    q.finish();
    if ((result.status = read(stored)).ok())
        result.value = std::move(stored);
    return result;
}

StorageStatus Journal::read(StoredGame& stored) const
{
    StorageStatus st;
    QSqlQuery g = db_.prepare(QStringLiteral("SELECT maime, insatumaime FROM journal_game WHERE id = ?"), st);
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

    QSqlQuery d = db_.prepare(
        QStringLiteral("SELECT number, drawn_ms FROM journal_draw WHERE game_id = ? ORDER BY seq"), st);
    if (!st.ok())
        return st;
    d.addBindValue(qint64(stored.id));
    if (!(st = db_.exec(d)).ok())
        return st;
    while (d.next())
        game.state.calls.push_back(
            {Integer(d.value(0).toInt()), QDateTime::fromMSecsSinceEpoch(d.value(1).toLongLong(), Qt::UTC)});
    if (d.lastError().isValid())
        return db_.failure(d.lastError());

    QSqlQuery c = db_.prepare(QStringLiteral("SELECT card, numbers, name, numbered, inks, shown_count "
                                             "FROM journal_card WHERE game_id = ?"),
                              st);
    if (!st.ok())
        return st;
    c.addBindValue(qint64(stored.id));
    if (!(st = db_.exec(c)).ok())
        return st;
    while (c.next()) {
        GameCard& card = game.state.cards.at(std::size_t(c.value(0).toInt()));
        card.numbers = decodeNumbers(c.value(1).toByteArray());
        card.name = c.value(2).toString();
        card.face.numbered = c.value(3).toInt() != 0;
        decodeInks(c.value(4).toString(), card.face);
        card.face.count = c.value(5).toLongLong();
    }
    if (c.lastError().isValid())
        return db_.failure(c.lastError());

    QSqlQuery w = db_.prepare(QStringLiteral("SELECT name, state, detail FROM journal_window WHERE game_id = ?"), st);
    if (!st.ok())
        return st;
    w.addBindValue(qint64(stored.id));
    if (!(st = db_.exec(w)).ok())
        return st;
    while (w.next())
        game.windows[w.value(0).toString()] = {windowState(w.value(1)),
                                               QJsonDocument::fromJson(w.value(2).toString().toUtf8()).object()};
    return w.lastError().isValid() ? db_.failure(w.lastError()) : StorageStatus{};
}

StorageResult<std::int64_t> Journal::begin(const JournalGame& game, std::optional<std::int64_t> keep)
{
    StorageResult<std::int64_t> result;
    if (!available()) {
        result.status = status_;
        return result;
    }
    result.status = db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery drop = db_.prepare(QStringLiteral("DELETE FROM journal_game WHERE id IS NOT ?"), st);
        if (!st.ok())
            return st;
        drop.addBindValue(keep ? QVariant(qint64(*keep)) : QVariant(QMetaType::fromType<qint64>()));
        if (!(st = db_.exec(drop)).ok())
            return st;
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO journal_game (started_ms, state, maime, insatumaime) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  st);
        if (!st.ok())
            return st;
        q.addBindValue(QDateTime::currentMSecsSinceEpoch());
        q.addBindValue(QStringLiteral("open"));
        q.addBindValue(qint64(game.state.maime));
        q.addBindValue(qint64(game.insatumaime));
        if (!(st = db_.exec(q)).ok())
            return st;
        result.value = q.lastInsertId().toLongLong();
        for (int n = 0; n < cardCount; ++n)
            if (!(st = writeCard(result.value, n, game.state.cards[std::size_t(n)], true)).ok())
                return st;
        for (const auto& [name, place] : game.windows)
            if (!(st = writeWindow(result.value, name, place)).ok())
                return st;
        JournalGame uncalled = game;
        uncalled.state.calls.clear();
        return write(result.value, uncalled, game);
    });
    return result;
}

StorageStatus Journal::save(std::int64_t id, const JournalGame& before, const JournalGame& now)
{
    if (!available())
        return status_;
    if (before == now)
        return {};
    return db_.writeTransaction([&] { return write(id, before, now); });
}

StorageStatus Journal::write(std::int64_t id, const JournalGame& before, const JournalGame& now)
{
    StorageStatus st;
    const std::vector<Call>& was = before.state.calls;
    const std::vector<Call>& is = now.state.calls;
    // The calls are kept in order; only those after the first that differs are written.
    std::size_t same = 0;
    while (same < was.size() && same < is.size() && was[same] == is[same])
        ++same;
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
        QSqlQuery q =
            db_.prepare(QStringLiteral("UPDATE journal_game SET maime = ?, insatumaime = ? WHERE id = ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(now.state.maime));
        q.addBindValue(qint64(now.insatumaime));
        q.addBindValue(qint64(id));
        if (!(st = db_.exec(q)).ok())
            return st;
    }
    for (int n = 0; n < cardCount; ++n)
        if (before.state.cards[std::size_t(n)] != now.state.cards[std::size_t(n)])
            if (!(st = writeCard(id, n, now.state.cards[std::size_t(n)], false)).ok())
                return st;
    for (const auto& [name, place] : now.windows) {
        const auto found = before.windows.find(name);
        if (found == before.windows.end() || found->second != place)
            if (!(st = writeWindow(id, name, place)).ok())
                return st;
    }
    return {};
}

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

StorageStatus Journal::close(std::int64_t id)
{
    return setState(id, QStringLiteral("closed"));
}

StorageStatus Journal::clear(std::int64_t id)
{
    return setState(id, QStringLiteral("cleared"));
}

StorageStatus Journal::setState(std::int64_t id, const QString& state)
{
    if (!available())
        return status_;
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery q = db_.prepare(QStringLiteral("UPDATE journal_game SET state = ? WHERE id = ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(state);
        q.addBindValue(qint64(id));
        return db_.exec(q);
    });
}

StorageStatus Journal::reopen(std::int64_t id, const JournalGame& before, const JournalGame& now,
                              std::optional<std::int64_t> begunAfter)
{
    if (!available())
        return status_;
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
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
    });
}

} // namespace bingo
