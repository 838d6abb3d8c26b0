#include "drive.h"
#include "platform/datadir.h"
#include "platform/desktop.h"
#include "platform/look.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

using namespace bingo;
using bingo::test::App;

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write("x");
}

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Restores the working directory a test changed, also when the test fails.
struct WorkingDirectory {
    explicit WorkingDirectory(const QString& dir) : earlier(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~WorkingDirectory() { QDir::setCurrent(earlier); }
    QString earlier;
};

volatile std::sig_atomic_t earlierHandlerRan = 0;
void earlierHandler(int)
{
    earlierHandlerRan = 1;
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An installed layout: the program in usr/bin, its data in usr/share/marlop-bingo, and
    // files close by that a name must not reach. A backslash separates folders elsewhere, so
    // a name with one is no bare name, even where a file is called so.
    void findsOnlyBareNamesInTheInstalledFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // relative to the layout's root; empty: none
        QTest::newRow("bare name") << "bingo.hlp" << "usr/share/marlop-bingo/bingo.hlp";
        QTest::newRow("not there") << "missing.hlp" << "";
        QTest::newRow("a folder") << "sub" << "";
        QTest::newRow("into a subfolder") << "sub/bingo.hlp" << "";
        QTest::newRow("up a level") << "../bingo.hlp" << "";
        QTest::newRow("a backslash") << "win\\bingo.hlp" << "";
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("absolute") << "/usr/share/marlop-bingo/bingo.hlp" << "";
        QTest::newRow("with a NUL") << QString::fromUtf16(u"bingo.hlp\0.txt", 14) << "";
    }
    void findsOnlyBareNamesInTheInstalledFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString data = root.filePath("usr/share/marlop-bingo/");
        for (const char* file : {"bingo.hlp", "sub/bingo.hlp", "win\\bingo.hlp"})
            touch(data + QLatin1String(file));
        touch(root.filePath("usr/share/bingo.hlp"));
        touch(root.filePath("usr/bin/bingo.hlp"));
        QDir().mkpath(root.filePath("usr/bin"));

