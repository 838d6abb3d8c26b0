#include "platform/qt_printer.h"

#include "platform/cups.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace bingo {

namespace {

const char kDocumentName[] = "marlop BINGO! カード";
// The last line of a finished PDF file.
const char kPdfEnding[] = "%%EOF\n";
constexpr qreal kLeastMarginMm = 10;

QString title()
{
    return QString::fromUtf8(kDocumentName);
}

// Puts each page's window image on a page of a PDF document, centred and scaled to fit its
// printable area with the aspect ratio kept. The document is drawn at the screen's
// resolution, so that the window draws itself onto the page as it draws on screen, and its
// text stays text. It goes into a file, or to a printer's queue when the job finishes.
class PdfJob : public PrintJob {
public:
    // A file in folder, named after stem once it is whole.
    PdfJob(DiskCalls& disk, QString folder, QString stem)
        : file_(std::make_unique<PendingFile>(disk)), folder_(std::move(folder)), stem_(std::move(stem))
    {
    }

    // A job for a printer's queue, on its paper when it names one.
    PdfJob(QString queue, std::optional<cups::Paper> paper) : queue_(std::move(queue)), paper_(std::move(paper)) {}

    ~PdfJob() override
    {
        // Unfinished, the pages reach neither a file nor the printer.
        if (painter_.isActive())
            painter_.end();
    }

    Status start()
    {
        QIODevice* device = &buffer_;
        if (file_) {
            if (!file_->create(folder_))
                return Status::failed(
                    QStringLiteral("フォルダー %1 に PDF ファイルを作れませんでした。%2").arg(folder_, file_->failure()));
            device = file_.get();
        } else {
            buffer_.setBuffer(&document_);
            buffer_.open(QIODevice::WriteOnly);
        }
        pdf_ = std::make_unique<QPdfWriter>(device);
        pdf_->setResolution(96);
        QMarginsF margins(kLeastMarginMm, kLeastMarginMm, kLeastMarginMm, kLeastMarginMm);
        if (paper_) {
            const QMarginsF& edge = paper_->marginsMm;
            margins = QMarginsF(std::max(margins.left(), edge.left()), std::max(margins.top(), edge.top()),
                                std::max(margins.right(), edge.right()), std::max(margins.bottom(), edge.bottom()));
            pdf_->setPageSize(QPageSize(paper_->sizeMm, QPageSize::Millimeter, paper_->name));
        } else {
            pdf_->setPageSize(QPageSize(QPageSize::A4));
        }
        pdf_->setPageMargins(margins, QPageLayout::Millimeter);
        pdf_->setTitle(title());
        pdf_->setCreator(QStringLiteral("marlop BINGO!"));
        if (painter_.begin(pdf_.get()))
            return {};
        return Status::failed(file_ ? QStringLiteral("PDF ファイルを書き始められませんでした。")
                                    : QStringLiteral("プリンター「%1」への印刷データを作れませんでした。").arg(queue_));
    }

    Status addPage(QWidget& inside) override
    {
        if (pages_ > 0 && !pdf_->newPage())
            return Status::failed(QStringLiteral("%1 枚目のページを用意できませんでした。").arg(pages_ + 1));
        // The page before this one has just gone to the file. Once a write has failed the
        // file is lost; the pages still to come need not be drawn.
        if (file_ && !file_->intact())
            return Status::failed(unsaved());
        const QRectF area(QPointF(0, 0), pdf_->pageLayout().paintRectPixels(pdf_->logicalDpiX()).size());
        const QSizeF image = inside.size();
        const qreal scale = std::min(area.width() / image.width(), area.height() / image.height());
        painter_.save();
        painter_.translate((area.width() - image.width() * scale) / 2, (area.height() - image.height() * scale) / 2);
        painter_.scale(scale, scale);
        inside.render(&painter_, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter_.restore();
        ++pages_;
        return {};
    }

    Status finish() override
    {
        const bool ended = painter_.end();
        if (!file_)
            return hand();
        if (pages_ == 0) {
            file_->discard();
            return ended ? Status{} : Status::failed(QStringLiteral("PDF ファイルを書き終えられませんでした。"));
        }
        path_ = file_->commit(stem_, QStringLiteral(".pdf"), QByteArray(kPdfEnding));
        return path_.isEmpty() ? Status::failed(unsaved()) : Status{};
    }

    QString outputFile() const override { return path_; }
    QString printerName() const override { return queue_; }
    QString warning() const override { return warning_; }

private:
    QString unsaved() const
    {
        return QStringLiteral("PDF ファイルをフォルダー %1 に保存できませんでした。%2\nPDF ファイルは保存されていません。")
            .arg(folder_, file_->failure());
    }

    // The whole document goes to the queue as one job.
    Status hand()
    {
        buffer_.close();
        if (pages_ == 0)
            return {};
        const cups::Submission sent = cups::printPdf(queue_, title(), document_);
        if (!sent.accepted)
            return Status::failed(sent.problem);
        warning_ = sent.problem;
        return {};
    }

    // Made before the writer that writes into them, and gone after it.
    std::unique_ptr<PendingFile> file_;
    QByteArray document_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPainter painter_;

    QString folder_;
    QString stem_;
    QString queue_;
    std::optional<cups::Paper> paper_;
    QString path_;
    QString warning_;
    int pages_ = 0;
};

} // namespace

QString documentsFolder(const QString& configured, const QString& home)
{
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::cleanPath(home + QStringLiteral("/Documents"));
}

QString documentsFolder()
{
    return documentsFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
}

Result<std::unique_ptr<PrintJob>> QtPrinter::begin()
{
    std::unique_ptr<PdfJob> job;
    if (const QString queue = cups::defaultQueue(); !queue.isEmpty()) {
        // A queue that takes no jobs, or holds them, would swallow the run without a word.
        if (const QString why = cups::unusable(queue, cups::queueState(queue)); !why.isEmpty())
            return {.status = Status::failed(why)};
        job = std::make_unique<PdfJob>(queue, cups::defaultPaper(queue));
    } else {
        const QString folder = documentsFolder();
        if (!QDir().mkpath(folder))
            return {.status = Status::failed(QStringLiteral("PDF ファイルを置くフォルダー %1 を作れませんでした。").arg(folder))};
        const QString stem =
            QStringLiteral("marlop-bingo-%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        job = std::make_unique<PdfJob>(disk_, folder, stem);
    }
    if (Status started = job->start(); !started.ok())
        return {.status = started};
    return {.value = std::move(job), .status = {}};
}

} // namespace bingo
