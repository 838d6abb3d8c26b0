#include "platform/qt_printer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>

namespace bingo {

namespace {

const char kDocumentName[] = "marlop BINGO! カード";

// Puts each page's window image on the paged device, centred and scaled to fit its printable
// area with the aspect ratio kept.
class QtPrintJob : public PrintJob {
public:
    // A printer: its pages go to the spooler when the job finishes.
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)), device_(printer_.get()) {}

    // A PDF file of its own, at the screen's resolution, so that the window draws itself onto
    // the page as it draws on screen.
    QtPrintJob(std::unique_ptr<QPdfWriter> pdf, QString file)
        : pdf_(std::move(pdf)), device_(pdf_.get()), file_(std::move(file))
    {
    }

    ~QtPrintJob() override
    {
        if (painter_.isActive())
            painter_.end();
    }

    bool start()
    {
        if (painter_.begin(device_))
            return true;
        failure_ = file_.isEmpty()
            ? QStringLiteral("プリンター「%1」で印刷を始められませんでした。").arg(printer_->printerName())
            : QStringLiteral("PDF ファイル %1 に書き込めませんでした。").arg(file_);
        return false;
    }

    bool addPage(QWidget& inside) override
    {
        if (pages_ > 0 && !device_->newPage()) {
            failure_ = QStringLiteral("%1 枚目のページを用意できませんでした。").arg(pages_ + 1);
            return false;
        }
        const QRectF area(QPointF(0, 0), device_->pageLayout().paintRectPixels(device_->logicalDpiX()).size());
        const QSizeF image = inside.size();
        const qreal scale = std::min(area.width() / image.width(), area.height() / image.height());
        painter_.save();
        painter_.translate((area.width() - image.width() * scale) / 2, (area.height() - image.height() * scale) / 2);
        painter_.scale(scale, scale);
        constexpr auto kWhole = QWidget::DrawWindowBackground | QWidget::DrawChildren;
        if (pdf_) {
            // A PDF file takes the window's drawing as it is: text stays text.
            inside.render(&painter_, QPoint(), QRegion(), kWhole);
        } else {
            // A widget drawn straight onto a printer is turned into pixels first. Recorded as
            // drawing commands and played back, the page keeps its text as text.
            QPicture picture;
            {
                QPainter recorder(&picture);
                inside.render(&recorder, QPoint(), QRegion(), kWhole);
            }
            // Playing a picture scales it from the screen's resolution to the device's on top
            // of the painter's own transformation: take that out again, the scale above
            // covers it.
            painter_.scale(qreal(picture.logicalDpiX()) / printer_->logicalDpiX(),
                           qreal(picture.logicalDpiY()) / printer_->logicalDpiY());
            painter_.drawPicture(0, 0, picture);
        }
        painter_.restore();
        ++pages_;
        return true;
    }

    bool finish() override
    {
        const bool ended = painter_.end() && (!printer_ || printer_->printerState() != QPrinter::Error);
        if (file_.isEmpty()) {
            if (!ended)
                failure_ = QStringLiteral("印刷データをプリンター「%1」に送れませんでした。").arg(printer_->printerName());
            return ended;
        }
        if (pages_ == 0) {
            QFile::remove(file_);
            file_.clear();
            return ended;
        }
        if (!ended || QFileInfo(file_).size() == 0) {
            failure_ = QStringLiteral("PDF ファイル %1 を書き終えられませんでした。").arg(file_);
            QFile::remove(file_);
            return false;
        }
        return true;
    }

    QString failure() const override { return failure_; }
    QString outputFile() const override { return file_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice* device_;
    QString file_;
    QPainter painter_;
    QString failure_;
    int pages_ = 0;
};

// A new, empty file in folder, made here so that no later run takes the same name.
QString reservePdfFile(const QString& folder, QString& failure)
{
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        failure = QStringLiteral("PDF ファイルを置くフォルダー %1 を作れませんでした。").arg(folder);
        return {};
    }
    const QString stem = QStringLiteral("marlop-bingo-%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString lastError;
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1-%2.pdf").arg(stem).arg(n);
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        if (!file.exists()) {
            lastError = file.errorString();
            break;
        }
    }
    failure = QStringLiteral("フォルダー %1 に PDF ファイルを作れませんでした。%2").arg(folder, lastError);
    return {};
}

} // namespace

std::unique_ptr<PrintJob> QtPrinter::begin(QString& failure)
{
    const QString title = QString::fromUtf8(kDocumentName);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    std::unique_ptr<QtPrintJob> job;
    QString file;
    if (!info.isNull()) {
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!printer->isValid()) {
            failure = QStringLiteral("プリンター「%1」を使えません。").arg(info.printerName());
            return nullptr;
        }
        printer->setDocName(title);
        printer->setCreator(QStringLiteral("marlop BINGO!"));
        job = std::make_unique<QtPrintJob>(std::move(printer));
    } else {
        file = reservePdfFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), failure);
        if (file.isEmpty())
            return nullptr;
        auto pdf = std::make_unique<QPdfWriter>(file);
        pdf->setResolution(96);
        pdf->setPageSize(QPageSize(QPageSize::A4));
        pdf->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        pdf->setTitle(title);
        pdf->setCreator(QStringLiteral("marlop BINGO!"));
        job = std::make_unique<QtPrintJob>(std::move(pdf), file);
    }
    if (!job->start()) {
        failure = job->failure();
        if (!file.isEmpty())
            QFile::remove(file);
        return nullptr;
    }
    return job;
}

} // namespace bingo
