// The help viewer as the program runs it: a program of its own, asked over a pipe, given
// help files made to freeze it, crash it or make it read what is not its own.

#include "drive.h"
#include "platform/help_document.h"
#include "platform/help_file.h"
#include "platform/help_process.h"
#include "platform/look.h"
#include "app/qt_services.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bingo;

namespace {

const QString kViewer = QStringLiteral(BINGO_TEST_HELP_VIEWER);
const QString kOurHelp = QStringLiteral(BINGO_TEST_SOURCE_DATA_DIR "/bingo.hlp");
const QString kOurEnglishHelp = QStringLiteral(BINGO_TEST_SOURCE_DATA_DIR "/bingo_en.hlp");
// Far more than any answer takes, also under the sanitizers on a busy machine.
constexpr int kAnswerMs = 60000;

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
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

QByteArray repeated(const char* part, int times)
{
    return QByteArray(part).repeated(times);
}

QByteArray nested(int depth, const char* open, const char* close, const QByteArray& inside = "x")
{
    return repeated(open, depth) + inside + repeated(close, depth);
}

// Tables of rows of 100 cells, each row after the first a single cell that spans them all, and
// what is left in a table of its own: few tags for many cells.
QByteArray cellsTable(int cells)
{
    const int columns = std::min(cells, 100);
    const QByteArray spanning = "<tr><td colspan=" + QByteArray::number(columns) + ">y";
    const QByteArray tables = "<table><tr>" + repeated("<td>x", columns) + spanning.repeated(cells / columns - 1) + "</table>";
    return cells % columns ? tables + cellsTable(cells % columns) : tables;
}

// The help's own folder and a folder beside it that the help must never reach.
struct Folders {
    QString help;
    QString outside;
    QString helpFile() const { return help + QStringLiteral("/bingo.hlp"); }
    void page(const QByteArray& body) const { write(helpFile(), "<html><body>" + body + "</body></html>"); }
};

// Restores the working directory a test changed, also when the test fails.
struct WorkingDirectory {
    explicit WorkingDirectory(const QString& dir) : earlier(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~WorkingDirectory() { QDir::setCurrent(earlier); }
    QString earlier;
};

// The files that a process opens in the folders watched, as the kernel reports them.
class OpenWatch {
public:
    explicit OpenWatch(const QStringList& folders) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString& folder : folders)
            names_[::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN)] =
                QFileInfo(folder).fileName();
    }
    ~OpenWatch() { ::close(fd_); }

    QStringList opened()
    {
        QStringList files;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    files << names_.value(event->wd) + QLatin1Char('/') + QString::fromLocal8Bit(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        files.removeDuplicates();
        files.sort();
        return files;
    }

private:
    int fd_;
    QMap<int, QString> names_;
};

// The program's end of a viewer, with the viewer's answers.
struct Viewer {
    explicit Viewer(const QString& program = kViewer) : process(program, [this] { return clock; })
    {
        QObject::connect(&process, &HelpProcess::answered, [this](const QString& refusal) { answers << refusal; });
    }

    // The viewer's answer to one request: empty when it shows the file, its message otherwise.
    std::optional<QString> ask(const QString& path, const QString& name = QStringLiteral("bingo.hlp"))
    {
        const qsizetype before = answers.size();
        if (!process.show({name, path}) || !QTest::qWaitFor([&] { return answers.size() > before; }, kAnswerMs))
            return std::nullopt;
        return answers.last();
    }

    std::int64_t clock = 0;
    HelpProcess process;
    QStringList answers;
};

bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // The state follows the program's name in brackets; a zombie has ended.
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

int niceOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -100;
    const QByteArray line = stat.readAll();
    // After the name: state, then fields 4 to 19 of the record, the 19th being the nice value.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 16 ? fields[16].toInt() : -100;
}

// Waits, without running the event loop, until a child of this process has ended; it stays
// to be collected by whoever started it.
bool endsUncollected(qint64 pid)
{
    for (QDeadlineTimer deadline(kAnswerMs); !deadline.hasExpired(); QThread::msleep(5)) {
        siginfo_t info{};
        if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT | __WALL) == 0 && info.si_pid == pid)
            return true;
    }
    return false;
}