        const QString found = findDataFile(name, root.filePath("usr/bin"));
        QCOMPARE(canonical(found), expected.isEmpty() ? QString() : canonical(root.filePath(expected)));
    }

    // The file in the working directory, and a data folder relative to it, are never used.
    void neverLooksInTheWorkingDirectory()
    {
        QTemporaryDir cwd;
        QVERIFY(cwd.isValid());
        touch(cwd.filePath("bingo.hlp"));
        touch(cwd.filePath("share/marlop-bingo/bingo.hlp"));
        QDir().mkpath(cwd.filePath("bin"));
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        WorkingDirectory here(cwd.path());

        QCOMPARE(findDataFile("bingo.hlp", elsewhere.path()), QString());
        QCOMPARE(findDataFile("bingo.hlp", "bin"), QString());
        QCOMPARE(findDataFile("bingo.hlp", ""), QString());
        QVERIFY(dataFolders("bin").isEmpty());
    }

    // This test runs from the build tree, so the source tree's data folder is one of its own.
    void buildTreeFindsTheSourceData()
    {
        const QString sourceIcon = QStringLiteral(BINGO_TEST_SOURCE_DATA_DIR "/marlop-bingo.svg");
        QVERIFY(QFileInfo(sourceIcon).isFile());
        QCOMPARE(canonical(findDataFile("marlop-bingo.svg")), canonical(sourceIcon));

        // A program copied next to the build tree, in a folder whose name starts the same, is
        // not in it.
        QTemporaryDir beside(QStringLiteral(BINGO_TEST_BUILD_DIR "-XXXXXX"));
        QVERIFY(beside.isValid());
        QDir().mkpath(beside.filePath("bin"));
        QCOMPARE(findDataFile("marlop-bingo.svg", beside.filePath("bin")), QString());

        // Inside the build tree an installed folder comes first.
        QTemporaryDir inside(QCoreApplication::applicationDirPath() + "/installed-XXXXXX");
        QVERIFY(inside.isValid());
        touch(inside.filePath("share/marlop-bingo/marlop-bingo.svg"));
        QDir().mkpath(inside.filePath("bin"));
        QCOMPARE(canonical(findDataFile("marlop-bingo.svg", inside.filePath("bin"))),
                 canonical(inside.filePath("share/marlop-bingo/marlop-bingo.svg")));
        QCOMPARE(canonical(findDataFile("bingo-missing.hlp", inside.filePath("bin"))), QString());
    }

    // The build's own data and modules are found from its tree: the sounds it synthesized and
    // the sound module; neither is found from elsewhere, nor by a name that is not bare.
    void buildTreeFindsWhatTheBuildMade_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("module");
        QTest::addColumn<QString>("expected"); // relative to the build tree; empty: none
        QTest::newRow("a sound") << "chime.wav" << false << "data/chime.wav";
        QTest::newRow("the sound module") << "sound.so" << true << "modules/sound.so";
        QTest::newRow("a module as data") << "sound.so" << false << "";
        QTest::newRow("data as a module") << "chime.wav" << true << "";
        QTest::newRow("a module by a path") << "../modules/sound.so" << true << "";
    }
    void buildTreeFindsWhatTheBuildMade()
    {
        QFETCH(QString, name);
        QFETCH(bool, module);
        QFETCH(QString, expected);
        const QString found = module ? findModule(name) : findDataFile(name);
        const QString wanted = expected.isEmpty() ? QString() : canonical(BINGO_TEST_BUILD_DIR "/" + expected);
        QCOMPARE(canonical(found), wanted);

        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        QDir().mkpath(elsewhere.filePath("bin"));
        QCOMPARE(module ? findModule(name, elsewhere.filePath("bin")) : findDataFile(name, elsewhere.filePath("bin")),
                 QString());
    }

    // The icon is built into the program: each size is there, a round ball on a clear ground.
    void iconHasEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    void iconHasEverySize()
    {
        QFETCH(int, size);
        const QIcon icon = programIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    // A signal to end closes the program the way the operator's closing the main window
    // does, but only once the event loop comes round: the handler itself does nothing else.
    void endSignalClosesLikeTheMainWindow_data()
    {
        QTest::addColumn<int>("signo");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void endSignalClosesLikeTheMainWindow()
    {
        QFETCH(int, signo);
        App closed;
        closed.draw();
        test::requestClose(closed.prog.Frmbingo);
        QCOMPARE(closed.svc.ends, 1);

        App signalled;
        signalled.draw();
        const qsizetype before = signalled.svc.log.size();
        {
            EndSignals endSignals([&signalled] { signalled.prog.Frmbingo.closeRequest(); });
            QCOMPARE(::raise(signo), 0);
            QCOMPARE(signalled.svc.log.size(), before);
            QTRY_COMPARE(signalled.svc.ends, 1);
        }
        QCOMPARE(signalled.svc.log, closed.svc.log);
        QVERIFY(!signalled.prog.Frmbingo.loaded());
    }

    // The handlers that were there before come back, so a later signal never reaches a
    // closed pipe.
    void putsTheEarlierHandlersBack()
    {
        struct sigaction own = {};
        own.sa_handler = earlierHandler;
        sigemptyset(&own.sa_mask);
        struct sigaction saved[2];
        QCOMPARE(::sigaction(SIGTERM, &own, &saved[0]), 0);
        QCOMPARE(::sigaction(SIGINT, &own, &saved[1]), 0);
        int calls = 0;
        {
            EndSignals endSignals([&calls] { ++calls; });
            ::raise(SIGTERM);
            QTRY_COMPARE(calls, 1);
            QCOMPARE(int(earlierHandlerRan), 0);
        }
        ::raise(SIGINT);
        QCOMPARE(int(earlierHandlerRan), 1);
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
        ::sigaction(SIGTERM, &saved[0], nullptr);
        ::sigaction(SIGINT, &saved[1], nullptr);
    }
};

BINGO_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
