#pragma once

#include <QString>
#include <QStringList>

namespace bingo {

// The program's own data folders, best first: the installed one beside the program
// (<bindir>/../share/marlop-bingo) and, for a program run from its build tree, the source
// tree's data folder and the data the build made. The working directory is never one of them.
QStringList dataFolders(const QString& binDir);

// The path of a data file given by its bare name ("bingo.hlp"), or an empty string when no
// data folder holds it. A name that could reach outside the folders (a path separator, "..")
// finds nothing. The first form looks beside the running program.
QString findDataFile(const QString& name);
QString findDataFile(const QString& name, const QString& binDir);

// The same for an entry of any kind (a file, a folder, a pipe, a link that leads nowhere or
// out of the folder), so that the one who reads it can say what is wrong with it.
QString findDataEntry(const QString& name);
QString findDataEntry(const QString& name, const QString& binDir);

// The path of one of the program's own helper programs by its bare name, or an empty string:
// installed in <bindir>/../libexec/marlop-bingo; for a program run from its build tree, where
// the build puts it. The first form looks beside the running program.
QString findHelperProgram(const QString& name);
QString findHelperProgram(const QString& name, const QString& binDir);

// The path of one of the program's modules, loaded while it runs, by its bare file name: from
// the installed module folder beside the program (<bindir>/../lib/<arch>/marlop-bingo) or, for a
// program run from its build tree, the build's. Empty when there is none.
QString findModule(const QString& name);
QString findModule(const QString& name, const QString& binDir);

} // namespace bingo
