#include "ledger_file.h"
#include "storage/database.h"
#include "storage/journal.h"
#include "storage/ledger.h"
#include "storage/lock_file.h"
#include "storage/log_flusher.h"
#include "storage/rounds.h"
#include "tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace bingo;
using bingo::test::OtherProgram;
using bingo::test::TmpfsMount;

namespace {

const QDateTime kFirstStart = QDateTime::fromMSecsSinceEpoch(1'766'200'000'000);
const QDateTime kSecondStart = kFirstStart.addSecs(3600);
// The version a file of this program's schema has.
const int kNewest = int(Database::schemaSteps().size());

// A sheet whose numbers tell its serial and event apart: the numbers need not follow the
// card rule here, only come back as they went in.
PrintedSheet sheet(std::int64_t serial, int salt = 0)
{
    PrintedSheet s;
    s.serial = serial;
    for (int k = 1; k <= 25; ++k)
        s.numbers[std::size_t(k)] = Integer(15 * ((k - 1) / 5) + (k - 1 + int(serial) + salt) % 15 + 1);
    s.setFree(13);
    s.setFree(int(serial % 12) + 1);
    return s;
}

PrintRunRecord run(std::int64_t firstSerial, int count, int salt = 0)
{
    PrintRunRecord r;
    r.started = kFirstStart.addSecs(60);
    r.finished = r.started.addSecs(5);
    r.pdfFile = QStringLiteral("/home/operator/Documents/marlop-bingo-cards.pdf");
    r.freeMode = 2;
    for (int i = 0; i < count; ++i)
        r.sheets.push_back(sheet(firstSerial + i, salt));
    return r;
}

std::vector<PrintedSheet> sheetsOf(const Ledger& ledger, std::int64_t event)
{
    const auto found = ledger.eventSheets(event);
    if (!found.ok())
        qWarning("eventSheets: %s", qPrintable(found.status.reason));
    return found.value;
}

std::vector<PrintedSheet> currentSheets(const Ledger& ledger)
{
    return sheetsOf(ledger, ledger.currentEvent().value.id);
}

std::int64_t sheetCount(const Ledger& ledger)
{
    return ledger.currentEvent().value.sheetCount;
}

std::vector<std::int64_t> serials(const std::vector<PrintedSheet>& sheets)
{
    std::vector<std::int64_t> out;
    for (const PrintedSheet& s : sheets)
        out.push_back(s.serial);
    return out;
}

std::vector<std::int64_t> serialRange(std::int64_t first, std::int64_t last)
{
    std::vector<std::int64_t> out;
    for (std::int64_t s = first; s <= last; ++s)
        out.push_back(s);
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

Database::Options withTimeout(int ms)
{
    Database::Options options;
    options.busyTimeoutMs = ms;
    return options;
}

// The connection's own durability setting: 2 is FULL.
int synchronousOf(const Database& db)
{
    QSqlQuery q(db.connection());
    return q.exec(QStringLiteral("PRAGMA synchronous")) && q.next() ? q.value(0).toInt() : -1;
}

// What a lock file says in its first line: the pid of its holder.
QByteArray firstLine(const QString& path)
{
    return readAll(path).split('\n').value(0);
}

// A file, its bytes and its time, as it must stay.
struct Untouched {
    QString path;
    QByteArray bytes;
    QDateTime modified;

    explicit Untouched(const QString& p) : path(p), bytes(readAll(p)), modified(QFileInfo(p).lastModified()) {}
    bool still() const { return QFileInfo::exists(path) && readAll(path) == bytes && QFileInfo(path).lastModified() == modified; }
};

} // namespace

class TestStorage : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString folder() const { return dir_->filePath(QStringLiteral("marlop-bingo")); }
    QString file() const { return QDir(folder()).filePath(Database::fileName()); }

private Q_SLOTS:

