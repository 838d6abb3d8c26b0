#pragma once

#include <QString>
#include <QStringList>

namespace bingo::test {

// Each print run in the ledger of a data folder, as another program reading the file sees it,
// in the order recorded: "printer|PDF file|free mode|sheets", with "-" for what a run has not,
// and "|pending" after a run recorded before its file was named and not yet confirmed.
QStringList printRunsIn(const QString& dataFolder);

} // namespace bingo::test
