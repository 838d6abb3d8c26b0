#include "drive.h"
#include "platform/datadir.h"
#include "platform/desktop.h"
#include "platform/language.h"
#include "platform/look.h"

#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>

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

// What is open when a request to end comes; request() is where it comes.
void openNothing(App&, const std::function<void()>& request)
{
    request();
}

void openCardSettings(App& app, const std::function<void()>& request)
{
    test::click(app.prog.Frmbingo, "Command5");
    request();
}

void openPreview(App& app, const std::function<void()>& request)
{
    test::trigger(app.prog.Frmbingo, "mnuprev");
    request();
}

void openEveryModelessWindow(App& app, const std::function<void()>& request)
{
    app.draw();
    test::click(app.prog.Frmbingo, "Command3");
    test::trigger(app.prog.Frmbingo, "mnubig");
    test::trigger(app.prog.Frmbingo, "mnuryou");
    test::click(app.prog.Frmbingo, "Command5");
    test::trigger(app.prog.Frmbingo, "mnuprev");
    request();
}

void openExitConfirmation(App& app, const std::function<void()>& request)
{
    app.svc.modalAnswers.push_back([request](Form&) { request(); });
    test::click(app.prog.Frmbingo, "Command2");
}

void openPrintSettings(App& app, const std::function<void()>& request)
{
    app.svc.modalAnswers.push_back([request](Form&) { request(); });
    test::click(app.prog.Frmbingo, "Command6");
}

void printRun(App& app, const std::function<void()>& request)
{
    app.svc.recorder.afterPage = [request](int page) {
        if (page == 2)
            request();
    };
    app.svc.modalAnswers.push_back([](Form& f) {
        QTest::keyClicks(test::find<QLineEdit>(f, "Text1"), "5");
        test::click(f, "Command1");
    });
    test::click(app.prog.Frmbingo, "Command6");
}

using Opener = void (*)(App&, const std::function<void()>&);

