// Prints through the real printer where no printer is installed: into PDF files in the
// documents folder of a home made for the test.

#include "core/paper.h"
#include "drive.h"
#include "driven_patience.h"
#include "ink.h"
#include "ledger_file.h"
#include "platform/look.h"
#include "platform/pending_file.h"
#include "platform/qt_printer.h"
#include "storage/ledger.h"
#include "tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace bingo;
using bingo::test::App;
using bingo::test::PrintedPage;

namespace {

// What the program wrote, or nothing when it failed.
std::optional<QString> output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString run(const QString& program, const QStringList& args)
{
    return output(program, args).value_or(QString());
}

QStringList pdfFiles(const QString& folder)
{
    return QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

// What a run writing into folder has not finished or not cleaned up.
QStringList temporaryFiles(const QString& folder)
{
    return QDir(folder).entryList({".marlop-bingo-*.part"}, QDir::Files | QDir::Hidden, QDir::Name);
}

int pdfPages(const QString& file)
{
    return QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {file})).captured(1).toInt();
}

// Points the documents folder of the test's home elsewhere.
void setDocumentsSetting(const QString& home, const QByteArray& value)
{
    QFile dirs(home + "/.config/user-dirs.dirs");
    QVERIFY(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + value + "\"\n");
}

// Writes as the disk does, and fails where the test says.
class FaultyDisk : public DiskCalls {
public:
    qint64 failAtByte = -1; // the first byte that does not fit; -1: every byte fits
    int error = ENOSPC;
    int failSync = 0; // which flush to disk fails: 1 the file's, 2 the folder's; 0 none
    std::size_t mostPerWrite = 0; // how much one call takes at most; 0: all it is given
    int interruptions = 0; // calls interrupted before they write anything
    bool failing = false; // from now on every write fails
    bool losing = false; // each write says it wrote one byte more than it did
    bool garbling = false; // the write of the file's last bytes puts others in their place
    int renameError = 0; // the error of giving the file its name; 0: none

    ssize_t write(int fd, const char* data, std::size_t size) override
    {
        if (interruptions > 0) {
            --interruptions;
            errno = EINTR;
            return -1;
        }
        if (failing || (failAtByte >= 0 && written >= failAtByte)) {
            errno = error;
            return -1;
        }
        if (mostPerWrite > 0)
            size = std::min(size, mostPerWrite);
        if (failAtByte >= 0)
            size = std::min(size, std::size_t(failAtByte - written));
        QByteArray garbled;
        if (garbling && QByteArray::fromRawData(data, qsizetype(size)).endsWith("%%EOF\n")) {
            garbled = QByteArray(data, qsizetype(size));
            garbled.replace(garbled.size() - 6, 6, "%%EO\0\n");
            data = garbled.constData();
        }
        const ssize_t n = DiskCalls::write(fd, data, losing && size > 1 ? size - 1 : size);
        if (n > 0)
            written += n;
        return losing && n > 0 ? n + 1 : n;
    }

    int rename(const char* from, const char* to) override
    {
        if (renameError != 0) {
            errno = renameError;
            return -1;
        }
        return DiskCalls::rename(from, to);
    }

    int sync(int fd) override
    {
        if (++syncs == failSync) {
            errno = EIO;
            return -1;
        }
        return DiskCalls::sync(fd);
    }

    qint64 written = 0;
    int syncs = 0;
};

// The whole numbers among the words of a page's text.
QStringList numbersIn(const QString& text)
{
    QStringList numbers;
    static const QRegularExpression digits("^[0-9]+$");
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        if (digits.match(word).hasMatch())
            numbers << word;
    numbers.sort();
    return numbers;
}

QStringList numbersOn(const PrintedPage& page)
{
    QStringList numbers{page.serial};
    for (int k = 1; k <= 25; ++k)
        if (page.captions[std::size_t(k)] != QLatin1String("F"))
            numbers << page.captions[std::size_t(k)];
    numbers.sort();
    return numbers;
}

// One word of a page's text, and where it is on the page, in points from the top left.
struct Word {
    QRectF box;
    QString text;
};

struct PdfPage {
    QSizeF size; // points
    std::vector<Word> words;
};

std::vector<PdfPage> pagesOf(const QString& file)
{
    static const QRegularExpression page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">(.*?)</page>",
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<PdfPage> pages;
    for (const QRegularExpressionMatch& p : page.globalMatch(run("pdftotext", {"-bbox", file, "-"}))) {
        PdfPage one{QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble()), {}};
        for (const QRegularExpressionMatch& w : word.globalMatch(p.captured(3)))
            one.words.push_back({QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                        QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                                 w.captured(5)});
        pages.push_back(std::move(one));
    }
    return pages;
}

// Keeps the choice of paper in the settings of the test's program.
void choose(App& app, const PaperChoice& choice)
{
    writePaperChoice(*app.svc.openSettings(), choice);
}

PaperChoice pdfOn(const QString& paper, int perPage, bool inkSaving = false)
{
    return {.printer = {}, .paper = {paper, paperSizeOf(paper), {}}, .perPage = perPage, .inkSaving = inkSaving};
}

constexpr qreal kPointsPerMm = 72 / 25.4;

// The card's grid as pdftotext lays a page out: its lines of five numbers or "F", top down.
QStringList gridRows(const QString& text)
{
    static const QRegularExpression cell("^([0-9]+|F)$");
    QStringList rows;
    for (const QString& line : text.split('\n')) {
        const QStringList words = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        if (words.size() == 5
            && std::all_of(words.begin(), words.end(), [](const QString& w) { return cell.match(w).hasMatch(); }))
            rows << words.join(' ');
    }
    return rows;
}

QStringList sheetRows(const PrintedSheet& sheet)
{
    QStringList rows;
    for (int row = 0; row < 5; ++row) {
        QStringList words;
        for (int column = 0; column < 5; ++column) {
            const int k = 5 * column + row + 1;
            words << (sheet.isFree(k) ? QString("F") : QString::number(sheet.numbers[std::size_t(k)]));
        }
        rows << words.join(' ');
    }
    return rows;
}

// The serial printed before "枚目".
QString serialOn(const QString& text)
{
    return QRegularExpression("(\\d+)\\s+枚目").match(text).captured(1);
}

