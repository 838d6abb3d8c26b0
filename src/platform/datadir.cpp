#include "platform/datadir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bingo {

namespace {

// Where a build tree finds its data, and the build tree itself; set by the build.
const char* const kSourceDataDir = BINGO_SOURCE_DATA_DIR;
const char* const kBuildDir = BINGO_BUILD_DIR;
// The installed data folder, relative to the installed program's folder.
const char* const kInstalledDataDir = BINGO_INSTALLED_DATA_DIR;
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

} // namespace

QStringList dataFolders(const QString& binDir)
{
    // A relative folder would be read against the working directory.
    if (binDir.isEmpty() || QDir::isRelativePath(binDir))
        return {};
    QStringList folders{QDir::cleanPath(binDir + QLatin1Char('/') + QString::fromUtf8(kInstalledDataDir))};
    if (isInside(binDir, QString::fromUtf8(kBuildDir)))
        folders << QDir::cleanPath(QString::fromUtf8(kSourceDataDir));
    return folders;
}

QString findDataFile(const QString& name)
{
    return findDataFile(name, QCoreApplication::applicationDirPath());
}

QString findDataFile(const QString& name, const QString& binDir)
{
    return findIn(dataFolders(binDir), name, [](const QFileInfo& f) { return f.isFile(); });
}

QString findDataEntry(const QString& name)
{
    return findDataEntry(name, QCoreApplication::applicationDirPath());
}

QString findDataEntry(const QString& name, const QString& binDir)
{
    return findIn(dataFolders(binDir), name, [](const QFileInfo& f) { return f.exists() || f.isSymLink(); });
}

QString findHelperProgram(const QString& name)
{
    return findHelperProgram(name, QCoreApplication::applicationDirPath());
}

QString findHelperProgram(const QString& name, const QString& binDir)
{
    // A relative folder would be read against the working directory.
    if (binDir.isEmpty() || QDir::isRelativePath(binDir))
        return {};
    QStringList folders{QDir::cleanPath(binDir + QLatin1Char('/') + QString::fromUtf8(kInstalledHelperDir))};
    if (isInside(binDir, QString::fromUtf8(kBuildDir)))
        folders << QString::fromUtf8(kBuildHelperDir);
    return findIn(folders, name, [](const QFileInfo& f) { return f.isFile() && f.isExecutable(); });
}

} // namespace bingo
