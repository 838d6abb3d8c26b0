/*
 * Opens separate SQLite connections on a database file, beside the program's own. One function
 * reads the print runs through a short-lived connection; the class keeps a named connection from
 * construction to destruction and looks it up by that name for each statement.
 */
#include "ledger_file.h"

#include "storage/database.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace bingo::test {

QStringList printRunsIn(const QString& dataFolder)
{
    const QString name = QStringLiteral("print-runs-reader");
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(dataFolder).filePath(Database::fileName()));
        if (db.open()) {
            // Each row becomes one string, such as "-|a.pdf|0|3|pending". Where finished_ms is
            // NULL the comparison is not true, so no remark about the finish is added.
            QSqlQuery q(db);
            // A run that finished before it started, and one still pending, are shown as such.
            if (q.exec(QStringLiteral("SELECT ifnull(printer, '-') || '|' || ifnull(pdf_file, '-') || '|' || free_mode"
                                      " || '|' || sheet_count || CASE WHEN finished_ms < started_ms"
                                      " THEN '|finished before it started' ELSE '' END"
                                      " || CASE WHEN pending_file IS NULL THEN '' ELSE '|pending' END"
                                      " FROM print_run ORDER BY id")))
                while (q.next())
                    rows << q.value(0).toString();
        }
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, so the block
    // above ends their lives first. A file that could not be opened gives an empty list.
    QSqlDatabase::removeDatabase(name);
    return rows;
}

OtherProgram::OtherProgram(const QString& file)
{
    // The counter gives each object its own connection name, as adding a name twice would replace
    // the earlier connection.
    static int count = 0;
    name_ = QStringLiteral("other-program-%1").arg(++count);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(file);
    // With a timeout of 0 a locked file makes the statement fail at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    opened_ = db.open();
}

OtherProgram::~OtherProgram()
{
    // Passing false fetches the connection without opening it if it is closed.
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

bool OtherProgram::exec(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(name_, false));
    const bool ok = opened_ && q.exec(sql);
    if (!ok)
        qWarning("other program: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return ok;
}

QVariant OtherProgram::value(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(name_, false));
    // A failed statement and one without rows both give an invalid QVariant.
    return opened_ && q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

} // namespace bingo::test
