/*
 * Creates the database and its ledger, rounds and journal one by one as they are first asked for,
 * and hands out references to the same objects afterwards. The three record objects are built on
 * database(), so asking for one of them makes the database too if it is not there yet.
 */
#include "storage/storage.h"

#include <QStringList>

namespace bingo {

Storage::Storage(QString folder, QDateTime programStarted)
    : folder_(std::move(folder)), started_(std::move(programStarted))
{
}

// The users go before the database they use.
Storage::~Storage()
{
    journal_.reset();
    rounds_.reset();
    ledger_.reset();
    database_.reset();
}

Database& Storage::database()
{
    if (!database_)
        database_ = std::make_unique<Database>(folder_);
    return *database_;
}

Ledger& Storage::ledger()
{
    if (!ledger_)
        ledger_ = std::make_unique<Ledger>(database(), started_);
    return *ledger_;
}

Rounds& Storage::rounds()
{
    if (!rounds_)
        rounds_ = std::make_unique<Rounds>(database());
    return *rounds_;
}

Journal& Storage::journal()
{
    if (!journal_)
        journal_ = std::make_unique<Journal>(database(), folder_);
    return *journal_;
}

QString Storage::untoldNotice()
{
    // An object not made yet gives an empty text here, so asking for notices opens nothing.
    QStringList untold;
    for (const QString& notice : {database_ ? database_->takeNotice() : QString(),
                                  journal_ ? journal_->takeNotice() : QString()})
        if (!notice.isEmpty())
            untold << notice;
    return untold.join(QLatin1Char('\n'));
}

} // namespace bingo
