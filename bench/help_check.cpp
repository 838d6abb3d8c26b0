// The help viewer's work on a help file, timed in process with a steady clock from the
// request to the end of its layout: our own help file, the costliest files that the viewer's
// limits still let through, and hostile files that it refuses. Then the program's own share of
// a help request: starting the viewer program and handing it the request.

#include "harness.h"
#include "platform/help_file.h"
#include "platform/help_process.h"
#include "platform/help_viewer.h"
#include "report.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::Clock;
namespace limits = bingo::helplimits;

QByteArray repeated(const char* part, int times)
{
    return QByteArray(part).repeated(times);
}

QByteArray nested(int depth, const QByteArray& open, const QByteArray& close, const QByteArray& inside)
{
    return open.repeated(depth) + inside + close.repeated(depth);
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct File {
    const char* name;
    QByteArray bytes;
    bool refused;
};

} // namespace

int main(int argc, char* argv[])
{
    bench::ProgramApplication qapp(argc, argv);
    const int runs = bench::quick() ? 2 : 5;

    QTemporaryDir dir;
    QFile ours(QStringLiteral(BINGO_BENCH_SOURCE_DATA_DIR "/bingo.hlp"));
    if (!dir.isValid() || !ours.open(QIODevice::ReadOnly))
        return 1;
    {
        QFile picture(dir.filePath("pic.png"));
        picture.open(QIODevice::WriteOnly);
        picture.write(png(limits::kPictureSide, 2000));
    }
    const QByteArray cellTable = "<table><tr>" + repeated("<td>x", 100)
        + repeated("<tr><td colspan=100>y", limits::kTableCells / 100 - 1) + "</table>";
    const QByteArray innerCells = "<table>" + repeated(("<tr>" + repeated("<td>x", 30)).constData(), 60) + "</table>";
    const std::vector<File> files = {
        {"our bingo.hlp", ours.readAll(), false},
        {"words up to the size limit", repeated("ab ", int(limits::kFileBytes / 3)), false},
        {"tags at the limit: pictures", repeated("<img src=a.png>", limits::kTags), false},
        {"tags at the limit: list items", "<ul>" + repeated("<li>x", limits::kTags - 2) + "</ul>", false},
        {"tags at the limit: nested", nested(limits::kTags / 2, "<b>", "</b>", "x"), false},
        {"tables nested to the limit, words inside",
         nested(limits::kTableNesting, "<table><tr><td>", "</td></tr></table>",
                "<p>" + repeated("ab ", int(limits::kFileBytes / 3) - 200) + "</p>"),
         false},
        {"tables nested to the limit, cells inside",
         nested(limits::kTableNesting - 1, "<table><tr><td>", "</td></tr></table>", innerCells), false},
        {"table cells at the limit", cellTable, false},
        {"unbroken runs at the limit",
         repeated(("<p>" + QByteArray(limits::kUnbrokenRun, 'a') + "</p>").constData(),
                  int(limits::kFileBytes / (limits::kUnbrokenRun + 7))),
         false},
        {"preformatted line at the size limit", "<pre>" + repeated("ab ", int(limits::kFileBytes / 3) - 10) + "</pre>",
         false},
        {"a style sheet that takes minutes to match",
         "<style>" + repeated("* * * * * * * * * * * * * * * * { color: red }\n", 2400) + "</style>"
             + nested(55, "<div>", "</div>", repeated("<p>x</p>", 900)),
         false},
        {"a picture as large as may be, 20 times", repeated("<img src=pic.png>", 20), false},
        {"tables nested 25 deep (refused)", nested(25, "<table><tr><td>", "</td></tr></table>", "x"), true},
        {"tags nested 15000 deep (refused)", nested(15000, "<b>", "</b>", "x"), true},
        {"9 MB on one line (refused)", QByteArray(9 * 1024 * 1024, 'a'), true},
    };

    bingo::HelpViewer viewer;
    const QString path = dir.filePath("bingo.hlp");
    for (const File& file : files) {
        {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(file.bytes);
        }
        std::vector<double> ms;
        bool refused = false;
        for (int i = 0; i < runs; ++i) {
            const Clock::time_point t0 = Clock::now();
            refused = !viewer.showContents(QStringLiteral("bingo.hlp"), path).isEmpty();
            // The rest of the layout, which the viewer does a piece at a time afterwards.
            viewer.browser()->document()->size();
            QApplication::processEvents();
            ms.push_back(bench::msSince(t0));
        }
        if (refused != file.refused) {
            std::fprintf(stderr, "help: %s was %s\n", file.name, refused ? "refused" : "shown");
            return 1;
        }
        const bench::Summary s = bench::summarise(ms);
        std::fprintf(stderr, "help: %s: %.1f ms\n", file.name, s.median);
        bench::row(std::string("help viewer: ") + file.name, bench::medianRange(s, "%.1f", "ms"), "—", "—",
                   "max ≤ 1000 ms", bench::yesNo(s.max <= 1000));
    }

    // The program's side: starting the viewer and sending it a request, and a request to a
    // viewer that runs.
    std::vector<double> startMs, requestMs;
    for (int i = 0; i < runs; ++i) {
        bingo::HelpProcess process(QStringLiteral(BINGO_BENCH_HELP_VIEWER), [] { return std::int64_t(0); });
        int answers = 0;
        QObject::connect(&process, &bingo::HelpProcess::answered, [&answers] { ++answers; });
        Clock::time_point t0 = Clock::now();
        if (!process.show({QStringLiteral("bingo.hlp"), ours.fileName()}))
            return 1;
        startMs.push_back(bench::msSince(t0));
        while (answers < 1)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        t0 = Clock::now();
        process.show({QStringLiteral("bingo.hlp"), ours.fileName()});
        requestMs.push_back(bench::msSince(t0));
        while (answers < 2)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    bench::row("help request on the program's thread: starting the viewer",
               bench::medianRange(bench::summarise(startMs), "%.2f", "ms"), "—", "—", "report only", "—");
    bench::row("help request on the program's thread: viewer running",
               bench::medianRange(bench::summarise(requestMs), "%.3f", "ms"), "—", "—", "report only", "—");
    return 0;
}
