#include "platform/help_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bingo {

namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool isTagStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('/') || c == QLatin1Char('!') || c == QLatin1Char('?');
}

} // namespace

FolderFile readFolderFile(const QString& folder, const QString& relativePath, qint64 maxBytes)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {{}, HelpProblem::Missing};
    if (relativePath.isEmpty() || relativePath.contains(QChar(u'\0')) || QDir::isAbsolutePath(relativePath))
        return {{}, HelpProblem::Outside};
    const QFileInfo entry(QDir::cleanPath(root + QLatin1Char('/') + relativePath));
    // A link that leads nowhere is as good as no file.
    if (!entry.exists())
        return {{}, HelpProblem::Missing};
    const QString target = entry.canonicalFilePath();
    if (!target.startsWith(root + QLatin1Char('/')))
        return {{}, HelpProblem::Outside};

    // The target has no links left in its path; it is looked at before it is opened, and once
    // open, looked at again, in case it was swapped in between.
    const QByteArray native = QFile::encodeName(target);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        return {{}, HelpProblem::Unreadable};
    if (!S_ISREG(st.st_mode))
        return {{}, HelpProblem::NotAFile};
    if (st.st_size > maxBytes)
        return {{}, HelpProblem::TooLarge};
    const Descriptor file{::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return {{}, HelpProblem::Unreadable};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {{}, HelpProblem::NotAFile};

    // One byte beyond the limit tells a file that grew since it was looked at.
    QByteArray bytes(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {{}, HelpProblem::Unreadable};
        if (n == 0)
            break;
        got += n;
        if (got > maxBytes)
            return {{}, HelpProblem::TooLarge};
        if (got == bytes.size())
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, qsizetype(maxBytes) + 1));
    }
    bytes.truncate(got);
    return {bytes, HelpProblem::None};
}

QString withoutStyleSheets(const QString& html)
{
    // The text parser takes blanks between "<" and the name, and no end tag as the end of the
    // file; whatever looks like a style element is cut, also where it is not one.
    static const QRegularExpression styleElement(
        QStringLiteral("<\\s*style\\b.*?(<\\s*/\\s*style\\s*>|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString cleaned = html;
    cleaned.remove(styleElement);
    return cleaned;
}

int countTags(const QString& html)
{
    int tags = 0;
    for (qsizetype i = html.indexOf(QLatin1Char('<')); i >= 0; i = html.indexOf(QLatin1Char('<'), i + 1)) {
        qsizetype next = i + 1;
        while (next < html.size() && html[next].isSpace())
            ++next;
        if (next < html.size() && isTagStart(html[next]))
            ++tags;
    }
    return tags;
}

QString helpRefusal(HelpProblem problem, const QString& name)
{
    const QString cannotRead = QCoreApplication::translate("help_file", "ヘルプファイル「%1」を読み込めません。").arg(name);
    const QString cannotShow = QCoreApplication::translate("help_file", "ヘルプファイル「%1」は表示できません。").arg(name);
    switch (problem) {
    case HelpProblem::None: break;
    case HelpProblem::Missing: return QCoreApplication::translate("help_file", "ヘルプファイル「%1」が見つかりません。").arg(name);
    case HelpProblem::NotAFile: return cannotRead + QCoreApplication::translate("help_file", "通常のファイルではありません。");
    case HelpProblem::Outside: return cannotRead + QCoreApplication::translate("help_file", "ヘルプのフォルダーの外を指しています。");
    case HelpProblem::TooLarge:
        return cannotRead + QCoreApplication::translate("help_file", "大きすぎます（%1 KB まで）。").arg(helplimits::kFileBytes / 1024);
    case HelpProblem::Unreadable: return cannotRead;
    case HelpProblem::TooManyTags:
        return cannotShow + QCoreApplication::translate("help_file", "タグが多すぎます（%1 個まで）。").arg(helplimits::kTags);
    case HelpProblem::TablesTooDeep:
        return cannotShow + QCoreApplication::translate("help_file", "表の入れ子が深すぎます（%1 段まで）。").arg(helplimits::kTableNesting);
    case HelpProblem::TooManyCells:
        return cannotShow + QCoreApplication::translate("help_file", "表のセルが多すぎます（%1 個まで）。").arg(helplimits::kTableCells);
    case HelpProblem::LineTooLong:
        return cannotShow
            + QCoreApplication::translate("help_file", "区切りのない長すぎる文字列があります（%1 文字まで）。").arg(helplimits::kUnbrokenRun);
    }
    return {};
}

} // namespace bingo