// A spooler that takes every connection and never says a word, at CUPS_SERVER while it lives.
class SilentSpooler {
public:
    explicit SilentSpooler(const QString& socket) : path_(QFile::encodeName(socket))
    {
        ::unlink(path_.constData());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.constData(), sizeof address.sun_path - 1);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        listening = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && ::listen(fd_, 16) == 0;
        if (!listening)
            return;
        accepting_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(accepting_.get(), &QSocketNotifier::activated, [this] {
            if (const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); peer >= 0)
                peers_.push_back(peer);
        });
        qputenv("CUPS_SERVER", path_);
    }
    ~SilentSpooler()
    {
        accepting_.reset();
        for (int peer : peers_)
            ::close(peer);
        if (fd_ >= 0)
            ::close(fd_);
        ::unlink(path_.constData());
        qputenv("CUPS_SERVER", QFile::encodeName(QDir::home().filePath("no-cups.sock")));
    }
    SilentSpooler(const SilentSpooler&) = delete;
    SilentSpooler& operator=(const SilentSpooler&) = delete;

    // The connections it took.
    int taken() const { return int(peers_.size()); }

    bool listening = false;

private:
    QByteArray path_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> accepting_;
    std::vector<int> peers_;
};

// What a card of a rendered page shows, turned upright, with the places of its controls in
// the design's twips.
class CardImage {
public:
    CardImage(const QImage& page, const QRectF& box, bool turned)
        : image_(turned ? page.copy(box.toRect()).transformed(QTransform().rotate(-90)) : page.copy(box.toRect()))
    {
    }
    const QImage& image() const { return image_; }
    QRect at(int left, int top, int width, int height) const
    {
        const double fx = image_.width() / 5070.0;
        const double fy = image_.height() / 7245.0;
        return QRectF(left * fx, top * fy, width * fx, height * fy).toRect();
    }
    // A box drawn with a line around it near frame, as it came out: the inside of its line
    // and the ink within it (dark pixels: the numbers, and the red of "F"); an empty inside
    // when no line was found.
    struct Boxed {
        QRect inside;
        QRect ink;
    };
    Boxed boxed(const QRect& frame) const
    {
        // The lines run along most of the box; its ink does not.
        const QRect near = frame.adjusted(-4, -4, 4, 4) & image_.rect();
        auto dark = [&](int x, int y) {
            const QColor c = image_.pixelColor(x, y);
            return std::min({c.red(), c.green(), c.blue()}) < 128;
        };
        std::vector<int> columns, rows;
        for (int x = near.left(); x <= near.right(); ++x) {
            int n = 0;
            for (int y = frame.top(); y <= frame.bottom(); ++y)
                n += dark(x, y);
            if (n > frame.height() * 8 / 10)
                columns.push_back(x);
        }
        for (int y = near.top(); y <= near.bottom(); ++y) {
            int n = 0;
            for (int x = frame.left(); x <= frame.right(); ++x)
                n += dark(x, y);
            if (n > frame.width() * 8 / 10)
                rows.push_back(y);
        }
        const int middleX = frame.center().x();
        const int middleY = frame.center().y();
        int left = -1, right = -1, top = -1, bottom = -1;
        for (int x : columns) {
            if (x < middleX)
                left = x;
            else if (right < 0)
                right = x;
        }
        for (int y : rows) {
            if (y < middleY)
                top = y;
            else if (bottom < 0)
                bottom = y;
        }
        if (left < 0 || right < 0 || top < 0 || bottom < 0)
            return {};
        Boxed b{QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1)), {}};
        for (int y = b.inside.top(); y <= b.inside.bottom(); ++y)
            for (int x = b.inside.left(); x <= b.inside.right(); ++x)
                if (dark(x, y) || image_.pixelColor(x, y).green() < 128)
                    b.ink |= QRect(x, y, 1, 1);
        return b;
    }
    // The colour of the strongest ink within area: that of a stroke's middle.
    QColor strongest(const QRect& area) const
    {
        QColor best(Qt::white);
        int most = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image_.pixelColor(x, y);
                if (const int away = 765 - c.red() - c.green() - c.blue(); away > most) {
                    most = away;
                    best = c;
                }
            }
        return best;
    }

private:
    QImage image_;
};

// How a colour stands out from white paper, as readers of a page need it (1 to 21).
double contrastOnWhite(const QColor& c)
{
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    return 1.05 / (luminance + 0.05);
}

// Counts the roulette's ticks, and those that came while the program showed that it waited.
struct RouletteWatch : GameListener {
    void rouletteTick(int) override
    {
        ++ticks;
        if (test::progressWindow())
            ++whileWaiting;
    }
    int ticks = 0;
    int whileWaiting = 0;
};

} // namespace

