#include "platform/qt_printer.h"

#include "platform/controls.h"
#include "platform/cups.h"
#include "platform/logging.h"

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

// How the cards go onto the pages of a job.
struct PageSetup {
    std::optional<PaperSize> paper{}; // none: A4
    int perPage = 1;
    bool inkSaving = false;
    QString media{}; // the paper as the queue is told it; empty: the queue's own
};

// A gap to cut along between the cards of a page: 6 mm at the document's 96 dpi.
constexpr qreal kCardGap = 6 / 25.4 * 96;

// Puts each card's window image on a page of a PDF document, alone on the page or in the
// next place of a page of several, scaled to fit the printable area with the aspect ratio
// kept. The document is drawn at the screen's resolution, so that the window draws itself
// onto the page as it draws on screen, and its text stays text. It goes into a file, or to a
// printer's queue when the job finishes.
class PdfJob : public PrintJob {
public:
    // A file in folder, named after stem once it is whole.
    PdfJob(DiskCalls& disk, QString folder, QString stem, PageSetup setup)
        : file_(std::make_unique<PendingFile>(disk)),
          folder_(std::move(folder)),
          stem_(std::move(stem)),
          setup_(std::move(setup))
    {
    }

    // A job for a printer's queue.
    PdfJob(QString queue, PageSetup setup) : queue_(std::move(queue)), setup_(std::move(setup)) {}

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
        if (const std::optional<PaperSize>& paper = setup_.paper) {
            const QMarginsF& edge = paper->marginsMm;
            margins = QMarginsF(std::max(margins.left(), edge.left()), std::max(margins.top(), edge.top()),
                                std::max(margins.right(), edge.right()), std::max(margins.bottom(), edge.bottom()));
            pdf_->setPageSize(QPageSize(paper->mm, QPageSize::Millimeter, paper->name));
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
        const int place = cards_ % setup_.perPage;
        if (place == 0 && cards_ > 0 && !pdf_->newPage())
            return Status::failed(QStringLiteral("%1 ページ目を用意できませんでした。").arg(cards_ / setup_.perPage + 1));
        // The page before this one has just gone to the file. Once a write has failed the
        // file is lost; the cards still to come need not be drawn.
        if (file_ && !file_->intact())
            return Status::failed(unsaved());
        const QSizeF image = inside.size();
        if (places_.empty()) {
            const QRectF area(QPointF(0, 0), pdf_->pageLayout().paintRectPixels(pdf_->logicalDpiX()).size());
            places_ = cardPlaces(area, image, setup_.perPage, kCardGap);
        }
        const CardPlace& at = places_[std::size_t(place)];
        painter_.save();
        if (at.turned) {
            painter_.translate(at.box.topRight());
            painter_.rotate(90);
            painter_.scale(at.box.height() / image.width(), at.box.height() / image.width());
        } else {
            painter_.translate(at.box.topLeft());
            painter_.scale(at.box.width() / image.width(), at.box.width() / image.width());
        }
        if (setup_.inkSaving) {
            const InkSaving plain;
            inside.render(&painter_, QPoint(), QRegion(), QWidget::DrawChildren);
        } else {
            inside.render(&painter_, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        painter_.restore();
        ++cards_;
        return {};
    }

    Status finish() override
    {
        const bool ended = painter_.end();
        if (!file_)
            return hand();
        if (cards_ == 0) {
            file_->discard();
            return ended ? Status{} : Status::failed(QStringLiteral("PDF ファイルを書き終えられませんでした。"));
        }
        path_ = file_->commit(stem_, QStringLiteral(".pdf"), QByteArray(kPdfEnding));
        qCDebug(lcPrint).noquote() << "a PDF file of" << cards_ << "cards:" << (path_.isEmpty() ? unsaved() : path_);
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
        if (cards_ == 0)
            return {};
        const cups::Submission sent = cups::printPdf(queue_, title(), document_, setup_.media);
        if (!sent.accepted) {
            qCDebug(lcPrint).noquote() << "queue" << queue_ << "did not take the job:" << sent.problem;
            return Status::failed(sent.problem);
        }
        qCDebug(lcPrint).noquote() << "queue" << queue_ << "took job" << sent.job << "of" << document_.size()
                                   << "bytes" << sent.problem;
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
    PageSetup setup_;
    std::vector<CardPlace> places_;
    QString path_;
    QString warning_;
    int cards_ = 0;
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

namespace {

Result<std::unique_ptr<PrintJob>> started(std::unique_ptr<PdfJob> job)
{
    if (Status status = job->start(); !status.ok()) {
        qCDebug(lcPrint).noquote() << "a print run did not start:" << status.reason;
        return {.status = status};
    }
    return {.value = std::move(job), .status = {}};
}

Result<std::unique_ptr<PrintJob>> fileJob(DiskCalls& disk, PageSetup setup)
{
    const QString folder = documentsFolder();
    if (!QDir().mkpath(folder))
        return {.status = Status::failed(QStringLiteral("PDF ファイルを置くフォルダー %1 を作れませんでした。").arg(folder))};
    const QString stem =
        QStringLiteral("marlop-bingo-%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    return started(std::make_unique<PdfJob>(disk, folder, stem, std::move(setup)));
}

} // namespace

Result<std::unique_ptr<PrintJob>> QtPrinter::begin()
{
    const QString queue = cups::defaultQueue();
    if (queue.isEmpty())
        return fileJob(disk_, {});
    // A queue that takes no jobs, or holds them, would swallow the run without a word.
    if (const QString why = cups::unusable(queue, cups::queueState(queue)); !why.isEmpty()) {
        qCDebug(lcPrint).noquote() << "queue" << queue << "is of no use now:" << why;
        return {.status = Status::failed(why)};
    }
    return started(std::make_unique<PdfJob>(queue, PageSetup{.paper = cups::defaultPaper(queue)}));
}

Result<std::unique_ptr<PrintJob>> QtPrinter::begin(const PaperChoice& choice)
{
    PageSetup setup{.paper = choice.paper, .perPage = choice.perPage, .inkSaving = choice.inkSaving};
    if (choice.printer.isEmpty())
        return fileJob(disk_, std::move(setup));
    const QString& queue = choice.printer;
    if (const QString why = cups::unusable(queue, cups::queueState(queue), cups::Named::ByChoice); !why.isEmpty()) {
        qCDebug(lcPrint).noquote() << "queue" << queue << "is of no use now:" << why;
        return {.status = Status::failed(why)};
    }
    // The queue's own name and edges for the paper, as it names them now; a queue that tells
    // no sizes gets the name chosen and the least margin.
    setup.media = choice.paper.name;
    if (const std::vector<PaperSize> offered = listedPapers(cups::papers(queue)); !offered.empty()) {
        const QString label = paperLabel(choice.paper);
        const auto size =
            std::find_if(offered.begin(), offered.end(), [&](const PaperSize& s) { return paperLabel(s) == label; });
        if (size == offered.end())
            return {.status = Status::failed(
                        QStringLiteral("プリンター「%1」は用紙「%2」に印刷できません。「用紙とプリンター」で用紙を選び直してください。")
                            .arg(queue, label))};
        setup.paper = *size;
        setup.media = size->name;
    }
    return started(std::make_unique<PdfJob>(queue, std::move(setup)));
}

std::vector<PrintQueue> QtPrinter::queues()
{
    std::vector<PrintQueue> all;
    for (const cups::Queue& q : cups::queues())
        all.push_back({q.name, q.description, q.isDefault});
    return all;
}

PaperOffer QtPrinter::papers(const QString& queue)
{
    std::vector<PaperSize> sizes = queue.isEmpty() ? std::vector<PaperSize>{} : listedPapers(cups::papers(queue));
    if (sizes.empty())
        return {.sizes = pdfPaperSizes(), .usual = 0};
    int usual = 0;
    if (const std::optional<PaperSize> own = cups::defaultPaper(queue))
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (paperLabel(sizes[i]) == paperLabel(*own))
                usual = int(i);
    return {.sizes = std::move(sizes), .usual = usual};
}

} // namespace bingo
