#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace bingo::test {

// Each print run in the ledger of a data folder, as another program reading the file sees it,
// in the order recorded: "printer|PDF file|free mode|sheets", with "-" for what a run has not,
// and "|pending" after a run recorded before its file was named and not yet confirmed.
QStringList printRunsIn(const QString& dataFolder);

// A connection of its own on a database file, as another running program has: it never waits
// for the file, and reports what fails as a warning.
class OtherProgram {
public:
    explicit OtherProgram(const QString& file);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool exec(const QString& sql);
    // The first value of a statement, or none.
    QVariant value(const QString& sql);

private:
    QString name_;
    bool opened_ = false;
};

} // namespace bingo::test
