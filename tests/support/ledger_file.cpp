#include "ledger_file.h"

#include "storage/database.h"

#include <QDir>
#include <QSqlDatabase>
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
    QSqlDatabase::removeDatabase(name);
    return rows;
}

} // namespace bingo::test
