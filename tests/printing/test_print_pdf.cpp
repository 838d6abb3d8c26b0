// Prints through the real printer where no printer is installed: into PDF files in the
// documents folder of a home made for the test.

#include "drive.h"
#include "platform/look.h"
#include "platform/qt_printer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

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

private:
    QTemporaryDir home_;
    QString documents_;
};

BINGO_TEST_MAIN(TestPrintPdf)
#include "test_print_pdf.moc"
