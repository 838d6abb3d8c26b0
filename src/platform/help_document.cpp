#include "platform/help_document.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace bingo {

namespace {

struct Structure {
    int nesting = 0; // of tables and other frames, the document's own frame not counted
    qint64 cells = 0;
};

Structure structureOf(QTextFrame* frame)
{
    Structure s;
    for (QTextFrame* child : frame->childFrames()) {
        const Structure inner = structureOf(child);
        s.nesting = std::max(s.nesting, inner.nesting + 1);
        s.cells += inner.cells;
    }
    if (auto* table = qobject_cast<QTextTable*>(frame))
        s.cells += qint64(table->rows()) * table->columns();
    return s;
}

// The longest stretch of a block's text between two places where a line may break.
int longestUnbrokenRun(const QString& text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int longest = 0;
    int previous = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        longest = std::max(longest, int(at) - previous);
        previous = int(at);
    }
    return longest;
}

// The picture formats that decode in bounded time from a bounded file.
bool isPlainPictureFormat(const QByteArray& format)
{
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif" || format == "bmp";
}

} // namespace

HelpDocument::HelpDocument(const QString& folder, QObject* parent) : QTextDocument(parent), folder_(folder) {}

HelpProblem HelpDocument::setHelp(const QString& html)
{
    const QString markup = withoutStyleSheets(html);
    if (countTags(markup) > helplimits::kTags)
        return HelpProblem::TooManyTags;
    setHtml(markup);
    HelpProblem problem = HelpProblem::None;
    const Structure s = structureOf(rootFrame());
    if (s.nesting > helplimits::kTableNesting)
        problem = HelpProblem::TablesTooDeep;
    else if (s.cells > helplimits::kTableCells)
        problem = HelpProblem::TooManyCells;
    for (QTextBlock b = begin(); problem == HelpProblem::None && b.isValid(); b = b.next())
        if (longestUnbrokenRun(b.text()) > helplimits::kUnbrokenRun)
            problem = HelpProblem::LineTooLong;
    if (problem != HelpProblem::None)
        clear();
    return problem;
}

QVariant HelpDocument::loadResource(int type, const QUrl& name)
{
    // Never the base class: it reads any local file it is given, relative to the working
    // directory when no folder is known.
    if (const auto known = resources_.constFind(name); known != resources_.cend())
        return *known;
    QVariant resource;
    if (type == QTextDocument::ImageResource) {
        // A picture that is not given is an empty one, never none at all: for a picture it
        // does not get, the layout reads the file itself, by its name.
        QImage picture = loadPicture(name);
        if (picture.isNull()) {
            picture = QImage(1, 1, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
        resource = picture;
    }
    resources_.insert(name, resource);
    return resource;
}

QImage HelpDocument::loadPicture(const QUrl& name)
{
    if (!name.scheme().isEmpty() || !name.host().isEmpty() || name.path().isEmpty())
        return {};
    const qint64 most = std::min(helplimits::kPictureBytes, pictureBytesLeft_);
    const FolderFile file = readFolderFile(folder_, name.path(), most);
    if (file.problem != HelpProblem::None)
        return {};
    pictureBytesLeft_ -= file.bytes.size();

    QBuffer buffer;
    buffer.setData(file.bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (!isPlainPictureFormat(reader.format()) || size.isEmpty() || size.width() > helplimits::kPictureSide
        || size.height() > helplimits::kPictureSide || pixels > picturePixelsLeft_)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    picturePixelsLeft_ -= pixels;
    return image;
}

} // namespace bingo