class TestPrintPdf : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftotext, pdftoppm) is not installed");
        QVERIFY(home_.isValid());
        // A home of the test's own with a Japanese documents folder, and no printer: the CUPS
        // server named here does not exist.
        const QString config = home_.filePath(".config");
        QVERIFY(QDir().mkpath(config));
        QFile dirs(config + "/user-dirs.dirs");
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n");
        dirs.close();
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        qputenv("CUPS_SERVER", QFile::encodeName(home_.filePath("no-cups.sock")));
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        documents_ = home_.filePath("ドキュメント");
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents_);
    }

    void sheetsBecomePagesOfOnePdf()
    {
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        app.print("3", "Option4");

        const QStringList files = pdfFiles(documents_);
        QCOMPARE(files.size(), 1);
        const QString file = QDir(documents_).filePath(files.front());
        QCOMPARE(int(app.svc.notices.size()), 1);
        QCOMPARE(app.svc.notices.front().first, Notice::Information);
        QVERIFY(app.svc.notices.front().second.endsWith("\n" + file));

        const QString info = run("pdfinfo", {file});
        QVERIFY(info.contains(QRegularExpression("Pages:\\s+3\\n")));
        QVERIFY(info.contains("(A4)"));
        // The text is text: each page holds its serial and the numbers of its card.
        const auto pages = app.svc.recorder.printedPages();
        for (int k = 1; k <= 3; ++k) {
            const QString text = run("pdftotext", {"-f", QString::number(k), "-l", QString::number(k), file, "-"});
            QCOMPARE(numbersIn(text), numbersOn(pages[std::size_t(k - 1)]));
            QCOMPARE(text.count(QRegularExpression("\\bF\\b")), 3);
            QVERIFY(text.contains("枚目"));
        }
        const qint64 bytes = QFileInfo(file).size();
        QVERIFY2(bytes < 64 * 1024, qPrintable(QString::number(bytes)));
    }

    // What each page of the file shows is what the ledger holds of that sheet, cell by cell:
    // the claim check shows the very card a player holds.
    void theLedgerHoldsWhatIsOnEachPage()
    {
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        app.print("4", "Option4");
        const QString file = app.svc.notices.back().second.section('\n', -1);
        QCOMPARE(pdfPages(file), 4);
        Ledger& ledger = app.prog.storage.ledger();
        const auto events = ledger.events();
        QCOMPARE(events.value.size(), std::size_t(1));
        const std::vector<PrintedSheet> sheets = ledger.eventSheets(events.value.front().id).value;
        QCOMPARE(sheets.size(), std::size_t(4));
        for (int page = 1; page <= 4; ++page) {
            const PrintedSheet& sheet = sheets[std::size_t(page - 1)];
            QCOMPARE(sheet.serial, page);
            QCOMPARE(std::popcount(sheet.free), 3);
            const QString text =
                run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
            QCOMPARE(gridRows(text), sheetRows(sheet));
            QCOMPARE(serialOn(text), QString::number(page));
        }
        QCOMPARE(test::printRunsIn(app.svc.dataFolder()), QStringList{"-|" + file + "|3|4"});
    }

    // The sheet fills the printable area as far as its shape allows, centred, and whole: the
    // frame around the grid is on the page.
    void pageIsTheWholeSheetScaledToFit()
    {
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        app.print("1");
        const QString file = app.svc.notices.back().second.section('\n', -1);
        const QString stem = home_.filePath("page");
        QVERIFY(output("pdftoppm", {"-r", "30", "-png", "-singlefile", file, stem}));
        const QImage page(stem + ".png");
        QVERIFY(!page.isNull());

        QRect sheet;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixelColor(x, y) == QColor(128, 255, 255))
                    sheet |= QRect(x, y, 1, 1);
        QVERIFY(!sheet.isEmpty());
        const double aspect = double(sheet.width()) / sheet.height();
        QVERIFY2(std::abs(aspect - 5070.0 / 7245.0) < 0.015, qPrintable(QString::number(aspect)));
        QVERIFY(sheet.height() > page.height() * 0.9);
        QVERIFY(std::abs(sheet.left() - (page.width() - 1 - sheet.right())) <= 2);
        // Shape1's bottom edge, 90 twips above the sheet's bottom.
        const int frameBottom = sheet.top() + int(sheet.height() * 7155.0 / 7245.0);
        bool dark = false;
        for (int y = frameBottom - 2; y <= frameBottom + 2; ++y)
            dark = dark || page.pixelColor(page.width() / 2, y).lightness() < 100;
        QVERIFY(dark);
    }

    // Each card of a page is a whole print sheet in its own share of the printable area: a
    // page of one, the two halves of a page of two (the cards turned), the quarters of a page
    // of four, and on a page wider than high the cards turned only where that makes them
    // larger. Every card's numbers and serial are in its share, in the order of the serials
    // (turned cards read with the page turned back: the right-hand column first, from the
    // top), and nothing is outside the area that the margins leave.
    void cardsSitInTheirPlaces_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("turned");
        for (const char* paper : {"iso_a4_210x297mm", "jis_b5_182x257mm"}) {
            const QString label = paperLabel({paper, paperSizeOf(paper), {}});
            QTest::addRow("%s, 1 a page", qPrintable(label)) << paper << 1 << 2 << 2 << 1 << false;
            QTest::addRow("%s, 2 a page", qPrintable(label)) << paper << 2 << 3 << 2 << 1 << true;
            QTest::addRow("%s, 4 a page", qPrintable(label)) << paper << 4 << 7 << 2 << 2 << false;
        }
        const char* wide = "custom_297x210mm_297x210mm";
        QTest::newRow("297 × 210 mm, 2 a page") << wide << 2 << 3 << 2 << 2 << false;
        QTest::newRow("297 × 210 mm, 4 a page") << wide << 4 << 7 << 2 << 2 << true;
    }
    void cardsSitInTheirPlaces()
    {
        QFETCH(QString, paper);
        QFETCH(int, perPage);
        QFETCH(int, count);
        QFETCH(int, pages);
        QFETCH(int, columns);
        QFETCH(bool, turned);
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        choose(app, pdfOn(paper, perPage));
        app.print(QString::number(count), "Option1");
        const QString file = app.svc.notices.back().second.section('\n', -1);
        QCOMPARE(pdfPages(file), pages);
        const std::vector<PrintedPage> cards = app.svc.recorder.printedPages();
        QCOMPARE(int(cards.size()), count);

        const std::vector<PdfPage> pdf = pagesOf(file);
        QCOMPARE(int(pdf.size()), pages);
        const QSizeF paperPt = paperSizeOf(paper) * kPointsPerMm;
        std::optional<QSizeF> marlop; // the size of every card's "Marlop"
        for (int p = 0; p < pages; ++p) {
            const PdfPage& page = pdf[std::size_t(p)];
            QVERIFY(std::abs(page.size.width() - paperPt.width()) < 1 && std::abs(page.size.height() - paperPt.height()) < 1);
            const qreal margin = 10 * kPointsPerMm;
            const QRectF area = QRectF(QPointF(0, 0), page.size).adjusted(margin, margin, -margin, -margin);
            std::vector<QRectF> shares;
            const int rows = perPage / columns;
            auto share = [&](int c, int r) {
                return QRectF(area.left() + c * area.width() / columns, area.top() + r * area.height() / rows,
                              area.width() / columns, area.height() / rows);
            };
            if (turned) {
                for (int c = columns - 1; c >= 0; --c)
                    for (int r = 0; r < rows; ++r)
                        shares.push_back(share(c, r));
            } else {
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < columns; ++c)
                        shares.push_back(share(c, r));
            }
            std::vector<QStringList> numbers(shares.size());
            for (const Word& w : page.words) {
                // A word's box is its face's whole height. "BINGO!" is lifted to the top of its
                // box, clipped there, and its face's room above the letters reaches past the
                // card: its ink is what the rendered page shows (printedInkKeepsApart).
                auto within = [&w](const QRectF& r) { return w.text == "BINGO!" ? r.contains(w.box.center()) : r.contains(w.box); };
                QVERIFY2(within(area), qPrintable(w.text));
                const auto in = std::find_if(shares.begin(), shares.end(), within);
                QVERIFY2(in != shares.end(), qPrintable(QString("%1 crosses into another card").arg(w.text)));
                if (QRegularExpression("^[0-9]+$").match(w.text).hasMatch())
                    numbers[std::size_t(in - shares.begin())] << w.text;
                if (w.text == "Marlop") {
                    if (!marlop)
                        marlop = w.box.size();
                    QVERIFY(std::abs(w.box.width() - marlop->width()) < 0.1 && std::abs(w.box.height() - marlop->height()) < 0.1);
                    // The sheet's top left corner: at the top left of an upright card, at the
                    // top right of a card turned a quarter clockwise, which reads in order
                    // once the page is turned back.
                    const QPointF centre = w.box.center() - in->center();
                    QVERIFY2(centre.y() < 0 && (turned ? centre.x() > 0 : centre.x() < 0), qPrintable(w.text));
                }
            }
            for (int i = 0; i < perPage; ++i) {
                const int card = p * perPage + i;
                numbers[std::size_t(i)].sort();
                QCOMPARE(numbers[std::size_t(i)], card < count ? numbersOn(cards[std::size_t(card)]) : QStringList());
            }
        }
        QVERIFY(marlop);
        QCOMPARE(marlop->height() > marlop->width(), turned);
    }

    // The ink of a rendered page (150 dpi, as a sheet is looked at): in every card "BINGO!"
    // stands clear above "Ver 1.3", every number keeps a margin inside its cell and the
    // serial inside its box, up to the last serial there is (32767) and in a wide bold print
    // face, one, two and four a page. With ink saving the letters read on white paper;
    // without it they are the design's colours.
    void printedInkKeepsApart_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("serialBefore");
        QTest::addColumn<QString>("face"); // empty: the design's
        QTest::addColumn<bool>("inkSaving");
        QTest::newRow("1 a page, serial 100") << 1 << 99 << QString() << false;
        QTest::newRow("2 a page, serials 28888 on") << 2 << 28887 << QString() << false;
        QTest::newRow("4 a page, serials to 32767") << 4 << 32763 << QString() << false;
        QTest::newRow("4 a page, a wide bold face") << 4 << 32763 << "Noto Sans CJK JP" << false;
        QTest::newRow("1 a page, a wide bold face") << 1 << 100 << "Noto Sans CJK JP" << false;
        QTest::newRow("4 a page, ink saving") << 4 << 0 << QString() << true;
    }
    void printedInkKeepsApart()
    {
        QFETCH(int, perPage);
        QFETCH(int, serialBefore);
        QFETCH(QString, face);
        QFETCH(bool, inkSaving);
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        const QString a4 = "iso_a4_210x297mm";
        choose(app, pdfOn(a4, perPage, inkSaving));
        if (!face.isEmpty()) {
            QFont chosen(face, 12);
            chosen.setBold(true);
            app.svc.fontAnswers.push_back(chosen);
            test::trigger(app.prog.Frmbingo, "mnupricol");
        }
        // The serials go on from the event's last sheet.
        if (serialBefore > 0) {
            PrintRunRecord earlier;
            earlier.started = earlier.finished = app.svc.now();
            earlier.printer = "fixture";
            earlier.sheets.push_back({.serial = serialBefore});
            QVERIFY(app.prog.storage.ledger().record(earlier).ok());
        }
        app.print(QString::number(perPage), "Option4");
        QCOMPARE(app.prog.frminsatu.insatumaime, serialBefore + perPage);
        const QString file = app.svc.notices.back().second.section('\n', -1);
        const QString stem = home_.filePath("sheet");
        QVERIFY(output("pdftoppm", {"-r", "150", "-png", "-f", "1", "-l", "1", "-singlefile", file, stem}));
        const QImage page = QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());

        // Where the printer put each card, in pixels of the rendered page.
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                 QPageLayout::Millimeter);
        const QRect area = layout.paintRectPixels(96);
        const double toPage = 150.0 / 96;
        const QPointF origin = layout.paintRect(QPageLayout::Inch).topLeft() * 150;
        const std::vector<CardPlace> places =
            cardPlaces(QRectF(QPointF(0, 0), area.size()), QSizeF(338, 483), perPage, 6 / 25.4 * 96);
        const QColor sheet(128, 255, 255);
        const QColor paper = inkSaving ? QColor(Qt::white) : sheet;
        for (int i = 0; i < perPage; ++i) {
            const CardPlace& place = places[std::size_t(i)];
            const QRectF box(origin + place.box.topLeft() * toPage, place.box.size() * toPage);
            const CardImage card(page, box, place.turned);
            const QString where = QString("card %1").arg(i + 1);

            const QRect title = card.at(1575, 105, 3165, 1065) | card.at(3675, 945, 1275, 330);
            const QImage heading = card.image().copy(title);
            const QRect bingo = test::inkBox(heading, QColor(128, 0, 128), paper);
            const QRect version = test::inkBox(heading, QColor(192, 64, 0), paper);
            QVERIFY2(!bingo.isEmpty() && !version.isEmpty(), qPrintable(where));
            QVERIFY2(bingo.right() > version.left() && bingo.bottom() < version.top(),
                     qPrintable(QString("%1: BINGO! %2–%3, Ver 1.3 from %4").arg(where).arg(bingo.left()).arg(bingo.bottom()).arg(version.top())));

            // A margin of 6 % of the box's width on every side, between the ink and the
            // line around it: about 0.9 mm in a cell at four a page.
            auto keepsMargin = [&](const QRect& frame, const QString& what) {
                const CardImage::Boxed b = card.boxed(frame);
                QVERIFY2(!b.inside.isEmpty() && !b.ink.isEmpty(), qPrintable(where + ", " + what));
                const QRect& in = b.inside;
                const QRect& ink = b.ink;
                const int least = int(std::ceil(in.width() * 0.06));
                QVERIFY2(ink.left() - in.left() >= least && in.right() - ink.right() >= least
                             && ink.top() - in.top() >= least && in.bottom() - ink.bottom() >= least,
                         qPrintable(QString("%1, %2: ink %3–%4 × %5–%6 in %7–%8 × %9–%10, %11 px free at least")
                                        .arg(where, what)
                                        .arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom())
                                        .arg(in.left()).arg(in.right()).arg(in.top()).arg(in.bottom())
                                        .arg(least)));
            };
            keepsMargin(card.at(105, 945, 645, 540), "serial");
            for (int k = 1; k <= 25; ++k)
                keepsMargin(card.at(210 + 945 * cellColumn(k), 2415 + 945 * cellRow(k), 855, 855), QString("cell %1").arg(k));

            for (int c = 0; c < 5; ++c) {
                const QColor letter = card.strongest(card.at(315 + 945 * c, 1785, 645, 540));
                if (inkSaving) {
                    QVERIFY2(contrastOnWhite(letter) >= 3,
                             qPrintable(QString("%1, letter %2: %3").arg(where).arg(c).arg(letter.name())));
                } else {
                    const QColor design = toQColor(rowColours[c]);
                    QVERIFY2(std::abs(letter.red() - design.red()) + std::abs(letter.green() - design.green())
                                     + std::abs(letter.blue() - design.blue()) < 24,
                             qPrintable(QString("%1, letter %2: %3").arg(where).arg(c).arg(letter.name())));
                }
            }
        }
    }

    // Ink saving leaves off every background: the sheet's light cyan and the white of its
    // cells and serial box. The page is rendered on a transparent ground, where a white fill
    // would show as much as a coloured one; what is left is the text and the lines, in their
    // colours.
    void inkSavingPaintsNoBackground_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<bool>("inkSaving");
        QTest::newRow("1 a page") << 1 << false;
        QTest::newRow("1 a page, ink saving") << 1 << true;
        QTest::newRow("4 a page") << 4 << false;
        QTest::newRow("4 a page, ink saving") << 4 << true;
    }
    void inkSavingPaintsNoBackground()
    {
        QFETCH(int, perPage);
        QFETCH(bool, inkSaving);
        if (QStandardPaths::findExecutable("pdftocairo").isEmpty())
            QSKIP("pdftocairo (poppler-utils) is not installed");
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        choose(app, pdfOn("iso_a4_210x297mm", perPage, inkSaving));
        app.print(QString::number(perPage), "Option4");
        const QString file = app.svc.notices.back().second.section('\n', -1);
        const QString stem = home_.filePath("ink");
        QVERIFY(output("pdftocairo", {"-png", "-transp", "-r", "40", "-singlefile", file, stem}));
        const QImage page = QImage(stem + ".png").convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!page.isNull());

        int painted = 0, cyan = 0, white = 0, blue = 0, red = 0, purple = 0, dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.alpha() < 128)
                    continue;
                ++painted;
                const int r = c.red(), g = c.green(), b = c.blue();
                cyan += r > 100 && r < 160 && g > 230 && b > 230;
                white += r > 240 && g > 240 && b > 240;
                blue += r < 80 && g < 80 && b > 200;
                red += r > 200 && g < 90 && b < 90;
                purple += r > 100 && r < 160 && g < 40 && b > 100 && b < 160;
                dark += r < 60 && g < 60 && b < 60;
            }
        const double share = double(painted) / (page.width() * page.height());
        if (!inkSaving) {
            // The sheet's colour and the cells' white cover most of the page.
            QVERIFY2(share > 0.6, qPrintable(QString::number(share)));
            QVERIFY(cyan > painted / 4 && white > painted / 4);
            return;
        }
        QCOMPARE(cyan, 0);
        QCOMPARE(white, 0);
        QVERIFY2(share < 0.2, qPrintable(QString::number(share)));
        // The letters, the red "F" cells, "BINGO!" and the black numbers and lines.
        QVERIFY(blue > 0 && red > 0 && purple > 0 && dark > 0);
    }

    void runsNeverOverwriteEachOther()
    {
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        auto toldFile = [&] { return app.svc.notices.back().second.section('\n', -1); };
        auto pages = [](const QString& file) {
            return QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {file})).captured(1).toInt();
        };
        app.print("1");
        QFile first(toldFile());
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = first.readAll();
        first.close();

        app.print("2");
        const QString second = toldFile();
        QVERIFY(second != first.fileName());
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), firstBytes);
        QCOMPARE(pages(first.fileName()), 1);
        QCOMPARE(pages(second), 2);

        // A count of 0 writes nothing.
        const QStringList all = pdfFiles(documents_);
        app.print("0");
        QCOMPARE(pdfFiles(documents_), all);
    }

    // A spooler that takes the connection and never answers is a printer that does not
    // answer, not the absence of a printer: after the wait the operator hears so, nothing is
    // printed, no PDF file stands in and no serial is used. Meanwhile the event loop runs: the
    // roulette goes on, and the wait shows itself.
    void silentSpoolerPrintsNothing_data()
    {
        QTest::addColumn<QString>("printer"); // empty: nothing chosen, the default printer
        QTest::addColumn<QString>("said");
        QTest::newRow("default printer") << "" << "印刷システム（CUPS）が応答しません。";
        QTest::newRow("printer chosen") << "jimu" << "プリンター「jimu」が応答しません。";
    }
    void silentSpoolerPrintsNothing()
    {
        QFETCH(QString, printer);
        QFETCH(QString, said);
        SilentSpooler silent(home_.filePath("silent.sock"));
        QVERIFY(silent.listening);
        App app;
        test::DrivenPatience waiting(app.svc.clock);
        QtPrinter spooler(systemDiskCalls(), waiting.patience());
        app.svc.recorder.passTo = &spooler;
        if (!printer.isEmpty())
            choose(app, {.printer = printer, .paper = pdfOn("iso_a4_210x297mm", 1).paper, .perPage = 1, .inkSaving = false});
        RouletteWatch roulette;
        app.prog.game.follow(roulette);
        const QStringList before = pdfFiles(documents_);

        test::click(app.prog.Frmbingo, "Command1");
        app.print("3");
        QCOMPARE(waiting.waits(), 1);
        QVERIFY(silent.taken() > 0);
        QCOMPARE(int(app.svc.notices.size()), 1);
        const auto& [kind, text] = app.svc.notices.back();
        QCOMPARE(kind, Notice::Problem);
        QVERIFY2(text.contains(said) && !text.contains("PDF"), qPrintable(text));
        QCOMPARE(app.prog.frminsatu.insatumaime, 0);
        QVERIFY(app.svc.recorder.jobs.empty());
        QCOMPARE(pdfFiles(documents_), before);
        QCOMPARE(temporaryFiles(documents_), QStringList());
        QVERIFY(!app.prog.frminsatu.loaded());
        QVERIFY(!test::progressWindow());
        QVERIFY2(roulette.whileWaiting > 2, qPrintable(QString::number(roulette.whileWaiting)));
        // The roulette ends as it would have: the wait took nothing from it.
        app.svc.clock.advance(1000);
        QCOMPARE(int(app.prog.m.kaisuu), 1);
    }

    // The paper dialog opens at once on a spooler that never answers, with the PDF file to
    // choose; after the wait it says that the spooler does not answer, and the choice of a
    // PDF file is kept as ever.
    void silentSpoolerLeavesThePaperDialogFree()
    {
        SilentSpooler silent(home_.filePath("silent.sock"));
        QVERIFY(silent.listening);
        App app;
        test::DrivenPatience waiting(app.svc.clock);
        QtPrinter spooler(systemDiskCalls(), waiting.patience());
        app.svc.recorder.passTo = &spooler;
        RouletteWatch roulette;
        app.prog.game.follow(roulette);
        test::click(app.prog.Frmbingo, "Command1");
        bool answered = false;
        app.svc.modalAnswers.push_back([&](Form& f) {
            FrmyousiControls& c = app.prog.frmyousi.ctl();
            QCOMPARE(c.Combo1->count(), 2);
            QCOMPARE(c.Combo1->itemText(0), QString("PDF に保存"));
            QCOMPARE(c.Combo1->itemText(1), QString("（プリンターを問い合わせています…）"));
            QCOMPARE(c.Combo2->currentText(), QString("A4"));
            QVERIFY(!c.lbljoutai->visibleFlag());
            QTRY_VERIFY(c.lbljoutai->visibleFlag());
            QVERIFY2(c.lbljoutai->caption().contains("印刷システム（CUPS）が応答しません"), qPrintable(c.lbljoutai->caption()));
            QCOMPARE(c.Combo1->count(), 1);
            QVERIFY(roulette.ticks > 2);
            test::click(f, "Option3");
            test::press(f, Qt::Key_Return);
            answered = true;
        });
        test::trigger(app.prog.Frmbingo, "mnuyousi");
        QVERIFY(answered);
        QVERIFY(!app.prog.frmyousi.loaded());
        QCOMPARE(app.svc.stuckModals, QStringList());
        const std::optional<PaperChoice> kept = readPaperChoice(*app.svc.openSettings());
        QVERIFY(kept && kept->printer.isEmpty() && kept->perPage == 4);
    }

    // Where the documents folder cannot be made, nothing is printed and the operator is told.
    void unwritableFolderIsReported()
    {
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        QFile blocker(home_.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QFile dirs(home_.filePath(".config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/blocked/sub\"\n");
        dirs.close();
        app.print("2");
        QCOMPARE(app.prog.frminsatu.insatumaime, 0);
        QCOMPARE(app.svc.notices.back().first, Notice::Problem);
        QVERIFY(app.svc.notices.back().second.contains("blocked/sub"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n");
    }

    // A write that fails, wherever in the run, loses the whole file: none is left, under its
    // name or a temporary one, no sheet keeps its serial, and the operator hears that nothing
    // was saved and why. Writes that the system takes in parts or interrupts are no fault.
    void writeFaults_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("failAtByte");
        QTest::addColumn<int>("failFromPage");
        QTest::addColumn<int>("failSync");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("losing");
        QTest::addColumn<bool>("garbling");
        QTest::addColumn<int>("renameError");
        QTest::addColumn<QString>("reason"); // empty: the file is saved
        const QString full = "保存先のディスクに空きがありません";
        const QString io = "ディスクの読み書きに失敗しました";
        QTest::newRow("no room for the first byte") << 5 << qint64(0) << 0 << 0 << ENOSPC << false << false << 0 << full;
        QTest::newRow("disk full in the middle") << 100 << qint64(70000) << 0 << 0 << ENOSPC << false << false << 0 << full;
        QTest::newRow("disk full at the end") << 30 << qint64(60000) << 0 << 0 << ENOSPC << false << false << 0 << full;
        QTest::newRow("quota from page 40") << 100 << qint64(-1) << 40 << 0 << EDQUOT << false << false << 0
                                            << "ディスクの使用量が上限に達しています";
        QTest::newRow("flush to disk fails") << 3 << qint64(-1) << 0 << 1 << 0 << false << false << 0 << io;
        QTest::newRow("folder's flush fails") << 3 << qint64(-1) << 0 << 2 << 0 << false << false << 0 << io;
        // What the file holds is checked, not only what each write said: its size, and its
        // end where the size is right.
        QTest::newRow("bytes lost without a word") << 3 << qint64(-1) << 0 << 0 << 0 << true << false << 0 << io;
        QTest::newRow("file's end lost, its size right") << 3 << qint64(-1) << 0 << 0 << 0 << false << true << 0 << io;
        // The sheets were recorded before the name was given; without the name they are not.
        QTest::newRow("file cannot be named") << 3 << qint64(-1) << 0 << 0 << 0 << false << false << EACCES
                                              << "保存先に書き込む権限がありません";
        QTest::newRow("every write fits") << 40 << qint64(-1) << 0 << 0 << 0 << false << false << 0 << QString();
    }
    void writeFaults()
    {
        QFETCH(int, count);
        QFETCH(qint64, failAtByte);
        QFETCH(int, failFromPage);
        QFETCH(int, failSync);
        QFETCH(int, error);
        QFETCH(bool, losing);
        QFETCH(bool, garbling);
        QFETCH(int, renameError);
        QFETCH(QString, reason);
        App app;
        FaultyDisk disk;
        disk.losing = losing;
        disk.garbling = garbling;
        disk.renameError = renameError;
        disk.failAtByte = failAtByte;
        disk.failSync = failSync;
        disk.error = error;
        app.svc.recorder.afterPage = [&](int page) {
            if (page + 1 == failFromPage)
                disk.failing = true;
        };
        QtPrinter printer(disk);
        app.svc.recorder.passTo = &printer;
        const QStringList before = pdfFiles(documents_);
        app.print(QString::number(count));

        QCOMPARE(temporaryFiles(documents_), QStringList());
        QCOMPARE(int(app.svc.notices.size()), 1);
        const auto& [kind, said] = app.svc.notices.back();
        if (reason.isEmpty()) {
            QCOMPARE(kind, Notice::Information);
            QCOMPARE(pdfFiles(documents_).size(), before.size() + 1);
            QCOMPARE(pdfPages(said.section('\n', -1)), count);
            QCOMPARE(app.prog.frminsatu.insatumaime, count);
            return;
        }
        QCOMPARE(pdfFiles(documents_), before);
        QCOMPARE(kind, Notice::Problem);
        QVERIFY2(said.contains("何も印刷されていません") && said.contains("PDF ファイルは保存されていません")
                     && said.contains(reason),
                 qPrintable(said));
        QCOMPARE(app.prog.frminsatu.insatumaime, 0);
        QCOMPARE(test::label(app.prog.frmprint, "Label4").caption(), QString("10"));
        QCOMPARE(test::printRunsIn(app.svc.dataFolder()), QStringList());
        // Once the disk is full the run stops drawing pages that cannot be kept.
        if (count == 100)
            QVERIFY2(app.svc.recorder.jobs.back().pages.size() < 80,
                     qPrintable(QString::number(app.svc.recorder.jobs.back().pages.size())));
    }

    // A disk that takes only part of each write, or interrupts one, still gets every byte.
    void partialWritesAreCompleted()
    {
        App app;
        FaultyDisk disk;
        disk.mostPerWrite = 1000;
        disk.interruptions = 3;
        QtPrinter printer(disk);
        app.svc.recorder.passTo = &printer;
        app.print("60");
        QCOMPARE(int(app.svc.notices.size()), 1);
        QCOMPARE(app.svc.notices.back().first, Notice::Information);
        QCOMPARE(pdfPages(app.svc.notices.back().second.section('\n', -1)), 60);
        QCOMPARE(disk.interruptions, 0);
    }

    // A run stopped at sheet k, by the operator or by a page that cannot be added, keeps a
    // whole file of the sheets before it, and says so.
    // With several cards a page, the page that the run stopped in goes out as far as it is
    // filled.
    void stoppedRunKeepsTheSheetsBefore_data()
    {
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<int>("failAtPage");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("perPage"); // 0: nothing chosen
        QTest::addColumn<int>("pages");
        QTest::newRow("中止 after sheet 7") << 7 << 0 << 7 << 0 << 7;
        QTest::newRow("sheet 4 cannot be added") << 0 << 4 << 3 << 0 << 3;
        QTest::newRow("中止 after card 6, 4 a page") << 6 << 0 << 6 << 4 << 2;
        QTest::newRow("card 4 cannot be added, 4 a page") << 0 << 4 << 3 << 4 << 1;
        QTest::newRow("card 6 cannot be added, 2 a page") << 0 << 6 << 5 << 2 << 3;
    }
    void stoppedRunKeepsTheSheetsBefore()
    {
        QFETCH(int, stopAfter);
        QFETCH(int, failAtPage);
        QFETCH(int, kept);
        QFETCH(int, perPage);
        QFETCH(int, pages);
        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        if (perPage > 0)
            choose(app, pdfOn("iso_a4_210x297mm", perPage));
        app.svc.recorder.msPerPage = 100;
        app.svc.recorder.failAtPage = failAtPage;
        app.svc.recorder.afterPage = [&](int page) {
            if (QProgressDialog* d = test::progressWindow(); d && page == stopAfter)
                QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
        };
        app.print("10");
        QCOMPARE(int(app.svc.notices.size()), 1);
        const QString said = app.svc.notices.back().second;
        QVERIFY2(said.contains(QString("印刷したのは %1 枚です。").arg(kept)), qPrintable(said));
        const QString file = said.section('\n', -1);
        QVERIFY(file.startsWith(documents_ + "/"));
        QCOMPARE(pdfPages(file), pages);
        QCOMPARE(int(run("pdftotext", {file, "-"}).count("枚目")), kept);
        QCOMPARE(app.prog.frminsatu.insatumaime, kept);
        QCOMPARE(temporaryFiles(documents_), QStringList());
    }

    // On a real small disk (a 64 KB tmpfs; it needs root), whatever the count: either a
    // whole file with as many pages as serials were used, or no file and no serial used.
    void smallDisk_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("10") << 10;
        QTest::newRow("30") << 30;
        QTest::newRow("35") << 35;
        QTest::newRow("100") << 100;
    }
    void smallDisk()
    {
        QFETCH(int, count);
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir disk;
        QVERIFY(disk.isValid());
        const test::TmpfsMount mount(disk.path(), "size=64k");
        if (!mount.mounted())
            QSKIP(qPrintable(QString("cannot mount a tmpfs: %1").arg(mount.failure())));
        const auto documentsBack = qScopeGuard([&] { setDocumentsSetting(home_.path(), "$HOME/ドキュメント"); });
        setDocumentsSetting(home_.path(), QFile::encodeName(disk.path()));

        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        app.print(QString::number(count));
        QCOMPARE(temporaryFiles(disk.path()), QStringList());
        const QStringList files = pdfFiles(disk.path());
        QCOMPARE(int(app.svc.notices.size()), 1);
        const auto& [kind, said] = app.svc.notices.back();
        if (files.isEmpty()) {
            QCOMPARE(kind, Notice::Problem);
            QVERIFY2(said.contains("PDF ファイルは保存されていません"), qPrintable(said));
            QCOMPARE(app.prog.frminsatu.insatumaime, 0);
            return;
        }
        QCOMPARE(files.size(), 1);
        QCOMPARE(said.section('\n', -1), disk.path() + "/" + files.front());
        QCOMPARE(pdfPages(disk.path() + "/" + files.front()), int(app.prog.frminsatu.insatumaime));
        QVERIFY(app.prog.frminsatu.insatumaime > 0);
    }

    // What runs killed while writing left behind is removed; a file that another running
    // program is still writing, and every file not of a run, stays.
    void abandonedFilesAreRemoved()
    {
        const QString folder = home_.filePath("leftovers");
        QVERIFY(QDir().mkpath(folder));
        for (const char* name : {".marlop-bingo-0123456789ab.part", "marlop-bingo-20260101-000000.pdf",
                                 ".marlop-bingo-notes.txt", "report.part"}) {
            QFile f(folder + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        QProcess writer;
        writer.start(BINGO_TEST_PRINT_PROBE, {"hold", folder});
        QVERIFY(writer.waitForReadyRead(30000));
        QCOMPARE(writer.readAllStandardOutput(), QByteArray("ready\n"));
        QCOMPARE(temporaryFiles(folder).size(), 2);

        QCOMPARE(removeAbandonedFiles(folder), 1);
        const QStringList writing = temporaryFiles(folder);
        QCOMPARE(writing.size(), 1);
        QVERIFY(writing.front() != ".marlop-bingo-0123456789ab.part");

        writer.kill();
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(removeAbandonedFiles(folder), 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 QStringList({".marlop-bingo-notes.txt", "marlop-bingo-20260101-000000.pdf", "report.part"}));
    }

    // The real program killed while it names the PDF file of a run and started again: the
    // file never got its name, and the run has no sheets in the ledger either; or the file
    // has its name, and the ledger has every sheet of it, as the claim check needs.
    void killedWhileNamingTheFile_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("named");
        QTest::newRow("just before the name") << "naming" << false;
        QTest::newRow("right after the name") << "named" << true;
    }
    void killedWhileNamingTheFile()
    {
        QFETCH(QString, at);
        QFETCH(bool, named);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("CUPS_SERVER", home.filePath("no-cups.sock"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        const QString documents = home.filePath("Documents");
        const QString data = home.filePath("data/marlop-bingo");

        QProcess killed;
        killed.setProcessEnvironment(env);
        killed.start(BINGO_TEST_PRINT_PROBE, {"print-and-hold", at});
        QVERIFY(QTest::qWaitFor([&] { return killed.canReadLine() || killed.state() == QProcess::NotRunning; }, 60000));
        QCOMPARE(killed.readLine(), QByteArray("holding\n"));
        killed.kill();
        QVERIFY(killed.waitForFinished(30000));
        QCOMPARE(pdfFiles(documents).size(), named ? 1 : 0);
        QCOMPARE(temporaryFiles(documents).size(), named ? 0 : 1);
        // The sheets were recorded before the file got its name.
        const QStringList pending = test::printRunsIn(data);
        QCOMPARE(pending.size(), 1);
        QVERIFY2(pending.front().endsWith("|1|3|pending"), qPrintable(pending.front()));

        QProcess again;
        again.setProcessEnvironment(env);
        again.start(BINGO_TEST_PRINT_PROBE, {"start"});
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(temporaryFiles(documents), QStringList());
        const QStringList files = pdfFiles(documents);
        QCOMPARE(files.size(), named ? 1 : 0);
        if (!named) {
            QCOMPARE(test::printRunsIn(data), QStringList());
            return;
        }
        const QString file = QDir(documents).filePath(files.front());
        QCOMPARE(pdfPages(file), 3);
        QCOMPARE(test::printRunsIn(data), QStringList{"-|" + file + "|1|3"});
    }

    // A documents setting that is not an absolute folder would put the file wherever the
    // program happens to run; the home folder's Documents stands in.
    void documentsFolder_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("folder");
        QTest::newRow("absolute") << "/home/operator/ドキュメント" << "/home/operator/ドキュメント";
        QTest::newRow("absolute, untidy") << "/home/operator/x/../文書/" << "/home/operator/文書";
        QTest::newRow("relative") << "Docs" << "/home/operator/Documents";
        QTest::newRow("relative with a dot") << "./Docs" << "/home/operator/Documents";
        QTest::newRow("relative upwards") << "../../tmp" << "/home/operator/Documents";
        QTest::newRow("none") << "" << "/home/operator/Documents";
    }
    void documentsFolder()
    {
        QFETCH(QString, configured);
        QFETCH(QString, folder);
        QCOMPARE(bingo::documentsFolder(configured, "/home/operator"), folder);
    }

    void relativeDocumentsSettingSavesInHomeDocuments()
    {
        const QString elsewhere = home_.filePath("elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        const QString workingFolder = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(workingFolder);
            setDocumentsSetting(home_.path(), "$HOME/ドキュメント");
        });
        QVERIFY(QDir::setCurrent(elsewhere));
        setDocumentsSetting(home_.path(), "Docs");

        App app;
        QtPrinter printer;
        app.svc.recorder.passTo = &printer;
        app.print("1");
        QCOMPARE(int(app.svc.notices.size()), 1);
        const QString said = app.svc.notices.back().second.section('\n', -1);
        QCOMPARE(said.section('/', 0, -2), home_.filePath("Documents"));
        QVERIFY(QFileInfo(said).isAbsolute());
        QCOMPARE(pdfPages(said), 1);
        QVERIFY(!QFileInfo::exists(elsewhere + "/Docs"));
    }

    // The real font lookup of a program started without any font that draws Japanese
    // (fontconfig given an empty configuration), beside one started with the installed ones.
    void startWithoutJapaneseFonts_data()
    {
        QTest::addColumn<bool>("emptyFontConfiguration");
        QTest::newRow("no font at all") << true;
        QTest::newRow("the installed fonts") << false;
    }
    void startWithoutJapaneseFonts()
    {
        QFETCH(bool, emptyFontConfiguration);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        if (emptyFontConfiguration) {
            const QString config = home.filePath("fonts.conf");
            QFile f(config);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig></fontconfig>\n");
            f.close();
            env.insert("FONTCONFIG_FILE", config);
        }
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(BINGO_TEST_PRINT_PROBE, {"start-and-print"});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const QString problem = "日本語を表示できるフォントがありません。";
        if (emptyFontConfiguration) {
            QVERIFY2(lines.size() >= 2 && lines[0].startsWith("notice: " + problem), qPrintable(lines.join('\n')));
            QVERIFY(lines.join('\n').contains("fonts-ipafont-gothic fonts-motoya-l-maruberi fonts-rocknroll fonts-noto-cjk"));
            QVERIFY(lines.contains("notice: 印刷できませんでした。"));
            QCOMPARE(lines.back(), QString("serial: 0"));
            QCOMPARE(pdfFiles(home.filePath("Documents")), QStringList());
        } else {
            QVERIFY2(!lines.join('\n').contains(problem), qPrintable(lines.join('\n')));
            QCOMPARE(lines.back(), QString("serial: 3"));
            QCOMPARE(pdfFiles(home.filePath("Documents")).size(), 1);
        }
    }

private:
    QTemporaryDir home_;
    QString documents_;
};

BINGO_TEST_MAIN(TestPrintPdf)
#include "test_print_pdf.moc"
