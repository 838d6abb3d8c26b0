#include "storage/journal.h"

#include "storage/numbers_blob.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace bingo {

namespace {

// The captions as a JSON array of 25 strings, the colours as 25 values of four bytes, least
// significant first.
QVariant encodeCaptions(const std::optional<CardCells>& cells)
{
    if (!cells)
        return QVariant(QMetaType::fromType<QString>());
    QJsonArray array;
    for (const QString& caption : cells->captions)
        array.append(caption);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QVariant encodeColours(const std::optional<CardCells>& cells)
{
    if (!cells)
        return QVariant(QMetaType::fromType<QByteArray>());
    QByteArray bytes;
    bytes.reserve(100);
    for (Colour c : cells->colours)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((c >> shift) & 0xff));
    return bytes;
}

// None when either column does not hold 25 cells: the window then shows its design.
std::optional<CardCells> decodeCells(const QVariant& captions, const QVariant& colours)
{
    if (captions.isNull() || colours.isNull())
        return std::nullopt;
    const QJsonArray array = QJsonDocument::fromJson(captions.toString().toUtf8()).array();
    const QByteArray bytes = colours.toByteArray();
    if (array.size() != 25 || bytes.size() != 100)
        return std::nullopt;
    CardCells cells;
    for (int k = 0; k < 25; ++k) {
        cells.captions[std::size_t(k)] = array.at(k).toString();
        Colour c = 0;
        for (int b = 0; b < 4; ++b)
            c |= Colour(std::uint8_t(bytes[k * 4 + b])) << (8 * b);
        cells.colours[std::size_t(k)] = c;
    }
    return cells;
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
    return a.maime == b.maime && a.insatumaime == b.insatumaime && a.bigCardWindow == b.bigCardWindow &&
           a.smallCardWindow == b.smallCardWindow && a.bigCounter == b.bigCounter;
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
    StorageResult<std::optional<StoredGame>> result;
    if (!available()) {
        result.status = status_;
        return result;
    }
    QSqlQuery q = db_.prepare(QStringLiteral("SELECT g.id FROM journal_game g WHERE g.state = ? AND EXISTS "
                                             "(SELECT 1 FROM journal_draw d WHERE d.game_id = g.id) "
                                             "ORDER BY g.id DESC LIMIT 1"),
                              result.status);
    if (!result.ok())
        return result;
    q.addBindValue(QStringLiteral("open"));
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
    QSqlQuery g = db_.prepare(QStringLiteral("SELECT maime, insatumaime, big_card_window, small_card_window, "
                                             "big_counter FROM journal_game WHERE id = ?"),
                              st);
    if (!st.ok())
        return st;
    g.addBindValue(qint64(stored.id));
    if (!(st = db_.exec(g)).ok())
        return st;
    if (!g.next())
        return g.lastError().isValid() ? db_.failure(g.lastError()) : StorageStatus{};
    JournalGame& game = stored.game;
    game.maime = g.value(0).toLongLong();
    game.insatumaime = g.value(1).toLongLong();
    game.bigCardWindow = windowState(g.value(2));
    game.smallCardWindow = windowState(g.value(3));
    game.bigCounter = g.value(4).toString();

    QSqlQuery d = db_.prepare(
        QStringLiteral("SELECT number, drawn_ms FROM journal_draw WHERE game_id = ? ORDER BY seq"), st);
    if (!st.ok())
        return st;
    d.addBindValue(qint64(stored.id));
    if (!(st = db_.exec(d)).ok())
        return st;
    while (d.next())
        game.calls.push_back({Integer(d.value(0).toInt()), QDateTime::fromMSecsSinceEpoch(d.value(1).toLongLong(), Qt::UTC)});
    if (d.lastError().isValid())
        return db_.failure(d.lastError());

    QSqlQuery c = db_.prepare(QStringLiteral("SELECT card, numbers, name, name_box, captions, colours "
                                             "FROM journal_card WHERE game_id = ?"),
                              st);
    if (!st.ok())
        return st;
    c.addBindValue(qint64(stored.id));
    if (!(st = db_.exec(c)).ok())
        return st;
    while (c.next()) {
        JournalCard& card = game.cards.at(std::size_t(c.value(0).toInt()));
        card.numbers = decodeNumbers(c.value(1).toByteArray());
        card.name = c.value(2).toString();
        card.nameBox = c.value(3).toString();
        card.cells = decodeCells(c.value(4), c.value(5));
    }
    return c.lastError().isValid() ? db_.failure(c.lastError()) : StorageStatus{};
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
        QSqlQuery q = db_.prepare(QStringLiteral("INSERT INTO journal_game (started_ms, state, maime, insatumaime, "
                                                 "big_card_window, small_card_window, big_counter) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                  st);
        if (!st.ok())
            return st;
        q.addBindValue(QDateTime::currentMSecsSinceEpoch());
        q.addBindValue(QStringLiteral("open"));
        q.addBindValue(qint64(game.maime));
        q.addBindValue(qint64(game.insatumaime));
        q.addBindValue(int(game.bigCardWindow));
        q.addBindValue(int(game.smallCardWindow));
        q.addBindValue(text(game.bigCounter));
        if (!(st = db_.exec(q)).ok())
            return st;
        result.value = q.lastInsertId().toLongLong();
        for (int n = 0; n < 5; ++n)
            if (!(st = writeCard(result.value, n, game.cards[std::size_t(n)], true)).ok())
                return st;
        JournalGame uncalled = game;
        uncalled.calls.clear();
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
    // The calls are kept in order; only those after the first that differs are written.
    std::size_t same = 0;
    while (same < before.calls.size() && same < now.calls.size() && before.calls[same] == now.calls[same])
        ++same;
    if (same < before.calls.size()) {
        QSqlQuery q = db_.prepare(QStringLiteral("DELETE FROM journal_draw WHERE game_id = ? AND seq > ?"), st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(id));
        q.addBindValue(qint64(same));
        if (!(st = db_.exec(q)).ok())
            return st;
    }
    if (same < now.calls.size()) {
        QSqlQuery q = db_.prepare(
            QStringLiteral("INSERT INTO journal_draw (game_id, seq, number, drawn_ms) VALUES (?, ?, ?, ?)"), st);
        if (!st.ok())
            return st;
        for (std::size_t i = same; i < now.calls.size(); ++i) {
            q.bindValue(0, qint64(id));
            q.bindValue(1, qint64(i + 1));
            q.bindValue(2, int(now.calls[i].number));
            q.bindValue(3, now.calls[i].at.toMSecsSinceEpoch());
            if (!(st = db_.exec(q)).ok())
                return st;
        }
    }
    if (!sameGameRow(before, now)) {
        QSqlQuery q = db_.prepare(QStringLiteral("UPDATE journal_game SET maime = ?, insatumaime = ?, "
                                                 "big_card_window = ?, small_card_window = ?, big_counter = ? "
                                                 "WHERE id = ?"),
                                  st);
        if (!st.ok())
            return st;
        q.addBindValue(qint64(now.maime));
        q.addBindValue(qint64(now.insatumaime));
        q.addBindValue(int(now.bigCardWindow));
        q.addBindValue(int(now.smallCardWindow));
        q.addBindValue(text(now.bigCounter));
        q.addBindValue(qint64(id));
        if (!(st = db_.exec(q)).ok())
            return st;
    }
    for (int n = 0; n < 5; ++n)
        if (before.cards[std::size_t(n)] != now.cards[std::size_t(n)])
            if (!(st = writeCard(id, n, now.cards[std::size_t(n)], false)).ok())
                return st;
    return {};
}

StorageStatus Journal::writeCard(std::int64_t id, int card, const JournalCard& c, bool insert)
{
    StorageStatus st;
    QSqlQuery q = db_.prepare(insert ? QStringLiteral("INSERT INTO journal_card (numbers, name, name_box, captions, "
                                                      "colours, game_id, card) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                     : QStringLiteral("UPDATE journal_card SET numbers = ?, name = ?, name_box = ?, "
                                                      "captions = ?, colours = ? WHERE game_id = ? AND card = ?"),
                              st);
    if (!st.ok())
        return st;
    q.addBindValue(encodeNumbers(c.numbers));
    q.addBindValue(text(c.name));
    q.addBindValue(text(c.nameBox));
    q.addBindValue(encodeCaptions(c.cells));
    q.addBindValue(encodeColours(c.cells));
    q.addBindValue(qint64(id));
    q.addBindValue(card);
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
                              std::int64_t begunAfter)
{
    if (!available())
        return status_;
    return db_.writeTransaction([&]() -> StorageStatus {
        StorageStatus st;
        QSqlQuery drop = db_.prepare(QStringLiteral("DELETE FROM journal_game WHERE id = ?"), st);
        if (!st.ok())
            return st;
        drop.addBindValue(qint64(begunAfter));
        if (!(st = db_.exec(drop)).ok())
            return st;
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
