#pragma once

#include "platform/help_file.h"

#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace bingo {

// A help file as the viewer lays it out. What it refers to comes only from the help's own
// folder: pictures, as regular files of bounded size that decode to a bounded image. Nothing
// else is ever opened: no absolute path, no URL with a scheme (file:, data:, qrc:), no link
// out of the folder, no style sheet, no other document.
class HelpDocument : public QTextDocument {
public:
    explicit HelpDocument(const QString& folder, QObject* parent = nullptr);

    // Takes in the markup unless it, or the structure it makes, is more than lays out at once;
    // what is wrong, or None. A document that is refused stays empty.
    HelpProblem setHelp(const QString& html);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QImage loadPicture(const QUrl& name);

    QString folder_;
    qint64 pictureBytesLeft_ = helplimits::kAllPictureBytes;
    qint64 picturePixelsLeft_ = helplimits::kAllPicturePixels;
    // Every answer is kept: layout and painting ask for a picture again and again.
    QHash<QUrl, QVariant> resources_;
};

} // namespace bingo
