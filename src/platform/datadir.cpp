#include "platform/datadir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bingo {

namespace {

// Where a build tree finds its data (the source tree's, and what the build made), its
// modules, and the build tree itself; set by the build.
const char* const kSourceDataDir = BINGO_SOURCE_DATA_DIR;
const char* const kBuildDataDir = BINGO_BUILD_DATA_DIR;
const char* const kBuildModuleDir = BINGO_BUILD_MODULE_DIR;
const char* const kBuildDir = BINGO_BUILD_DIR;
// The installed data and module folders, relative to the installed program's folder.
const char* const kInstalledDataDir = BINGO_INSTALLED_DATA_DIR;
const char* const kInstalledModuleDir = BINGO_INSTALLED_MODULE_DIR;
// The helper programs' folders, installed (relative to the program's) and in the build tree.
const char* const kInstalledHelperDir = BINGO_INSTALLED_HELPER_DIR;
const char* const kBuildHelperDir = BINGO_BUILD_HELPER_DIR;

bool isBareName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1String(".."))
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(u'\0'));
}

bool isInside(const QString& path, const QString& folder)
{
    const QString p = QFileInfo(path).canonicalFilePath();
    const QString f = QFileInfo(folder).canonicalFilePath();
    return !p.isEmpty() && !f.isEmpty() && (p == f || p.startsWith(f + QLatin1Char('/')));
}

// The installed folder beside the program and, for a program run from its build tree, the
// build's own folders.
QStringList folders(const QString& binDir, const char* installed, std::initializer_list<const char*> inBuildTree)
{
    // A relative folder would be read against the working directory.
    if (binDir.isEmpty() || QDir::isRelativePath(binDir))
        return {};
    QStringList found{QDir::cleanPath(binDir + QLatin1Char('/') + QString::fromUtf8(installed))};
    if (isInside(binDir, QString::fromUtf8(kBuildDir)))
        for (const char* folder : inBuildTree)
            found << QDir::cleanPath(QString::fromUtf8(folder));
    return found;
}

// The first of the folders that holds the wanted kind of entry by that bare name.
QString findIn(const QStringList& folders, const QString& name, bool (*wanted)(const QFileInfo&))
{
    if (!isBareName(name))
        return {};
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + name;
        if (wanted(QFileInfo(path)))
            return path;
    }
    return {};
}

bool isFile(const QFileInfo& f)
{
    return f.isFile();
}

} // namespace

QStringList dataFolders(const QString& binDir)
{
    return folders(binDir, kInstalledDataDir, {kSourceDataDir, kBuildDataDir});
}

QString findDataFile(const QString& name)
{
    return findDataFile(name, QCoreApplication::applicationDirPath());
}

QString findDataFile(const QString& name, const QString& binDir)
{
    return findIn(dataFolders(binDir), name, isFile);
}

QString findDataEntry(const QString& name)
{
    return findDataEntry(name, QCoreApplication::applicationDirPath());
}

QString findDataEntry(const QString& name, const QString& binDir)
{
    return findIn(dataFolders(binDir), name, [](const QFileInfo& f) { return f.exists() || f.isSymLink(); });
}

QString findModule(const QString& name)
{
    return findModule(name, QCoreApplication::applicationDirPath());
}

QString findModule(const QString& name, const QString& binDir)
{
    return findIn(folders(binDir, kInstalledModuleDir, {kBuildModuleDir}), name, isFile);
}

QString findHelperProgram(const QString& name)
{
    return findHelperProgram(name, QCoreApplication::applicationDirPath());
}

QString findHelperProgram(const QString& name, const QString& binDir)
{
    return findIn(folders(binDir, kInstalledHelperDir, {kBuildHelperDir}), name,
                  [](const QFileInfo& f) { return f.isFile() && f.isExecutable(); });
}

} // namespace bingo