void sendQuit()
{
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

void makeExecutable(const QString& path)
{
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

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
        QTest::newRow("SIGHUP") << SIGHUP;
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

    // The desktop's request to quit, as an ending session sends it, ends the program exactly as
    // the main window's close box would at that moment, whatever windows are open: modal ones,
    // ones without a close box, a print run.
    void quitRequestClosesLikeTheMainWindow_data()
    {
        QTest::addColumn<void*>("open");
        QTest::newRow("main window alone") << reinterpret_cast<void*>(&openNothing);
        QTest::newRow("card settings") << reinterpret_cast<void*>(&openCardSettings);
        QTest::newRow("print preview") << reinterpret_cast<void*>(&openPreview);
        QTest::newRow("every modeless window") << reinterpret_cast<void*>(&openEveryModelessWindow);
        QTest::newRow("exit confirmation, modal") << reinterpret_cast<void*>(&openExitConfirmation);
        QTest::newRow("print settings, modal") << reinterpret_cast<void*>(&openPrintSettings);
        QTest::newRow("during a print run") << reinterpret_cast<void*>(&printRun);
    }
    void quitRequestClosesLikeTheMainWindow()
    {
        QFETCH(void*, open);
        const auto opener = reinterpret_cast<Opener>(open);
        App closed;
        opener(closed, [&closed] { test::requestClose(closed.prog.Frmbingo); });
        QCOMPARE(closed.svc.ends, 1);

        App quit;
        QuitRequests quitRequests([&quit] { quit.prog.Frmbingo.closeRequest(); });
        opener(quit, sendQuit);
        QCOMPARE(quit.svc.ends, 1);
        QCOMPARE(quit.svc.log, closed.svc.log);
        QCOMPARE(quit.svc.recorder.jobs.size(), closed.svc.recorder.jobs.size());
        QCOMPARE(quit.svc.notices.size(), closed.svc.notices.size());
        QVERIFY(!quit.prog.Frmbingo.loaded());
        QVERIFY(quit.svc.stuckModals.isEmpty());
        // Once ended, a second request changes nothing.
        sendQuit();
        QCOMPARE(quit.svc.log, closed.svc.log);
    }

    // A request to end that the event loop does not come round to, because it is stuck, still
    // ends the program: by the signal itself, a moment later.
    void stuckEventLoopStillEndsOnSignal_data()
    {
        QTest::addColumn<bool>("stuck");
        QTest::addColumn<int>("signo");
        for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
            QTest::addRow("stuck, signal %d", signo) << true << signo;
            QTest::addRow("running, signal %d", signo) << false << signo;
        }
    }
    void stuckEventLoopStillEndsOnSignal()
    {
        QFETCH(bool, stuck);
        QFETCH(int, signo);
        QProcess probe;
        probe.start(QStringLiteral(BINGO_TEST_END_SIGNALS_PROBE), {stuck ? "stuck" : "running", "300"});
        QVERIFY2(probe.waitForStarted(), qPrintable(probe.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(probe.canReadLine(), 30000);
        QCOMPARE(probe.readLine(), QByteArray("ready\n"));
        QCOMPARE(::kill(pid_t(probe.processId()), signo), 0);
        const bool finished = probe.waitForFinished(30000);
        if (!finished) {
            probe.kill();
            probe.waitForFinished();
        }
        QVERIFY(finished);
        const QByteArray err = probe.readAllStandardError();
        if (stuck) {
            QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
            QCOMPARE(probe.exitCode(), signo);
            QVERIFY2(err.contains("did not answer the request to end"), err.constData());
        } else {
            QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
            QCOMPARE(probe.exitCode(), 0);
            QVERIFY2(err.isEmpty(), err.constData());
        }
    }

    // The program finds its helper programs installed beside it, never elsewhere, and the
    // data folder's entries of every kind by their bare names.
    void findsTheHelperProgramInstalled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // relative to the layout's root; empty: none
        QTest::newRow("installed") << "marlop-bingo-help" << "usr/libexec/marlop-bingo/marlop-bingo-help";
        QTest::newRow("not executable") << "plain" << "";
        QTest::newRow("a folder") << "folder" << "";
        QTest::newRow("on the search path only") << "elsewhere" << "";
        QTest::newRow("not a bare name") << "../marlop-bingo/marlop-bingo-help" << "";
        QTest::newRow("empty") << "" << "";
    }
    void findsTheHelperProgramInstalled()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString helpers = root.filePath("usr/libexec/marlop-bingo/");
        touch(helpers + "marlop-bingo-help");
        makeExecutable(helpers + "marlop-bingo-help");
        touch(helpers + "plain");
        QVERIFY(QDir().mkpath(helpers + "folder"));
        touch(root.filePath("usr/bin/elsewhere"));
        makeExecutable(root.filePath("usr/bin/elsewhere"));

        const QString found = findHelperProgram(name, root.filePath("usr/bin"));
        QCOMPARE(canonical(found), expected.isEmpty() ? QString() : canonical(root.filePath(expected)));
        QCOMPARE(findHelperProgram(name, "usr/bin"), QString());
    }

    void buildTreeFindsTheBuiltHelpViewer()
    {
        QCOMPARE(canonical(findHelperProgram("marlop-bingo-help")), canonical(BINGO_TEST_HELP_VIEWER));
    }

    void findsDataEntriesOfEveryKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<bool>("file");
        QTest::newRow("a file") << "bingo.hlp" << true << true;
        QTest::newRow("a folder") << "folder.hlp" << true << false;
        QTest::newRow("a pipe") << "pipe.hlp" << true << false;
        QTest::newRow("a link that leads nowhere") << "gone.hlp" << true << false;
        QTest::newRow("a link out of the folder") << "out.hlp" << true << true;
        QTest::newRow("not there") << "missing.hlp" << false << false;
        QTest::newRow("not a bare name") << "../share/marlop-bingo/bingo.hlp" << false << false;
    }
    void findsDataEntriesOfEveryKind()
    {
        QFETCH(QString, name);
        QFETCH(bool, entry);
        QFETCH(bool, file);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString data = root.filePath("usr/share/marlop-bingo/");
        touch(data + "bingo.hlp");
        touch(root.filePath("outside.hlp"));
        QVERIFY(QDir().mkpath(data + "folder.hlp"));
        QCOMPARE(::mkfifo(QFile::encodeName(data + "pipe.hlp").constData(), 0600), 0);
        QVERIFY(QFile::link(data + "nothing", data + "gone.hlp"));
        QVERIFY(QFile::link(root.filePath("outside.hlp"), data + "out.hlp"));
        QDir().mkpath(root.filePath("usr/bin"));

        const QString bin = root.filePath("usr/bin");
        QCOMPARE(findDataEntry(name, bin), entry ? QDir::cleanPath(data + name) : QString());
        QCOMPARE(findDataFile(name, bin), file ? QDir::cleanPath(data + name) : QString());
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

    // Qt's own dialogs, such as the font dialog of 画面フォント and 印刷フォント, speak the
    // program's language once its window is on screen: every caption of the font dialog is
    // in Japanese, where they were "Font", "Font style", "Effects". Loading Qt's translations
    // waits for the main window's first paint, so that start-up does not.
    void qtDialogsSpeakJapanese()
    {
        // The program objects of earlier tests have put Qt's Japanese in place already.
        installTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
        std::function<void()> firstPaint;
        App app(1, [&](test::TestServices& s) { s.onFirstPaint = [&](std::function<void()> work) { firstPaint = work; }; });
        auto englishCaptions = [] {
            QFontDialog dialog;
            auto japanese = [](const QString& text) {
                for (QChar ch : text)
                    if (ch.script() == QChar::Script_Han || ch.script() == QChar::Script_Hiragana ||
                        ch.script() == QChar::Script_Katakana)
                        return true;
                return false;
            };
            QStringList captions{dialog.windowTitle()};
            for (QLabel* l : dialog.findChildren<QLabel*>())
                if (l->buddy())
                    captions << l->text();
            for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
                captions << g->title();
            for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
                if (b->text() != QLatin1String("OK") && b->text() != QLatin1String("&OK"))
                    captions << b->text();
            [&] { QVERIFY(captions.size() >= 8); }();
            QStringList english;
            for (const QString& c : std::as_const(captions))
                if (!japanese(c))
                    english << c;
            return english;
        };
        QVERIFY(firstPaint);
        QVERIFY(englishCaptions().contains("Effects"));
        firstPaint();
        const QStringList english = englishCaptions();
        QVERIFY2(english.isEmpty(), qPrintable(english.join(", ")));
    }

    // Started where no window can be shown, the program says so in one line and ends with an
    // error status, instead of aborting with Qt's advice to reinstall it and a core dump.
    void withoutADesktopSaysSoAndEnds_data()
    {
        QTest::addColumn<QStringList>("session");
        QTest::newRow("a login over ssh: no display named") << QStringList{};
        QTest::newRow("a display that cannot be reached") << QStringList{"DISPLAY=:4242"};
        QTest::newRow("the X window system asked for, no display named") << QStringList{"QT_QPA_PLATFORM=xcb"};
        QTest::newRow("Wayland asked for, no compositor")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=marlop-bingo-none", "XDG_SESSION_TYPE=wayland"};
    }
    void withoutADesktopSaysSoAndEnds()
    {
        QFETCH(QStringList, session);
        QVERIFY(!QFile::exists("/tmp/.X11-unix/X4242"));
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert("HOME", home.path());
        for (const QString& setting : session)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(BINGO_TEST_PROGRAM, QStringList());
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), QString::fromUtf8(kNoDesktopSession) + "\n");
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }
};

BINGO_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