    void init()
    {
        // A connection left open or in use when its database goes is a fault.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    void cleanup() { dir_.reset(); }

    // A restart is a new Database and Ledger on the same folder: what the first run printed
    // is found again, and the serials of the next run go on from the last one of the event.
    // A new event starts them again at 1; a serial in both events is found in both, the
    // current one first.
    void serialsRunOnThroughTheEvent()
    {
        std::int64_t first = 0;
        {
            Database db(folder());
            QVERIFY2(db.available(), qPrintable(db.status().reason));
            QCOMPARE(db.schemaVersion(), kNewest);
            QVERIFY(db.notice().isEmpty());
            Ledger ledger(db, kFirstStart);
            // The first run of the program has started the first event.
            const auto event = ledger.currentEvent();
            QVERIFY(event.ok());
            QVERIFY(event.value.current);
            QCOMPARE(event.value.sheetCount, 0);
            QCOMPARE(ledger.lastSerial().value, 0);
            QVERIFY(ledger.record(run(1, 3)).ok());
            QVERIFY(ledger.record(run(4, 2)).ok());
            QCOMPARE(ledger.lastSerial().value, 5);
            first = event.value.id;
        }
        Database db(folder());
        QVERIFY2(db.available(), qPrintable(db.status().reason));
        Ledger ledger(db, kSecondStart);
        QCOMPARE(ledger.lastSerial().value, 5);
        QCOMPARE(ledger.currentEvent().value.id, first);
        QVERIFY(ledger.record(run(6, 2)).ok());
        QCOMPARE(ledger.lastSerial().value, 7);
        QCOMPARE(sheetsOf(ledger, first), (std::vector<PrintedSheet>{sheet(1), sheet(2), sheet(3), sheet(4), sheet(5),
                                                                     sheet(6), sheet(7)}));
        // Two sheets with one serial in one event are refused: the run records nothing.
        QVERIFY(!ledger.record(run(7, 1, 3)).ok());
        QCOMPARE(ledger.findSerial(7).value.size(), std::size_t(1));
        QCOMPARE(ledger.events().value.size(), std::size_t(1));

        const auto started = ledger.startEvent(kSecondStart.addSecs(600));
        QVERIFY2(started.ok(), qPrintable(started.status.reason));
        QVERIFY(started.value.id != first);
        QCOMPARE(ledger.lastSerial().value, 0);
        QVERIFY(ledger.record(run(1, 2, 7)).ok());
        const auto events = ledger.events();
        QVERIFY(events.ok());
        QCOMPARE(events.value,
                 (std::vector<Event>{{started.value.id, kSecondStart.addSecs(600), 2, true},
                                     {first, events.value[1].started, 7, false}}));

        // Serial 1 is in both events, the current first, each with its own numbers.
        const auto found = ledger.findSerial(1);
        QVERIFY(found.ok());
        QCOMPARE(found.value.size(), std::size_t(2));
        QCOMPARE(found.value[0].event, events.value[0]);
        QCOMPARE(found.value[0].sheet, sheet(1, 7));
        QCOMPARE(found.value[1].event, events.value[1]);
        QCOMPARE(found.value[1].sheet, sheet(1));
        QCOMPARE(ledger.findSerial(5).value.size(), std::size_t(1));
        QVERIFY(!ledger.findSerial(5).value[0].event.current);
        QVERIFY(ledger.findSerial(8).ok());
        QVERIFY(ledger.findSerial(8).value.empty());
        // The current event's sheet of a serial, and none where only an older event has it.
        QCOMPARE(ledger.currentSheet(2).value, std::optional(sheet(2, 7)));
        QVERIFY(ledger.currentSheet(5).ok());
        QCOMPARE(ledger.currentSheet(5).value, std::nullopt);

        // The new event is the current one after a restart too.
        Database again(folder());
        Ledger later(again, kSecondStart.addSecs(3600));
        QCOMPARE(later.lastSerial().value, 2);
        QCOMPARE(later.currentEvent().value, events.value[0]);
    }

    // The sheets of a run that could not be recorded went out all the same: their serials
    // are not given again within the event, and a new event starts from 1. Until they have
    // gone out (the run is recorded before its pages go), their serials are free.
    void serialsOfARunNotRecorded()
    {
        Database db(folder(), withTimeout(50));
        Ledger ledger(db, kFirstStart);
        QVERIFY(ledger.record(run(1, 2)).ok());
        OtherProgram other(file());
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QCOMPARE(ledger.record(run(3, 4)).status.fault, StorageFault::Busy);
        QCOMPARE(ledger.lastSerial().value, 2);
        ledger.wentOutUnrecorded(6);
        QCOMPARE(ledger.lastSerial().value, 6);
        QVERIFY(other.exec(QStringLiteral("COMMIT")));
        QCOMPARE(ledger.lastSerial().value, 6);
        QVERIFY(ledger.record(run(7, 1)).ok());
        QCOMPARE(ledger.lastSerial().value, 7);
        QCOMPARE(serials(currentSheets(ledger)), (std::vector<std::int64_t>{1, 2, 7}));
        // Another run of the program knows only what is recorded.
        Database db2(folder());
        QCOMPARE(Ledger(db2, kSecondStart).lastSerial().value, 7);
        QVERIFY(ledger.startEvent(kSecondStart).ok());
        QCOMPARE(ledger.lastSerial().value, 0);
    }

    // A file of the version before events: each run of the program that printed becomes an
    // event of its own with its sheets as they were, and a new event is the current one.
    void eventsFromRunsOfAnEarlierVersion()
    {
        {
            Database::Options before;
            before.schema.resize(2);
            Database db(folder(), before);
            QVERIFY2(db.available(), qPrintable(db.status().reason));
        }
        {
            OtherProgram other(file());
            const QByteArray numbers = QByteArray(25, '\x07').toHex();
            for (const QString& sql :
                 {QStringLiteral("INSERT INTO print_session (id, started_ms) VALUES (1, %1), (2, %2)")
                      .arg(kFirstStart.toMSecsSinceEpoch())
                      .arg(kSecondStart.toMSecsSinceEpoch()),
                  QStringLiteral("INSERT INTO print_run (id, session_id, started_ms, finished_ms, pdf_file, free_mode, "
                                 "sheet_count) VALUES (1, 1, 0, 0, 'a.pdf', 1, 3), (2, 2, 0, 0, 'b.pdf', 1, 2)"),
                  QStringLiteral("INSERT INTO printed_sheet (session_id, serial, run_id, numbers, free_mask) VALUES "
                                 "(1, 1, 1, x'%1', 4096), (1, 2, 1, x'%1', 4096), (1, 3, 1, x'%1', 4096), "
                                 "(2, 1, 2, x'%1', 0), (2, 2, 2, x'%1', 0)")
                      .arg(QString::fromLatin1(numbers))})
                QVERIFY(other.exec(sql));
            QCOMPARE(other.value(QStringLiteral("PRAGMA user_version")).toInt(), 2);
        }
        Database db(folder());
        QVERIFY2(db.available(), qPrintable(db.status().reason));
        QCOMPARE(db.schemaVersion(), kNewest);
        Ledger ledger(db, kSecondStart.addDays(1));
        const auto events = ledger.events();
        QVERIFY(events.ok());
        QCOMPARE(events.value.size(), std::size_t(3));
        QVERIFY(events.value[0].current);
        QCOMPARE(events.value[0].sheetCount, 0);
        QCOMPARE(events.value[1], (Event{2, kSecondStart, 2, false}));
        QCOMPARE(events.value[2], (Event{1, kFirstStart, 3, false}));
        QCOMPARE(ledger.lastSerial().value, 0);
        const auto found = ledger.findSerial(2);
        QCOMPARE(found.value.size(), std::size_t(2));
        QCOMPARE(found.value[0].event.id, 2);
        QCOMPARE(found.value[0].sheet.free, CellMask(0));
        QCOMPARE(found.value[1].event.id, 1);
        QCOMPARE(found.value[1].sheet.free, cellBit(13));
        QCOMPARE(found.value[1].sheet.numbers[25], Integer(7));
        QVERIFY(ledger.record(run(1, 2)).ok());
        QCOMPARE(ledger.findSerial(1).value.size(), std::size_t(3));
        QCOMPARE(test::printRunsIn(folder()),
                 (QStringList{"-|a.pdf|1|3", "-|b.pdf|1|2", "-|/home/operator/Documents/marlop-bingo-cards.pdf|2|2"}));
    }

    // What the print run hands over is exactly what it recorded: every sheet of a whole run,
    // the sheets before the page that failed, nothing for a run stopped at its first page.
    void recordsTheSheetsHandedOver_data()
    {
        QTest::addColumn<QList<int>>("runs");
        QTest::addColumn<int>("lastSerial");
        QTest::newRow("a whole run of 5") << QList<int>{5} << 5;
        QTest::newRow("stopped at page 4 of 10") << QList<int>{3} << 3;
        QTest::newRow("stopped at its first page") << QList<int>{0} << 0;
        QTest::newRow("serials run on over three runs") << QList<int>{3, 0, 999} << 1002;
    }
    void recordsTheSheetsHandedOver()
    {
        QFETCH(QList<int>, runs);
        QFETCH(int, lastSerial);
        Database db(folder());
        Ledger ledger(db, kFirstStart);
        std::int64_t next = 1;
        for (int count : runs) {
            QVERIFY(ledger.record(run(next, count)).ok());
            next += count;
        }
        QCOMPARE(sheetCount(ledger), lastSerial);
        QCOMPARE(ledger.lastSerial().value, lastSerial);
        QCOMPARE(serials(currentSheets(ledger)), serialRange(1, lastSerial));
        if (lastSerial > 0)
            QCOMPARE(ledger.findSerial(lastSerial).value.at(0).sheet, sheet(lastSerial));
    }

    // The run's own details, as another program reading the file sees them.
    void keepsTheRunsDetails()
    {
        {
            Database db(folder());
            Ledger ledger(db, kFirstStart);
            PrintRunRecord printed = run(1, 2);
            printed.pdfFile.clear();
            printed.printer = QStringLiteral("Office-Laser");
            printed.freeMode = 0;
            QVERIFY(ledger.record(printed).ok());
            QVERIFY(ledger.record(run(3, 4)).ok());
        }
        OtherProgram other(file());
        QCOMPARE(other.value(QStringLiteral("SELECT group_concat((started_ms - %1) || ':' || (finished_ms - started_ms) || ':'"
                                            " || ifnull(printer, '-') || ':' || ifnull(pdf_file, '-') || ':' || free_mode"
                                            " || ':' || sheet_count, ' ') FROM (SELECT * FROM print_run ORDER BY id)")
                                 .arg(kFirstStart.toMSecsSinceEpoch()))
                     .toString(),
                 QStringLiteral("60000:5000:Office-Laser:-:0:2 "
                                "60000:5000:-:/home/operator/Documents/marlop-bingo-cards.pdf:2:4"));
    }

    // A run that cannot be recorded whole records nothing, not even its run of the program;
    // the runs before it stay, and the next run records that run of the program.
    void aFailedRunRecordsNothing()
    {
        Database db(folder());
        Ledger ledger(db, kFirstStart);
        PrintRunRecord twice = run(1, 4);
        twice.sheets.push_back(sheet(2));
        const StorageStatus failed = ledger.record(twice).status;
        QVERIFY(!failed.ok());
        QVERIFY(!failed.reason.isEmpty());
        QCOMPARE(sheetCount(ledger), 0);
        QVERIFY(ledger.findSerial(1).value.empty());
        QVERIFY(test::printRunsIn(folder()).isEmpty());

        QVERIFY(ledger.record(run(1, 3)).ok());
        QVERIFY(!ledger.record(run(3, 2)).ok());
        QVERIFY(ledger.record(run(4, 2)).ok());
        QCOMPARE(sheetCount(ledger), 5);
        QCOMPARE(serials(currentSheets(ledger)), serialRange(1, 5));
        OtherProgram other(file());
        QCOMPARE(other.value(QStringLiteral("SELECT count(*) FROM print_session")).toInt(), 1);
    }

    void startsFromNoFileOrAnEmptyOne_data()
    {
        QTest::addColumn<bool>("emptyFile");
        QTest::newRow("no file, no folder") << false;
        QTest::newRow("an empty file") << true;
    }
    void startsFromNoFileOrAnEmptyOne()
    {
        QFETCH(bool, emptyFile);
        if (emptyFile) {
            QVERIFY(QDir().mkpath(folder()));
            writeFile(file(), {});
        }
        {
            Database db(folder());
            QVERIFY2(db.available(), qPrintable(db.status().reason));
            QVERIFY(db.notice().isEmpty());
            QCOMPARE(db.schemaVersion(), kNewest);
            QCOMPARE(db.filePath(), file());
            Ledger ledger(db, kFirstStart);
            QVERIFY(ledger.record(run(1, 1)).ok());
        }
        OtherProgram other(file());
        QCOMPARE(other.value(QStringLiteral("PRAGMA user_version")).toInt(), kNewest);
        QCOMPARE(other.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    }

    // A later version's step runs once on a file of this version and keeps its data; a step that
    // fails leaves the file as it was; a file of a newer version is left alone.
    void migratesStepByStep()
    {
        {
            Database db(folder());
            QVERIFY(Ledger(db, kFirstStart).record(run(1, 3)).ok());
        }
        Database::Options broken;
        broken.schema.push_back({{QStringLiteral("CREATE TABLE half_done (x INTEGER)"),
                                  QStringLiteral("ALTER TABLE no_such_table ADD COLUMN y INTEGER")}});
        {
            Database db(folder(), broken);
            QVERIFY(!db.available());
            QCOMPARE(db.status().fault, StorageFault::Other);
            QVERIFY(db.status().reason.contains(file()));
        }
        Database::Options two;
        two.schema.push_back({{QStringLiteral("CREATE TABLE game_draw (game INTEGER, call INTEGER, number INTEGER)"),
                               QStringLiteral("ALTER TABLE print_run ADD COLUMN note TEXT")}});
        {
            Database db(folder(), two);
            QVERIFY2(db.available(), qPrintable(db.status().reason));
            QCOMPARE(db.schemaVersion(), kNewest + 1);
            Ledger ledger(db, kSecondStart);
            QCOMPARE(sheetCount(ledger), 3);
            QVERIFY(ledger.record(run(4, 1)).ok());
        }
        {
            // Opening again applies nothing twice.
            Database db(folder(), two);
            QVERIFY2(db.available(), qPrintable(db.status().reason));
            QCOMPARE(db.schemaVersion(), kNewest + 1);
        }
        {
            OtherProgram other(file());
            QCOMPARE(other.value(QStringLiteral("PRAGMA user_version")).toInt(), kNewest + 1);
            QCOMPARE(other.value(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = 'half_done'")).toInt(), 0);
            QCOMPARE(other.value(QStringLiteral("SELECT count(*) FROM printed_sheet")).toInt(), 4);
        }
        const QByteArray before = readAll(file());
        {
            Database db(folder());
            QVERIFY(!db.available());
            QCOMPARE(db.status().fault, StorageFault::TooNew);
            QVERIFY(db.status().reason.contains(QStringLiteral("新しい版")));
            Ledger ledger(db, kSecondStart);
            QCOMPARE(ledger.record(run(1, 1)).status.reason, db.status().reason);
            QCOMPARE(ledger.events().status.reason, db.status().reason);
            QCOMPARE(ledger.lastSerial().status.reason, db.status().reason);
            QCOMPARE(ledger.startEvent(kSecondStart).status.reason, db.status().reason);
        }
        QCOMPARE(readAll(file()), before);
        QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.broken-*")}, QDir::Files), QStringList());
    }

    // Where the folder cannot be made or written, the database is unavailable with the
    // reason, and every operation answers with that reason instead of failing otherwise.
    void unwritableFolder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a folder under a file") << "under a file";
        QTest::newRow("a read-only file system") << "read-only";
        QTest::newRow("a ledger on a file system made read-only") << "remounted";
    }
    void unwritableFolder()
    {
        QFETCH(QString, how);
        QString where = folder();
        std::unique_ptr<TmpfsMount> mount;
        if (how == QLatin1String("under a file")) {
            writeFile(dir_->filePath(QStringLiteral("plain-file")), "not a folder");
            where = dir_->filePath(QStringLiteral("plain-file/marlop-bingo"));
        } else {
            const bool readOnly = how == QLatin1String("read-only");
            mount = std::make_unique<TmpfsMount>(folder(), "size=1m", readOnly ? MS_RDONLY : 0);
            if (!mount->mounted())
                QSKIP("mounting a file system needs root");
            if (!readOnly) {
                {
                    Database db(folder());
                    QVERIFY(Ledger(db, kFirstStart).record(run(1, 2)).ok());
                }
                QVERIFY(mount->remount("size=1m", MS_RDONLY));
            }
        }
        Database db(where);
        QVERIFY(!db.available());
        QCOMPARE(db.status().fault, StorageFault::Unwritable);
        QVERIFY2(db.status().reason.contains(QStringLiteral("書き込めません")) ||
                     db.status().reason.contains(QStringLiteral("作れません")),
                 qPrintable(db.status().reason));
        QVERIFY2(db.status().reason.contains(QDir::toNativeSeparators(where)), qPrintable(db.status().reason));
        Ledger ledger(db, kFirstStart);
        QCOMPARE(ledger.record(run(1, 2)).status.reason, db.status().reason);
        QCOMPARE(ledger.findSerial(1).status.reason, db.status().reason);
        QVERIFY(ledger.findSerial(1).value.empty());
        QCOMPARE(ledger.eventSheets(1).status.fault, StorageFault::Unwritable);
        QCOMPARE(ledger.lastSerial().status.fault, StorageFault::Unwritable);
        QCOMPARE(ledger.startEvent(kFirstStart).status.fault, StorageFault::Unwritable);
    }

    // A full disk fails the run that does not fit, whole, with its reason; what was
    // recorded before stays, and once there is room again the next run is recorded. The disk
    // holds a new file with every step of its schema written ahead and a small run, not a
    // run of 3000 sheets.
    void fullDisk()
    {
        TmpfsMount mount(folder(), "size=256k");
        if (!mount.mounted())
            QSKIP("mounting a file system needs root");
        Database db(folder());
        QVERIFY2(db.available(), qPrintable(db.status().reason));
        Ledger ledger(db, kFirstStart);
        QVERIFY(ledger.record(run(1, 10)).ok());
        const StorageStatus full = ledger.record(run(11, 3000)).status;
        QCOMPARE(full.fault, StorageFault::Full);
        QVERIFY2(full.reason.contains(QStringLiteral("ディスクがいっぱい")), qPrintable(full.reason));
        QVERIFY(ledger.findSerial(11).value.empty());
        QCOMPARE(sheetCount(ledger), 10);
        QVERIFY(mount.remount("size=2m", 0));
        QVERIFY(ledger.record(run(11, 3000)).ok());
        QCOMPARE(sheetCount(ledger), 3010);
    }

    // Another program writing holds the file: a run waits the busy timeout, then fails with
    // its reason, and is recorded once the other program is done; neither loses anything.
    void lockedByAnotherProgram()
    {
        Database db(folder(), withTimeout(50));
        QVERIFY(db.available());
        Ledger ledger(db, kFirstStart);
        QVERIFY(ledger.record(run(1, 2)).ok());

        OtherProgram other(file());
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(other.exec(QStringLiteral("INSERT INTO print_session (started_ms) VALUES (1)")));
        const StorageStatus busy = ledger.record(run(3, 2)).status;
        QCOMPARE(busy.fault, StorageFault::Busy);
        QVERIFY2(busy.reason.contains(QStringLiteral("別の marlop BINGO!")) && busy.reason.contains(QStringLiteral("0.05 秒")),
                 qPrintable(busy.reason));
        // Reading goes on while the other program writes.
        QCOMPARE(sheetCount(ledger), 2);
        QVERIFY(other.exec(QStringLiteral("COMMIT")));

        QVERIFY(ledger.record(run(3, 2)).ok());
        QCOMPARE(other.value(QStringLiteral("SELECT count(*) FROM print_session")).toInt(), 2);
        QCOMPARE(serials(currentSheets(ledger)), serialRange(1, 4));
    }

    // A file held exclusively by another program is busy, not damaged: it is left in place,
    // and opened at the next use once the other program has let go.
    void heldFileIsNotPutAside()
    {
        {
            Database db(folder());
            QVERIFY(Ledger(db, kFirstStart).record(run(1, 2)).ok());
        }
        auto other = std::make_unique<OtherProgram>(file());
        QVERIFY(other->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(other->exec(QStringLiteral("INSERT INTO print_session (started_ms) VALUES (1)")));
        Database db(folder(), withTimeout(50));
        QVERIFY(!db.available());
        QCOMPARE(db.status().fault, StorageFault::Busy);
        QVERIFY(db.notice().isEmpty());
        Ledger ledger(db, kSecondStart);
        QCOMPARE(ledger.record(run(1, 1)).status.fault, StorageFault::Busy);
        other.reset();
        QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.broken-*")}, QDir::Files), QStringList());
        QVERIFY(QFile::exists(file()));
        QVERIFY(ledger.record(run(3, 1)).ok());
        QVERIFY(db.available());
        QCOMPARE(serials(currentSheets(ledger)), serialRange(1, 3));
    }

    // Another program writing while this one opens the file does not keep it from opening an
    // up-to-date file: what is there can be read, and a write waits for the other to finish.
    void opensWhileAnotherProgramWrites()
    {
        {
            Database db(folder());
            QVERIFY(Ledger(db, kFirstStart).record(run(1, 2)).ok());
        }
        OtherProgram other(file());
        QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(other.exec(QStringLiteral("INSERT INTO print_session (started_ms) VALUES (1)")));
        Database db(folder(), withTimeout(50));
        QVERIFY2(db.available(), qPrintable(db.status().reason));
        Ledger ledger(db, kSecondStart);
        QCOMPARE(sheetCount(ledger), 2);
        QCOMPARE(ledger.record(run(3, 1)).status.fault, StorageFault::Busy);
        QVERIFY(other.exec(QStringLiteral("COMMIT")));
        QVERIFY(ledger.record(run(4, 1)).ok());
    }

    // Every connection writes each commit through to the disk before the commit returns; a
    // ledger's commit does so after a journal's, which does not wait for the disk, too.
    void commitsAreDurable()
    {
        Database first(folder());
        QVERIFY(first.available());
        QCOMPARE(synchronousOf(first), 2);
        Database second(folder());
        QCOMPARE(synchronousOf(second), 2);
        OtherProgram other(file());
        QCOMPARE(other.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));

        Journal journal(first, folder());
        JournalGame game;
        game.state.calls.push_back({7, kFirstStart});
        QVERIFY(journal.begin(game).ok());
        QVERIFY(first.waitUntilOnDisk(10000));
        QVERIFY(Ledger(first, kFirstStart).record(run(1, 2)).ok());
        QCOMPARE(synchronousOf(first), 2);
    }

    // The file goes while the program runs: the next write notices it, makes the file again
    // and records there, and says that what was recorded before is gone; the serials printed
    // before are on paper, and are not given again.
    void goneFileIsMadeAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the data folder deleted") << "folder deleted";
        QTest::newRow("the file and its companions deleted") << "files deleted";
        QTest::newRow("the data folder moved away") << "folder moved";
    }
    void goneFileIsMadeAgain()
    {
        QFETCH(QString, how);
        Database db(folder());
        Ledger ledger(db, kFirstStart);
        QVERIFY(ledger.record(run(1, 3)).ok());
        QCOMPARE(db.generation(), 0);
        if (how == QLatin1String("folder deleted")) {
            QVERIFY(QDir(folder()).removeRecursively());
        } else if (how == QLatin1String("folder moved")) {
            QVERIFY(QDir().rename(folder(), dir_->filePath(QStringLiteral("moved"))));
        } else {
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(file() + suffix);
        }
        const StorageResult<std::int64_t> recorded = ledger.record(run(4, 2));
        QVERIFY2(recorded.ok(), qPrintable(recorded.status.reason));
        QVERIFY(QFile::exists(file()));
        QCOMPARE(db.generation(), 1);
        const QString told = db.takeNotice();
        QVERIFY2(told.contains(QStringLiteral("なくなっていた")) && told.contains(file()), qPrintable(told));
        QVERIFY(db.takeNotice().isEmpty());
        QCOMPARE(synchronousOf(db), 2);
        QCOMPARE(serials(currentSheets(ledger)), serialRange(4, 5));
        OtherProgram other(file());
        QCOMPARE(other.value(QStringLiteral("SELECT count(*) FROM printed_sheet")).toInt(), 2);
        QCOMPARE(other.value(QStringLiteral("SELECT count(*) FROM print_session")).toInt(), 1);
        QVERIFY(ledger.record(run(6, 1)).ok());
        QCOMPARE(db.generation(), 1);
        QCOMPARE(ledger.lastSerial().value, 6);
    }

    // The file goes before the next print run: that run's first serial follows the last one
    // printed, not 1.
    void serialsGoOnInAFileMadeAgain()
    {
        Database db(folder());
        Ledger ledger(db, kFirstStart);
        QVERIFY(ledger.record(run(1, 3)).ok());
        QVERIFY(QDir(folder()).removeRecursively());
        const auto last = ledger.lastSerial();
        QVERIFY2(last.ok(), qPrintable(last.status.reason));
        QCOMPARE(last.value, 3);
        QCOMPARE(db.generation(), 1);
        QVERIFY(ledger.record(run(4, 1)).ok());
        QCOMPARE(ledger.lastSerial().value, 4);
        QCOMPARE(serials(currentSheets(ledger)), serialRange(4, 4));
    }

    // The log's own thread may come to open the file only after it has gone: it never makes
    // it again, which would hide from the database that its file went.
    void logThreadNeverMakesTheFile()
    {
        QVERIFY(QDir().mkpath(folder()));
        {
            LogFlusher flusher(file());
            flusher.committed(false);
            QVERIFY(flusher.waitUntilFlushed(10000));
        }
        QVERIFY(!QFile::exists(file()));
    }

    // A run recorded before its pages went out, in a file that has gone before the run is
    // settled: a confirmed run's serials are on paper, and are not given again in the file
    // made again; a forgotten run's are free. Neither touches the rows of the new file, where
    // another program may have recorded runs under the same ids.
    void runOfAFileGoneSince_data()
    {
        QTest::addColumn<bool>("forget");
        QTest::addColumn<bool>("another");
        QTest::addColumn<std::int64_t>("last");
        QTest::newRow("confirmed, the file made again by this program") << false << false << std::int64_t(4);
        QTest::newRow("forgotten, the file made again by this program") << true << false << std::int64_t(2);
        QTest::newRow("confirmed, another program printed in the new file") << false << true << std::int64_t(4);
        QTest::newRow("forgotten, another program printed in the new file") << true << true << std::int64_t(2);
    }
    void runOfAFileGoneSince()
    {
        QFETCH(bool, forget);
        QFETCH(bool, another);
        QFETCH(std::int64_t, last);
        Database db(folder());
        Ledger ledger(db, kFirstStart);
        QVERIFY(ledger.record(run(1, 2)).ok());
        PrintRunRecord pending = run(3, 2);
        pending.pendingFile = QStringLiteral("/home/operator/Documents/.marlop-bingo-cards.pdf.part");
        const StorageResult<std::int64_t> recorded = ledger.record(pending);
        QVERIFY(recorded.ok());
        QVERIFY(QDir(folder()).removeRecursively());
        QStringList othersRuns;
        if (another) {
            Database otherDb(folder());
            Ledger other(otherDb, kSecondStart);
            for (std::int64_t serial : {1, 2}) {
                PrintRunRecord r = run(serial, 1);
                r.pendingFile = pending.pendingFile;
                const StorageResult<std::int64_t> theirs = other.record(r);
                QVERIFY(theirs.ok());
                if (theirs.value == recorded.value)
                    othersRuns = test::printRunsIn(folder());
            }
            QVERIFY2(!othersRuns.isEmpty(), "the other program's runs took other ids");
        }
        const StorageStatus settled = forget ? ledger.forget(recorded.value) : ledger.confirm(recorded.value);
        QVERIFY2(settled.ok(), qPrintable(settled.reason));
        QCOMPARE(db.generation(), 1);
        QCOMPARE(test::printRunsIn(folder()), othersRuns);
        if (another)
            QCOMPARE(OtherProgram(file()).value(QStringLiteral("SELECT count(*) FROM printed_sheet")).toInt(), 2);
        const StorageResult<std::int64_t> lastSerial = ledger.lastSerial();
        QVERIFY2(lastSerial.ok(), qPrintable(lastSerial.status.reason));
        QCOMPARE(lastSerial.value, last);
    }

    // A lock file that no running program holds is stale, whatever it holds, and is taken
    // over; what stands in its place and is no plain file of its own is moved aside and told,
    // without a write or a deletion outside the folder; a lock held by a running program,
    // this version or an earlier one, is refused.
    void staleLockIsTakenOver_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("movedAside");
        QTest::newRow("no lock file") << "none" << true << false;
        QTest::newRow("an empty file") << "empty" << true << false;
        QTest::newRow("garbage") << "garbage" << true << false;
        QTest::newRow("a pid that is dead") << "dead pid" << true << false;
        QTest::newRow("a pid that lives, of another program") << "live pid" << true << false;
        QTest::newRow("this very process, which does not hold it") << "this process" << true << false;
        QTest::newRow("a folder") << "folder" << true << true;
        QTest::newRow("a symbolic link to a file elsewhere") << "link to a file" << true << true;
        QTest::newRow("a symbolic link to a folder elsewhere") << "link to a folder" << true << true;
        QTest::newRow("a dangling symbolic link") << "dangling link" << true << true;
        QTest::newRow("a hard link to a file elsewhere") << "hard link" << true << true;
        QTest::newRow("a pipe") << "pipe" << true << true;
        QTest::newRow("held by another running program") << "held" << false << false;
        QTest::newRow("held by an earlier version (QLockFile)") << "held by QLockFile" << false << false;
    }
    void staleLockIsTakenOver()
    {
        QFETCH(QString, what);
        QFETCH(bool, taken);
        QFETCH(bool, movedAside);
        QVERIFY(QDir().mkpath(folder()));
        const QString path = QDir(folder()).filePath(Journal::lockFileName());
        const QString outside = dir_->filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        const QString precious = QDir(outside).filePath(QStringLiteral("precious.txt"));
        writeFile(precious, "the operator's own file\n");
        const QString nowhere = QDir(outside).filePath(QStringLiteral("nothing-here"));
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        QProcess holder;
        // Ended however the test ends.
        const std::unique_ptr<QProcess, void (*)(QProcess*)> reaper(&holder, [](QProcess* p) {
            if (p->state() == QProcess::NotRunning)
                return;
            p->kill();
            p->waitForFinished();
        });
        QLockFile earlier(path);
        if (what == QLatin1String("empty")) {
            writeFile(path, {});
        } else if (what == QLatin1String("garbage")) {
            static const char garbage[] = "\x89PNG\r\n\x1a\n\0\0\xff not a lock";
            writeFile(path, QByteArray(garbage, sizeof garbage - 1));
        } else if (what == QLatin1String("dead pid")) {
            QProcess gone;
            gone.start(QStringLiteral("true"));
            QVERIFY(gone.waitForFinished());
            writeFile(path, QByteArray::number(gone.processId()) + "\nmarlop-bingo\n" + host + "\n");
        } else if (what == QLatin1String("live pid")) {
            holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(holder.waitForStarted());
            writeFile(path, QByteArray::number(holder.processId()) + "\nmarlop-bingo\n" + host + "\n");
        } else if (what == QLatin1String("this process")) {
            writeFile(path, QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                                QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "\n" + host + "\n");
        } else if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
            writeFile(QDir(path).filePath(QStringLiteral("inside.txt")), "kept");
        } else if (what == QLatin1String("link to a file")) {
            QVERIFY(QFile::link(precious, path));
        } else if (what == QLatin1String("link to a folder")) {
            QVERIFY(QFile::link(outside, path));
        } else if (what == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(nowhere, path));
        } else if (what == QLatin1String("hard link")) {
            QCOMPARE(::link(QFile::encodeName(precious).constData(), QFile::encodeName(path).constData()), 0);
        } else if (what == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else if (what == QLatin1String("held")) {
            // The system's own tool holds the lock as long as its command runs.
            holder.start(QStringLiteral("flock"), {path, QStringLiteral("sh"), QStringLiteral("-c"),
                                                   QStringLiteral("echo held; exec cat")});
            QVERIFY(holder.waitForReadyRead(10000));
        } else if (what == QLatin1String("held by QLockFile")) {
            QVERIFY(earlier.tryLock(0));
        }
        const QStringList before = QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        const Untouched preciousFile(precious);
        const QByteArray heldBytes = taken ? QByteArray() : readAll(path);
        {
            LockFile lock(path);
            const StorageStatus took = lock.take();
            QCOMPARE(took.ok(), taken);
            const QString told = lock.takeNotice();
            if (taken) {
                QVERIFY(lock.held());
                QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
                QCOMPARE(firstLine(path), QByteArray::number(QCoreApplication::applicationPid()));
                // A second keeper is refused while the first holds it, in this process too.
                LockFile second(path);
                QCOMPARE(second.take().fault, StorageFault::InUse);
                QVERIFY(lock.held());
            } else {
                QCOMPARE(took.fault, StorageFault::InUse);
                QVERIFY2(took.reason.contains(QStringLiteral("別の marlop BINGO! が動いていて")), qPrintable(took.reason));
                QCOMPARE(readAll(path), heldBytes);
            }
            const QStringList aside = QDir(folder()).entryList({Journal::lockFileName() + QStringLiteral(".broken-*")},
                                                              QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
            QCOMPARE(aside.size(), movedAside ? 1 : 0);
            QCOMPARE(!told.isEmpty(), movedAside);
            if (movedAside) {
                QVERIFY2(told.contains(aside[0]), qPrintable(told));
                const QFileInfo kept(QDir(folder()).filePath(aside[0]));
                if (what.contains(QLatin1String("link to")) || what == QLatin1String("dangling link"))
                    QVERIFY(kept.isSymLink());
                if (what == QLatin1String("folder"))
                    QCOMPARE(readAll(QDir(kept.filePath()).filePath(QStringLiteral("inside.txt"))), QByteArray("kept"));
            }
        }
        // Nothing outside the folder was written, made or deleted.
        QVERIFY(preciousFile.still());
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
        // Let go at the end: the file goes with it, and the next program takes it at once.
        if (taken)
            QVERIFY(!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
    }

    // A damaged file is moved aside with its companions under a name with the time, the
    // operator is told, and a new ledger starts in its place.
    void corruptFileIsPutAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("garbage bytes") << "garbage";
        QTest::newRow("garbage with a -wal and a -shm") << "companions";
        QTest::newRow("a page of a real ledger overwritten") << "page";
        QTest::newRow("a real ledger cut short") << "truncated";
    }
    void corruptFileIsPutAside()
    {
        QFETCH(QString, damage);
        QVERIFY(QDir().mkpath(folder()));
        QByteArray bytes;
        if (damage == QLatin1String("garbage") || damage == QLatin1String("companions")) {
            for (int i = 0; i < 8192; ++i)
                bytes.append(char((i * 131 + 7) & 0xff));
        } else {
            {
                Database db(folder());
                QVERIFY(Ledger(db, kFirstStart).record(run(1, 400)).ok());
            }
            bytes = readAll(file());
            QVERIFY(bytes.size() > 4 * 4096);
            if (damage == QLatin1String("page"))
                bytes.replace(2 * 4096, 4096, QByteArray(4096, '\x5a'));
            else
                bytes.truncate(bytes.size() / 2);
        }
        writeFile(file(), bytes);
        if (damage == QLatin1String("companions")) {
            writeFile(file() + QStringLiteral("-wal"), "wal garbage");
            writeFile(file() + QStringLiteral("-shm"), "shm garbage");
        }

        Database db(folder());
        QVERIFY2(db.available(), qPrintable(db.status().reason));
        QCOMPARE(db.schemaVersion(), kNewest);
        const QStringList aside = QDir(folder()).entryList({QStringLiteral("marlop-bingo.sqlite.broken-*")}, QDir::Files);
        const QRegularExpression name(QStringLiteral("^marlop-bingo\\.sqlite\\.broken-\\d{8}-\\d{6}$"));
        QStringList mains;
        for (const QString& f : aside)
            if (name.match(f).hasMatch())
                mains << f;
        QCOMPARE(mains.size(), 1);
        QCOMPARE(readAll(QDir(folder()).filePath(mains[0])), bytes);
        QVERIFY2(db.notice().contains(mains[0]) && db.notice().contains(QStringLiteral("新しい記録")),
                 qPrintable(db.notice()));
        if (damage == QLatin1String("companions")) {
            QCOMPARE(readAll(QDir(folder()).filePath(mains[0] + QStringLiteral("-wal"))), QByteArray("wal garbage"));
            QCOMPARE(readAll(QDir(folder()).filePath(mains[0] + QStringLiteral("-shm"))), QByteArray("shm garbage"));
        }
        Ledger ledger(db, kSecondStart);
        QCOMPARE(ledger.events().value.size(), std::size_t(1));
        QCOMPARE(sheetCount(ledger), 0);
        QVERIFY(ledger.record(run(1, 2)).ok());
        QCOMPARE(ledger.findSerial(2).value.at(0).sheet, sheet(2));
    }

    // The rounds of an event as they are played: begun with a pattern and prizes, each call
    // and confirmation written as it comes, all of it read back by another run of the program.
    void roundsAreKeptAsTheyArePlayed()
    {
        const QDateTime at = kFirstStart.addSecs(120);
        std::int64_t event = 0;
        Round second;
        {
            Database db(folder());
            Ledger ledger(db, kFirstStart);
            QVERIFY(ledger.record(run(1, 20)).ok());
            event = ledger.currentEvent().value.id;
            Rounds rounds(db);
            QCOMPARE(rounds.lastNumber(event).value, 0);

            Round first{.event = event, .number = 1, .started = at};
            const auto begun = rounds.begin(first);
            QVERIFY2(begun.ok(), qPrintable(begun.status.reason));
            first.id = begun.value;
            for (int seq = 1; seq <= 3; ++seq) {
                first.calls.push_back({Integer(seq * 7), at.addSecs(seq * 20)});
                QVERIFY(rounds.addCall(first.id, seq, first.calls.back()).ok());
            }
            first.winners.push_back({.event = event, .serial = 4, .call = 3, .number = 21,
                                     .lines = lineBit(rowLine(0)), .confirmed = at.addSecs(70)});
            QVERIFY(rounds.confirm(first.id, 1, first.winners.back()).ok());

            second = {.event = event, .number = 2, .started = at.addSecs(600),
                      .pattern = Pattern::customCells(cellBit(1) | cellBit(25)), .prizes = {"1 等 自転車", "2 等 米 5 kg"}};
            second.id = rounds.begin(second).value;
            QVERIFY(second.id > 0);
            QCOMPARE(rounds.lastNumber(event).value, 2);
            // The pattern and the prizes changed during the round, a call written again as it is.
            second.pattern = Pattern::of(PatternKind::Frame);
            QVERIFY(rounds.setPattern(second.id, second.pattern).ok());
            second.prizes = QStringList{"1 等 自転車", "2 等 米 5 kg", "3 等 お菓子"};
            QVERIFY(rounds.setPrizes(second.id, second.prizes).ok());
            second.calls.push_back({75, at.addSecs(630)});
            QVERIFY(rounds.addCall(second.id, 1, {3, at.addSecs(620)}).ok());
            QVERIFY(rounds.addCall(second.id, 1, second.calls.back()).ok());
            second.winners = {{.event = event, .serial = 9, .prize = "1 等 自転車", .call = 1, .number = 75,
                               .confirmed = at.addSecs(640)},
                              {.event = event, .serial = 2, .prize = "2 等 米 5 kg", .call = 1, .number = 75,
                               .lines = lineBit(diagonalFromTopLeft), .confirmed = at.addSecs(650)}};
            QVERIFY(rounds.confirm(second.id, 1, second.winners[0]).ok());
            QVERIFY(rounds.confirm(second.id, 2, second.winners[1]).ok());
            // A sheet is a winner of a round once; a sheet the ledger does not have, never.
            QVERIFY(!rounds.confirm(second.id, 3, second.winners[0]).ok());
            QVERIFY(!rounds.confirm(second.id, 3, {.event = event, .serial = 21, .confirmed = at}).ok());
            // The third confirmation, then taken back.
            QVERIFY(rounds.confirm(second.id, 3, {.event = event, .serial = 5, .confirmed = at}).ok());
            QVERIFY(rounds.withdraw(second.id, 3).ok());

            // A third round, undone before its first call.
            const auto third = rounds.begin({.event = event, .number = 3, .started = at.addSecs(900)});
            QVERIFY(third.ok());
            QVERIFY(!rounds.begin({.event = event, .number = 3, .started = at}).ok());
            QVERIFY(rounds.remove(third.value).ok());

            const auto all = rounds.ofEvent(event);
            QVERIFY2(all.ok(), qPrintable(all.status.reason));
            QCOMPARE(all.value, (std::vector<Round>{first, second}));
        }
        Database db(folder());
        Rounds rounds(db);
        QCOMPARE(rounds.lastNumber(event).value, 2);
        const auto found = rounds.find(event, 2);
        QVERIFY(found.ok());
        QCOMPARE(found.value, std::optional(second));
        QCOMPARE(rounds.find(event, 3).value, std::nullopt);
        QVERIFY(rounds.ofEvent(event + 1).value.empty());
    }

    // Without the database every operation answers with its reason.
    void roundsWithoutADatabase()
    {
        writeFile(dir_->filePath(QStringLiteral("plain-file")), "not a folder");
        Database db(dir_->filePath(QStringLiteral("plain-file/marlop-bingo")));
        Rounds rounds(db);
        QCOMPARE(rounds.begin({.event = 1, .number = 1, .started = kFirstStart}).status.fault, StorageFault::Unwritable);
        QCOMPARE(rounds.addCall(1, 1, {5, kFirstStart}).reason, db.status().reason);
        QCOMPARE(rounds.confirm(1, 1, {.event = 1, .serial = 1, .confirmed = kFirstStart}).reason, db.status().reason);
        QCOMPARE(rounds.ofEvent(1).status.reason, db.status().reason);
        QCOMPARE(rounds.lastNumber(1).status.reason, db.status().reason);
    }

    // Several databases at once in one process, each on its own connection.
    void databasesSideBySide()
    {
        QTemporaryDir otherDir;
        Database a(folder());
        Database b(otherDir.path());
        Database c(folder());
        QVERIFY(a.available() && b.available() && c.available());
        QVERIFY(Ledger(a, kFirstStart).record(run(1, 2)).ok());
        QVERIFY(Ledger(b, kFirstStart).record(run(1, 5)).ok());
        QCOMPARE(sheetCount(Ledger(c, kSecondStart)), 2);
        QCOMPARE(sheetCount(Ledger(b, kSecondStart)), 5);
    }
};

QTEST_GUILESS_MAIN(TestStorage)
#include "test_storage.moc"
