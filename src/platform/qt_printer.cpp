#include "platform/qt_printer.h"

#include "platform/controls.h"
#include "platform/cups.h"
#include "platform/logging.h"

#include <QCoreApplication>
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

const char kDocumentName[] = QT_TRANSLATE_NOOP("qt_printer", "marlop BINGO! カード");
// The last line of a finished PDF file.
const char kPdfEnding[] = "%%EOF\n";
constexpr qreal kLeastMarginMm = 10;

QString title()
{
    return QCoreApplication::translate("qt_printer", kDocumentName);
}

QString waitingText(const QString& queue)
{
    return queue.isEmpty() ? QCoreApplication::translate("qt_printer", "印刷システム（CUPS）の応答を待っています…")
                           : QCoreApplication::translate("qt_printer", "プリンター「%1」の応答を待っています…").arg(queue);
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

    // A job for a printer's queue, handed over with patience.
    PdfJob(QString queue, PageSetup setup, Patience patience)
        : queue_(std::move(queue)), setup_(std::move(setup)), patience_(std::move(patience))
    {
    }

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
                    QCoreApplication::translate("qt_printer", "フォルダー %1 に PDF ファイルを作れませんでした。%2").arg(folder_, file_->failure()));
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
        return Status::failed(file_ ? QCoreApplication::translate("qt_printer", "PDF ファイルを書き始められませんでした。")
                                    : QCoreApplication::translate("qt_printer", "プリンター「%1」への印刷データを作れませんでした。").arg(queue_));
    }

    Status addPage(QWidget& inside) override
    {
        const int place = cards_ % setup_.perPage;
        if (place == 0 && cards_ > 0 && !pdf_->newPage())
            return Status::failed(QCoreApplication::translate("qt_printer", "%1 ページ目を用意できませんでした。").arg(cards_ / setup_.perPage + 1));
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

    Status finish(const std::function<void(const Destination&)>& aboutToGo) override
    {
        const bool ended = painter_.end();
        if (!file_)
            return hand(aboutToGo);
        if (cards_ == 0) {
            file_->discard();
            return ended ? Status{} : Status::failed(QCoreApplication::translate("qt_printer", "PDF ファイルを書き終えられませんでした。"));
        }
        path_ = file_->commit(stem_, QStringLiteral(".pdf"), QByteArray(kPdfEnding), [&](const QString& path) {
            if (aboutToGo)
                aboutToGo({.printer = {}, .pdfFile = path, .pendingFile = file_->temporaryPath()});
        });
        qCDebug(lcPrint).noquote() << "a PDF file of" << cards_ << "cards:" << (path_.isEmpty() ? unsaved() : path_);
        return path_.isEmpty() ? Status::failed(unsaved()) : Status{};
    }

    QString outputFile() const override { return path_; }
    QString printerName() const override { return queue_; }
    QString warning() const override { return warning_; }

private:
    QString unsaved() const
    {
        return QCoreApplication::translate("qt_printer", "PDF ファイルをフォルダー %1 に保存できませんでした。%2\nPDF ファイルは保存されていません。")
            .arg(folder_, file_->failure());
    }

    // The whole document goes to the queue as one job, and then the spooler is asked what
    // became of it.
    Status hand(const std::function<void(const Destination&)>& aboutToGo)
    {
        buffer_.close();
        if (cards_ == 0)
            return {};
        if (aboutToGo)
            aboutToGo({.printer = queue_, .pdfFile = {}, .pendingFile = {}});
        const QString waiting = waitingText(queue_);
        const Awaited<cups::Submission> handed = await<cups::Submission>(
            patience_, waiting, [queue = queue_, document = document_, media = setup_.media](ErrandState& errand) {
                cups::Session spooler(errand);
                return spooler.handOver(queue, title(), document, media);
            });
        if (!handed.value) {
            qCDebug(lcPrint).noquote() << "queue" << queue_ << "did not answer as the job was handed over";
            return Status::failed(silentSpooler(queue_, handed.end));
        }
        if (!handed.value->accepted) {
            qCDebug(lcPrint).noquote() << "queue" << queue_ << "did not take the job:" << handed.value->problem;
            return Status::failed(handed.value->problem);
        }
        const int job = handed.value->job;
        qCDebug(lcPrint).noquote() << "queue" << queue_ << "took job" << job << "of" << document_.size() << "bytes";
        const Awaited<std::optional<cups::Submission>> fate = await<std::optional<cups::Submission>>(
            patience_, waiting, [queue = queue_, job](ErrandState& errand) {
                cups::Session spooler(errand);
                return spooler.fate(queue, job);
            });
        // The job is in; that its state cannot be read is no reason to print it again.
        if (!fate.value) {
            warning_ = QCoreApplication::translate("qt_printer", "印刷ジョブ %1 はプリンター「%2」に渡しましたが、その後、印刷システム（CUPS）が応答しません。")
                           .arg(job)
                           .arg(queue_);
            return {};
        }
        if (const std::optional<cups::Submission>& known = *fate.value) {
            qCDebug(lcPrint).noquote() << "job" << job << "on queue" << queue_ << known->problem;
            if (!known->accepted)
                return Status::failed(known->problem);
            warning_ = known->problem;
        }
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
    Patience patience_;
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
        return {.status = Status::failed(QCoreApplication::translate("qt_printer", "PDF ファイルを置くフォルダー %1 を作れませんでした。").arg(folder))};
    const QString stem =
        QStringLiteral("marlop-bingo-%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    return started(std::make_unique<PdfJob>(disk, folder, stem, std::move(setup)));
}

} // namespace

QString silentSpooler(const QString& queue, WaitEnd end)
{
    if (end == WaitEnd::Stopped)
        return queue.isEmpty() ? QCoreApplication::translate("qt_printer", "印刷システム（CUPS）の応答を待つのをやめました。")
                               : QCoreApplication::translate("qt_printer", "プリンター「%1」の応答を待つのをやめました。").arg(queue);
    return queue.isEmpty()
        ? QCoreApplication::translate("qt_printer", "印刷システム（CUPS）が応答しません。プリンターと印刷システムの状態を確かめてください。")
        : QCoreApplication::translate("qt_printer", "プリンター「%1」が応答しません。プリンターと印刷システム（CUPS）の状態を確かめてください。").arg(queue);
}

Result<std::unique_ptr<PrintJob>> QtPrinter::begin()
{
    struct Default {
        QString queue;
        cups::QueueState state;
        std::optional<PaperSize> paper;
    };
    const Awaited<Default> asked = await<Default>(patience_, waitingText({}), [](ErrandState& errand) {
        cups::Session spooler(errand);
        Default d{.queue = spooler.defaultQueue(), .state = {}, .paper = {}};
        if (!d.queue.isEmpty()) {
            d.state = spooler.queueState(d.queue);
            if (cups::unusable(d.queue, d.state).isEmpty())
                d.paper = spooler.defaultPaper(d.queue);
        }
        return d;
    });
    if (!asked.value) {
        qCDebug(lcPrint) << "the spooler did not answer which printer is the default one";
        return {.status = Status::failed(silentSpooler({}, asked.end))};
    }
    const Default& d = *asked.value;
    if (d.queue.isEmpty())
        return fileJob(disk_, {});
    // A queue that takes no jobs, or holds them, would swallow the run without a word.
    if (const QString why = cups::unusable(d.queue, d.state); !why.isEmpty()) {
        qCDebug(lcPrint).noquote() << "queue" << d.queue << "is of no use now:" << why;
        return {.status = Status::failed(why)};
    }
    return started(std::make_unique<PdfJob>(d.queue, PageSetup{.paper = d.paper}, patience_));
}

Result<std::unique_ptr<PrintJob>> QtPrinter::begin(const PaperChoice& choice)
{
    PageSetup setup{.paper = choice.paper, .perPage = choice.perPage, .inkSaving = choice.inkSaving};
    if (choice.printer.isEmpty())
        return fileJob(disk_, std::move(setup));
    const QString& queue = choice.printer;
    struct Chosen {
        cups::QueueState state;
        std::vector<PaperSize> sizes;
    };
    const Awaited<Chosen> asked = await<Chosen>(patience_, waitingText(queue), [queue](ErrandState& errand) {
        cups::Session spooler(errand);
        Chosen c{.state = spooler.queueState(queue), .sizes = {}};
        if (cups::unusable(queue, c.state, cups::Named::ByChoice).isEmpty())
            c.sizes = spooler.papers(queue);
        return c;
    });
    if (!asked.value) {
        qCDebug(lcPrint).noquote() << "queue" << queue << "did not answer";
        return {.status = Status::failed(silentSpooler(queue, asked.end))};
    }
    if (const QString why = cups::unusable(queue, asked.value->state, cups::Named::ByChoice); !why.isEmpty()) {
        qCDebug(lcPrint).noquote() << "queue" << queue << "is of no use now:" << why;
        return {.status = Status::failed(why)};
    }
    // The queue's own name and edges for the paper, as it names them now; a queue that tells
    // no sizes gets the name chosen and the least margin.
    setup.media = choice.paper.name;
    if (const std::vector<PaperSize> offered = listedPapers(asked.value->sizes); !offered.empty()) {
        const QString label = paperLabel(choice.paper);
        const auto size =
            std::find_if(offered.begin(), offered.end(), [&](const PaperSize& s) { return paperLabel(s) == label; });
        if (size == offered.end())
            return {.status = Status::failed(
                        QCoreApplication::translate("qt_printer", "プリンター「%1」は用紙「%2」に印刷できません。「用紙とプリンター」で用紙を選び直してください。")
                            .arg(queue, label))};
        setup.paper = *size;
        setup.media = size->name;
    }
    return started(std::make_unique<PdfJob>(queue, std::move(setup), patience_));
}

void QtPrinter::askQueues(QObject& receiver, std::function<void(std::optional<std::vector<PrintQueue>>)> answer)
{
    ask<std::vector<PrintQueue>>(
        receiver, patience_,
        [](ErrandState& errand) {
            cups::Session spooler(errand);
            std::vector<PrintQueue> all;
            for (const cups::Queue& q : spooler.queues())
                all.push_back({q.name, q.description, q.isDefault});
            return all;
        },
        std::move(answer));
}

void QtPrinter::askPapers(const QString& queue, QObject& receiver, std::function<void(std::optional<PaperOffer>)> answer)
{
    if (queue.isEmpty()) {
        answer(PaperOffer{.sizes = pdfPaperSizes(), .usual = 0});
        return;
    }
    struct Offered {
        std::vector<PaperSize> sizes;
        std::optional<PaperSize> own;
    };
    // The sizes are named and put in order here: the names' patterns serve the GUI thread.
    ask<Offered>(
        receiver, patience_,
        [queue](ErrandState& errand) {
            cups::Session spooler(errand);
            std::vector<PaperSize> sizes = spooler.papers(queue);
            return Offered{.sizes = std::move(sizes), .own = spooler.defaultPaper(queue)};
        },
        [answer = std::move(answer)](std::optional<Offered> offered) {
            if (!offered) {
                answer(std::nullopt);
                return;
            }
            std::vector<PaperSize> sizes = listedPapers(std::move(offered->sizes));
            if (sizes.empty()) {
                answer(PaperOffer{.sizes = pdfPaperSizes(), .usual = 0});
                return;
            }
            int usual = 0;
            if (offered->own)
                for (std::size_t i = 0; i < sizes.size(); ++i)
                    if (paperLabel(sizes[i]) == paperLabel(*offered->own))
                        usual = int(i);
            answer(PaperOffer{.sizes = std::move(sizes), .usual = usual});
        });
}

} // namespace bingo
