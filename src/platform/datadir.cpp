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
    if (!isBareName(name))
        return {};
    for (const QString& folder : dataFolders(binDir)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace bingo