// The viewers this process has started, by their process ids.
QList<qint64> viewersOf(qint64 parent, const QString& program)
{
    QList<qint64> pids;
    const QString wanted = QFileInfo(program).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || !running(pid))
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent
            && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
            pids << pid;
    }
    return pids;
}

// One hostile help file: how it is made, what the viewer must say, what of the watched files
// it may open ("help/pic.png"); the help file itself is not counted.
struct HostileFile {
    const char* name;
    void (*make)(const Folders&);
    HelpProblem problem;
    QStringList mayOpen;
};

const HostileFile kHostile[] = {
    {"our own help file", [](const Folders& f) { QFile::copy(kOurHelp, f.helpFile()); }, HelpProblem::None, {}},
    {"our own English help file", [](const Folders& f) { QFile::copy(kOurEnglishHelp, f.helpFile()); }, HelpProblem::None, {}},
    {"tables nested 25 deep", [](const Folders& f) { f.page(nested(25, "<table><tr><td>", "</td></tr></table>")); },
     HelpProblem::TablesTooDeep, {}},
    {"tables nested as deep as they may",
     [](const Folders& f) { f.page(nested(helplimits::kTableNesting, "<table><tr><td>", "</td></tr></table>")); },
     HelpProblem::None, {}},
    {"tables nested one level deeper",
     [](const Folders& f) { f.page(nested(helplimits::kTableNesting + 1, "<table><tr><td>", "</td></tr></table>")); },
     HelpProblem::TablesTooDeep, {}},
    {"9 MB on one line", [](const Folders& f) { write(f.helpFile(), "<p>" + QByteArray(9 * 1024 * 1024, 'a')); },
     HelpProblem::TooLarge, {}},
    {"words up to the size limit",
     [](const Folders& f) {
         QByteArray text = repeated("ab ", int(helplimits::kFileBytes / 3));
         text.resize(helplimits::kFileBytes, ' ');
         write(f.helpFile(), text);
     },
     HelpProblem::None, {}},
    {"one byte over the size limit",
     [](const Folders& f) { write(f.helpFile(), QByteArray(helplimits::kFileBytes + 1, ' ')); },
     HelpProblem::TooLarge, {}},
    {"a word as long as one may be",
     [](const Folders& f) { f.page("<p>" + QByteArray(helplimits::kUnbrokenRun, 'a') + "</p>"); }, HelpProblem::None,
     {}},
    {"a word one letter longer",
     [](const Folders& f) { f.page("<p>" + QByteArray(helplimits::kUnbrokenRun + 1, 'a') + "</p>"); },
     HelpProblem::LineTooLong, {}},
    {"as many tags as may be", [](const Folders& f) { write(f.helpFile(), repeated("x<br>", helplimits::kTags)); },
     HelpProblem::None, {}},
    {"pictures, one tag too many",
     [](const Folders& f) { write(f.helpFile(), repeated("<img src=a.png>", helplimits::kTags + 1)); },
     HelpProblem::TooManyTags, {}},
    {"tags nested 15000 deep", [](const Folders& f) { f.page(nested(15000, "<b>", "</b>")); },
     HelpProblem::TooManyTags, {}},
    {"a table whose few tags span too many cells",
     [](const Folders& f) {
         f.page("<table><tr>" + repeated("<td>x", 100) + repeated("<tr><td colspan=100>y", helplimits::kTableCells / 100)
                + "</table>");
     },
     HelpProblem::TooManyCells, {}},
    {"tables with as many cells as may be",
     [](const Folders& f) { f.page(cellsTable(helplimits::kTableCells)); }, HelpProblem::None, {}},
    {"tables with one cell more", [](const Folders& f) { f.page(cellsTable(helplimits::kTableCells) + cellsTable(1)); },
     HelpProblem::TooManyCells, {}},
    {"a style sheet that takes minutes to match",
     [](const Folders& f) {
         f.page("<style>" + repeated("* * * * * * * * * * * * * * * * { color: red }\n", 2400) + "</style>"
                + nested(55, "<div>", "</div>", repeated("<p>x</p>", 900)));
     },
     HelpProblem::None, {}},
    {"a picture from /dev/zero", [](const Folders& f) { f.page("<img src=\"/dev/zero\">"); }, HelpProblem::None, {}},
    {"a picture of the folder's that leads to /dev/zero",
     [](const Folders& f) {
         QFile::link(QStringLiteral("/dev/zero"), f.help + "/zero.png");
         f.page("<img src=\"zero.png\">");
     },
     HelpProblem::None, {}},
    {"a picture elsewhere, by its path",
     [](const Folders& f) { f.page("<img src=\"" + f.outside.toUtf8() + "/secret.png\">"); }, HelpProblem::None, {}},
    {"a picture elsewhere, by a file URL",
     [](const Folders& f) { f.page("<img src=\"file://" + f.outside.toUtf8() + "/secret.png\">"); },
     HelpProblem::None, {}},
    {"the password file as a picture and a link",
     [](const Folders& f) {
         f.page("<img src=\"file:///etc/passwd\"><a href=\"file:///etc/passwd\">passwd</a><img src=\"file://"
                + f.outside.toUtf8() + "/passwd\"><a href=\"file://" + f.outside.toUtf8() + "/passwd\">passwd</a>");
     },
     HelpProblem::None, {}},
    {"a picture up and out of the folder", [](const Folders& f) { f.page("<img src=\"../outside/secret.png\">"); },
     HelpProblem::None, {}},
    {"a picture of the folder's that leads out",
     [](const Folders& f) {
         QFile::link(f.outside + "/secret.png", f.help + "/out.png");
         f.page("<img src=\"out.png\">");
     },
     HelpProblem::None, {}},
    {"a picture that is a pipe",
     [](const Folders& f) {
         QVERIFY(::mkfifo(QFile::encodeName(f.help + "/pipe.png").constData(), 0600) == 0);
         f.page("<img src=\"pipe.png\">");
     },
     HelpProblem::None, {}},
    {"a picture of the folder's",
     [](const Folders& f) {
         write(f.help + "/pic.png", png(40, 30));
         f.page("<p>before</p><img src=\"pic.png\"><p>after</p>");
     },
     HelpProblem::None, {"help/pic.png"}},
    {"a picture as large as may be read",
     [](const Folders& f) {
         write(f.help + "/large.png", QByteArray(helplimits::kPictureBytes, 'x'));
         f.page("<img src=\"large.png\">");
     },
     HelpProblem::None, {"help/large.png"}},
    {"a picture one byte larger",
     [](const Folders& f) {
         write(f.help + "/large.png", QByteArray(helplimits::kPictureBytes + 1, 'x'));
         f.page("<img src=\"large.png\">");
     },
     HelpProblem::None, {}},
    {"pictures that read more than all together may",
     [](const Folders& f) {
         // Four use up the budget of all pictures exactly: the fifth is not opened.
         QByteArray page;
         for (int i = 1; i <= 5; ++i) {
             write(f.help + QStringLiteral("/part%1.png").arg(i), QByteArray(helplimits::kAllPictureBytes / 4, 'x'));
             page += "<img src=\"part" + QByteArray::number(i) + ".png\">";
         }
         f.page(page);
     },
     HelpProblem::None, {"help/part1.png", "help/part2.png", "help/part3.png", "help/part4.png"}},
    {"a picture wider than may be decoded",
     [](const Folders& f) {
         write(f.help + "/wide.png", png(helplimits::kPictureSide + 1, 1));
         f.page("<img src=\"wide.png\">");
     },
     HelpProblem::None, {"help/wide.png"}},
    {"a linked style sheet",
     [](const Folders& f) {
         write(f.help + "/style.css", "p { color: red }");
         f.page("<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"><p>x</p>");
     },
     HelpProblem::None, {}},
    {"the help file leads out",
     [](const Folders& f) { QFile::link(f.outside + "/passwd", f.helpFile()); }, HelpProblem::Outside, {}},
    {"the help file leads to /dev/zero",
     [](const Folders& f) { QFile::link(QStringLiteral("/dev/zero"), f.helpFile()); }, HelpProblem::Outside, {}},
    {"the help file is a pipe",
     [](const Folders& f) { QVERIFY(::mkfifo(QFile::encodeName(f.helpFile()).constData(), 0600) == 0); },
     HelpProblem::NotAFile, {}},
    {"the help file is a folder", [](const Folders& f) { QVERIFY(QDir(f.help).mkdir("bingo.hlp")); },
     HelpProblem::NotAFile, {}},
    {"the help file is not there", [](const Folders&) {}, HelpProblem::Missing, {}},
};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever the help file holds, the viewer answers in time, shows it or says in Japanese
    // what is wrong with it, opens nothing outside its folder, and shows our own help next.
    void hostileHelpFiles_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kHostile)); ++i)
            QTest::newRow(kHostile[i].name) << i;
    }
    void hostileHelpFiles()
    {
        QFETCH(int, index);
        const HostileFile& row = kHostile[index];
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const Folders folders{root.filePath("help"), root.filePath("outside")};
        QVERIFY(QDir().mkpath(folders.help) && QDir().mkpath(folders.outside));
        write(folders.outside + "/secret.png", png(20, 20));
        write(folders.outside + "/passwd", "root:x:0:0::/root:/bin/sh\n");
        row.make(folders);
        if (QTest::currentTestFailed())
            return;

        // The viewer runs in the help's folder, so that a name read against the working
        // directory would reach the folder beside it too.
        const WorkingDirectory inHelp(folders.help);
        OpenWatch watch({folders.help, folders.outside});
        Viewer viewer;
        const std::optional<QString> answer = viewer.ask(folders.helpFile());
        QVERIFY2(answer, "no answer");
        QCOMPARE(*answer, helpRefusal(row.problem, "bingo.hlp"));
        if (row.problem != HelpProblem::None) {
            QVERIFY(answer->contains("「bingo.hlp」"));
            QVERIFY(answer->contains(QRegularExpression("[\\x{3040}-\\x{30ff}]")));
        }
        QCOMPARE(viewer.ask(kOurHelp), QString());
        QStringList opened = watch.opened();
        opened.removeAll("help/bingo.hlp");
        QCOMPARE(opened, row.mayOpen);
    }

    // The pictures of one help file share one budget of pixels decoded: two of the largest
    // use it up exactly, and a picture past it shows as the empty stand-in of one pixel.
    void picturesShareOneBudgetOfPixels()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const int side = helplimits::kPictureSide;
        QCOMPARE(2 * qint64(side) * side, helplimits::kAllPicturePixels);
        QImage largest(side, side, QImage::Format_Grayscale8);
        largest.fill(128);
        QVERIFY(largest.save(dir.filePath("first.png")) && largest.save(dir.filePath("second.png")));
        write(dir.filePath("third.png"), png(2, 2));
        HelpDocument document(dir.path());
        const auto shown = [&](const char* name) {
            return document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
        };
        QCOMPARE(shown("first.png"), QSize(side, side));
        QCOMPARE(shown("second.png"), QSize(side, side));
        QCOMPARE(shown("third.png"), QSize(1, 1));
    }

    // The viewer runs below the program, so that even its work cannot slow the game.
    void viewerRunsAtALowerPriority()
    {
        Viewer viewer;
        QCOMPARE(viewer.ask(kOurHelp), QString());
        errno = 0;
        const int own = ::getpriority(PRIO_PROCESS, 0);
        QCOMPARE(errno, 0);
        QCOMPARE(niceOf(viewer.process.processId()), std::min(19, own + 10));
    }

    // Asked again, the same viewer answers; killed, it is started afresh at the next request.
    void viewerThatDiedIsStartedAgain()
    {
        Viewer viewer;
        QCOMPARE(viewer.ask(kOurHelp), QString());
        const qint64 first = viewer.process.processId();
        QCOMPARE(viewer.ask(kOurHelp), QString());
        QCOMPARE(viewer.process.processId(), first);

        // Ended, and not yet seen to go by the event loop, which has not run since.
        QCOMPARE(::kill(pid_t(first), SIGKILL), 0);
        QVERIFY(endsUncollected(first));
        QCOMPARE(viewer.ask(kOurHelp), QString());
        QVERIFY(viewer.process.processId() != 0);
        QVERIFY(viewer.process.processId() != first);
    }

    // A viewer that leaves a request unanswered for the hang time is ended and replaced at the
    // next request, not before.
    void viewerThatHangsIsReplaced()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString silent = dir.filePath("silent-viewer");
        write(silent, "#!/bin/sh\nexec sleep 600\n");
        QVERIFY(QFile::setPermissions(silent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        Viewer viewer(silent);
        QVERIFY(viewer.process.show({"bingo.hlp", kOurHelp}));
        const qint64 first = viewer.process.processId();
        QVERIFY(first != 0);
        viewer.clock += HelpProcess::kHangMs - 1;
        QVERIFY(viewer.process.show({"bingo.hlp", kOurHelp}));
        QCOMPARE(viewer.process.processId(), first);
        viewer.clock += 1;
        QVERIFY(viewer.process.show({"bingo.hlp", kOurHelp}));
        const qint64 second = viewer.process.processId();
        QVERIFY(second != 0 && second != first);
        QVERIFY(!running(first));
        viewer.process.end();
        QVERIFY(!running(second));
    }

    void missingViewerIsNoViewer()
    {
        Viewer viewer(QStringLiteral("/nonexistent/marlop-bingo-help"));
        QVERIFY(!viewer.process.show({"bingo.hlp", kOurHelp}));
        QCOMPARE(viewer.process.processId(), 0);
    }

    void requestsAndAnswersSurviveTheirWay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "bingo.hlp" << "/usr/share/marlop-bingo/bingo.hlp";
        QTest::newRow("no such file") << "bingo.hlp" << "";
        QTest::newRow("blanks, line breaks, percent signs")
            << "a b\nc%20.hlp" << "/tmp/with blank/and\nline %41/bingo.hlp";
        QTest::newRow("Japanese") << "ヘルプ.hlp" << "/home/山田/ヘルプ.hlp";
    }
    void requestsAndAnswersSurviveTheirWay()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        const QByteArray line = encodeHelpRequest({name, path});
        QCOMPARE(line.count('\n'), 1);
        QVERIFY(line.endsWith('\n'));
        const std::optional<HelpRequest> request = decodeHelpRequest(line.chopped(1));
        QVERIFY(request);
        QCOMPARE(request->name, name);
        QCOMPARE(request->path, path);
        const QString refusal = name + " " + path;
        const QByteArray answer = encodeHelpAnswer(refusal);
        QCOMPARE(answer.count('\n'), 1);
        QCOMPARE(decodeHelpAnswer(answer.chopped(1)), refusal);
        QCOMPARE(decodeHelpAnswer(encodeHelpAnswer(QString()).chopped(1)), QString());
    }

    // The program's own services start the viewer from the build tree on our help file, and
    // end it with the program. Last, since the end leaves this process's event loops too.
    void programEndsItsViewer()
    {
        QtServices services;
        QVERIFY(viewersOf(::getpid(), kViewer).isEmpty());
        services.showHelp("bingo.hlp", 3);
        const QList<qint64> viewers = viewersOf(::getpid(), kViewer);
        QCOMPARE(viewers.size(), 1);
        services.showHelp("bingo.hlp", 3);
        QCOMPARE(viewersOf(::getpid(), kViewer), viewers);
        services.endProgram();
        QVERIFY(!running(viewers.front()));
    }
};

BINGO_TEST_MAIN(TestHelp)
#include "test_help.moc"
