// The program as a user gets it: installed into a staging folder, started from there, its
// desktop files checked by the desktop's own validators, and packaged for Debian.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <csignal>

namespace {

const int kIconSizes[] = {16, 32, 48, 64, 128, 256};
const char* const kSounds[] = {"drumroll.wav", "chime.wav", "fanfare.wav"};
const QString kModule = QStringLiteral(BINGO_TEST_MODULE_DESTINATION "/sound.so");
const QString kVoiceModule = QStringLiteral(BINGO_TEST_MODULE_DESTINATION "/voice.so");
const QString kPhoneModule = QStringLiteral(BINGO_TEST_MODULE_DESTINATION "/web.so");
const QString kSourceData = QStringLiteral(BINGO_TEST_SOURCE_DATA_DIR);
const QString kProgram = QStringLiteral("usr/games/marlop-bingo");
const QString kMetainfo = QStringLiteral("usr/share/metainfo/invalid.marlop.marlop_bingo.metainfo.xml");
const QString kDesktopEntry = QStringLiteral("usr/share/applications/marlop-bingo.desktop");
const QString kChangelog = QStringLiteral("usr/share/doc/marlop-bingo/changelog.gz");
const QString kManPage = QStringLiteral("usr/share/man/man6/marlop-bingo.6.gz");
const QString kJapaneseManPage = QStringLiteral("usr/share/man/ja/man6/marlop-bingo.6.gz");
const QString kHelpViewer = QStringLiteral("usr/libexec/marlop-bingo/marlop-bingo-help");

struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString& program, const QStringList& args,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), const QString& cwd = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
    } else {
        r.code = p.exitCode();
    }
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray describe(const Run& r)
{
    return "exit " + QByteArray::number(r.code) + "\n" + r.out + r.err;
}

// The keys of a desktop entry's main group.
QMap<QString, QString> readDesktopEntry(const QString& path)
{
    QMap<QString, QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    bool inMain = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMain = line == QLatin1String("[Desktop Entry]");
        else if (inMain && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// Whether the process has a handler of its own for the signal, from the kernel's record.
bool catches(qint64 pid, int signo)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signo - 1)) & 1;
    return false;
}

// A field of the kernel's record of a process, counting from the one after its name.
QByteArray statField(qint64 pid, int field)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(field);
}

int niceOf(qint64 pid)
{
    return statField(pid, 16).toInt();
}

// A child of the process running the program given, or 0.
qint64 childRunning(qint64 parent, const QString& program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const qint64 pid = entry.toLongLong();
        if (pid > 0 && statField(pid, 1).toLongLong() == parent && statField(pid, 0) != "Z"
            && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
            return pid;
    }
    return 0;
}

bool isJapanese(const QString& text)
{
    static const QRegularExpression kana(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
    return text.contains(kana);
}

// The lines of a validator's report that are errors or warnings ("E: ...", "W: ...").
QStringList complaints(const QByteArray& report)
{
    QStringList found;
    for (const QByteArray& line : report.split('\n'))
        if (line.startsWith("E:") || line.startsWith("W:"))
            found << QString::fromUtf8(line);
    return found;
}

// The version of the newest entry of a Debian changelog: "marlop-bingo (1.30) bookworm; ...".
QString newestChangelogVersion(const QByteArray& changelog)
{
    static const QRegularExpression first(QStringLiteral("^marlop-bingo \\(([^)]+)\\) "));
    return first.match(QString::fromUtf8(changelog.left(changelog.indexOf('\n')))).captured(1);
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dest_;
    QString at(const QString& path) const { return dest_.filePath(path); }

    QTemporaryDir packageDir_;
    QString deb_;

    // Packages the build once, for every test of the package.
    void buildPackage()
    {
        if (!deb_.isEmpty())
            return;
        QVERIFY(packageDir_.isValid());
        const Run pack = run(QStringLiteral(BINGO_TEST_CPACK), {"--config", BINGO_TEST_BUILD_DIR "/CPackConfig.cmake",
                                                                "-G", "DEB", "-B", packageDir_.path()});
        QVERIFY2(pack.code == 0, describe(pack).constData());
        const QStringList debs = QDir(packageDir_.path()).entryList({"marlop-bingo_*.deb"}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        deb_ = packageDir_.filePath(debs.front());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dest_.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), dest_.path());
        const Run r = run(QStringLiteral(BINGO_TEST_CMAKE),
                          {"--install", BINGO_TEST_BUILD_DIR, "--prefix", "/usr"}, env);
        QVERIFY2(r.code == 0, describe(r).constData());
    }

    void installsTheProgramAndItsData()
    {
        QStringList wanted{kProgram, kHelpViewer,
                           QStringLiteral("usr/share/icons/hicolor/scalable/apps/marlop-bingo.svg"),
                           kDesktopEntry,
                           kMetainfo,
                           kManPage,
                           kJapaneseManPage,
                           QStringLiteral("usr/share/doc/marlop-bingo/copyright"),
                           kChangelog};
        for (int size : kIconSizes)
            wanted << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/marlop-bingo.png").arg(size);
        if (QFileInfo::exists(kSourceData + "/bingo.hlp"))
            wanted << QStringLiteral("usr/share/marlop-bingo/bingo.hlp");
        for (const char* sound : kSounds)
            wanted << QStringLiteral("usr/share/marlop-bingo/") + sound;
        wanted << "usr/" + kModule << "usr/" + kVoiceModule << "usr/" + kPhoneModule;

        QSet<QString> installed;
        for (QDirIterator it(dest_.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            installed << QDir(dest_.path()).relativeFilePath(it.next());
        for (const QString& file : std::as_const(wanted))
            QVERIFY2(installed.contains(file), qPrintable(file));
        QVERIFY(QFileInfo(at(kProgram)).isExecutable());
        QVERIFY(QFileInfo(at(kHelpViewer)).isExecutable());

        // Nothing else: no library but the sound, voice and page modules, no header or test (nor a
        // test's module), the help viewer among the helper programs only, and the desktop's files
        // only in the desktop's folders.
        const QRegularExpression allowed(
            "^usr/(games/marlop-bingo|libexec/marlop-bingo/marlop-bingo-help|" + QRegularExpression::escape(kModule)
            + "|" + QRegularExpression::escape(kVoiceModule) + "|" + QRegularExpression::escape(kPhoneModule)
            + "|share/(marlop-bingo/[^/]+|icons/hicolor/[^/]+/apps/marlop-bingo\\.(png|svg)|"
              "applications/marlop-bingo\\.desktop|metainfo/invalid\\.marlop\\.marlop_bingo\\.metainfo\\.xml|"
              "man/(ja/)?man6/marlop-bingo\\.6\\.gz|doc/marlop-bingo/(copyright|changelog\\.gz)))$");
        for (const QString& file : std::as_const(installed)) {
            QVERIFY2(allowed.match(file).hasMatch(), qPrintable(file));
            QVERIFY2(!file.startsWith("usr/share/marlop-bingo/") || !file.endsWith(".desktop"), qPrintable(file));
            QVERIFY2(!file.startsWith("usr/share/marlop-bingo/") || !file.endsWith(".metainfo.xml"), qPrintable(file));
        }

        // No file is installed twice under another name: the icons are the theme's alone.
        QHash<QByteArray, QString> byContent;
        for (const QString& file : std::as_const(installed)) {
            QFile f(at(file));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
            const QByteArray hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
            QVERIFY2(!byContent.contains(hash), qPrintable(file + " = " + byContent.value(hash)));
            byContent.insert(hash, file);
        }

        // Each theme size holds the picture of its own size.
        for (int size : kIconSizes) {
            const QString png = at(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/marlop-bingo.png").arg(size));
            QCOMPARE(QImageReader(png).size(), QSize(size, size));
        }
    }

    void desktopEntryNamesTheInstalledProgramAndIcon()
    {
        const QString entry = at(kDesktopEntry);
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QWARN("desktop-file-validate is not installed: the entry's syntax is not checked");
        else {
            const Run r = run(validator, {entry});
            QVERIFY2(r.code == 0 && r.out.isEmpty(), describe(r).constData());
        }

        const auto keys = readDesktopEntry(entry);
        QCOMPARE(keys.value("Type"), QString("Application"));
        QCOMPARE(keys.value("Name"), QString("marlop BINGO!"));
        QCOMPARE(keys.value("Name[ja]"), QString("marlop BINGO!"));
        // A Japanese desktop shows the Japanese texts, any other the English ones.
        for (const char* key : {"GenericName", "Comment"}) {
            const QString english = keys.value(key);
            const QString japanese = keys.value(key + QLatin1String("[ja]"));
            QVERIFY2(!english.isEmpty() && !isJapanese(english), key);
            QVERIFY2(isJapanese(japanese), key);
        }
        QCOMPARE(keys.value("Categories"), QString("Game;BoardGame;"));
        // A game's program is found on the path through the games folder.
        QVERIFY(QFileInfo(at("usr/games/" + keys.value("Exec"))).isExecutable());
        QVERIFY(QFileInfo::exists(at("usr/share/icons/hicolor/scalable/apps/" + keys.value("Icon") + ".svg")));
        for (int size : kIconSizes)
            QVERIFY(QFileInfo::exists(
                at(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(keys.value("Icon")))));
    }

    void metainfoNamesItsIdEntryAndProgram()
    {
        const QString metainfo = at(kMetainfo);
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
        if (validator.isEmpty())
            QWARN("appstreamcli is not installed: the metainfo is not validated");
        else {
            const Run r = run(validator, {"validate", "--no-net", "--no-color", metainfo});
            QVERIFY2(r.code == 0 && complaints(r.out + r.err).isEmpty(), describe(r).constData());
        }

        QFile f(metainfo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QString id, launchable, binary;
        QStringList releases;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("id"))
                id = xml.readElementText();
            else if (xml.name() == QLatin1String("launchable"))
                launchable = xml.readElementText();
            else if (xml.name() == QLatin1String("binary"))
                binary = xml.readElementText();
            else if (xml.name() == QLatin1String("release"))
                releases << xml.attributes().value(QLatin1String("version")).toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(QFileInfo(metainfo).fileName(), id + ".metainfo.xml");
        QVERIFY(QFileInfo::exists(at("usr/share/applications/" + launchable)));
        QVERIFY(QFileInfo(at("usr/games/" + binary)).isExecutable());
        // The newest release comes first and is the version being built.
        QVERIFY(!releases.isEmpty());
        QCOMPARE(releases.front(), QStringLiteral(BINGO_TEST_VERSION));
    }

    // The Debian changelog, compressed as Debian wants it, starts with the version being built.
    void changelogStartsWithThisVersion()
    {
        const Run unpacked = run(QStringLiteral("gzip"), {"-dc", at(kChangelog)});
        QVERIFY2(unpacked.code == 0, describe(unpacked).constData());
        QCOMPARE(newestChangelogVersion(unpacked.out), QStringLiteral(BINGO_TEST_VERSION));
    }

    // Each manual page reads without a complaint from man and names the program in its
    // own language.
    void manualPagesRead_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << kManPage << "marlop-bingo - bingo caller";
        QTest::newRow("Japanese") << kJapaneseManPage << "marlop-bingo - ビンゴのナンバーを抽選";
    }
    void manualPagesRead()
    {
        QFETCH(QString, page);
        QFETCH(QString, name);
        const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
        if (man.isEmpty())
            QSKIP("man is not installed");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        const Run r = run(man, {"--warnings", "-E", "UTF-8", "-l", at(page)}, env);
        QVERIFY2(r.code == 0 && r.err.isEmpty(), describe(r).constData());
        const QString text = QString::fromUtf8(r.out);
        QVERIFY2(text.contains(QStringLiteral("MARLOP-BINGO(6)")), qPrintable(text));
        QVERIFY2(text.contains(name), qPrintable(text));
    }

    // Started from its installed place, the program stays up until the session asks it to
    // end, and then ends as after closing its main window: exit code 0, nothing reported.
    void installedProgramEndsCleanlyOnSignal_data()
    {
        QTest::addColumn<int>("signo");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void installedProgramEndsCleanlyOnSignal()
    {
        QFETCH(int, signo);
        QTemporaryDir cwd;
        QVERIFY(cwd.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Its records and settings in folders of the test's own: a file another version of
        // the program left in the user's would ask the operator about it first.
        env.insert(QStringLiteral("XDG_DATA_HOME"), cwd.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), cwd.filePath(QStringLiteral("config")));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(cwd.path());
        p.start(at(kProgram), {});
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));

        // Until it handles the signal, the signal would kill it rather than end it.
        QTRY_VERIFY_WITH_TIMEOUT(catches(p.processId(), signo) || p.state() != QProcess::Running, 10000);
        QCOMPARE(p.state(), QProcess::Running);
        QCOMPARE(::kill(pid_t(p.processId()), signo), 0);
        QVERIFY(p.waitForFinished(20000));
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, err.constData());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(!err.contains("Sanitizer") && !err.contains("QObject::"), err.constData());
    }

    // A copy of a small program that uses the lookup, placed beside the installed program,
    // finds what the installed program finds: the installed data folder's files, the sound
    // module in the installed module folder, and nothing from the working directory.
    void installedLayoutFindsTheHelpFile()
    {
        const QString data = at("usr/share/marlop-bingo/");
        if (!QFileInfo::exists(data + "bingo.hlp")) {
            QFile help(data + "bingo.hlp");
            QVERIFY(help.open(QIODevice::WriteOnly));
        }
        const QString probe = at("usr/games/datadir_probe");
        QVERIFY(QFile::copy(QStringLiteral(BINGO_TEST_PROBE), probe));

        QTemporaryDir cwd;
        QVERIFY(cwd.isValid());
        for (const char* decoy : {"bingo.hlp", "marlop-bingo.desktop"}) {
            QFile f(cwd.filePath(decoy));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList names{"bingo.hlp", "marlop-bingo.desktop", "../marlop-bingo/bingo.hlp",
                                "chime.wav", "--helper", "marlop-bingo-help", "--modules", "sound.so", "bingo.hlp"};
        const Run r = run(probe, names, QProcessEnvironment::systemEnvironment(), cwd.path());
        QVERIFY2(r.code == 0, describe(r).constData());
        const QStringList found = QString::fromLocal8Bit(r.out).split(QLatin1Char('\n'));
        QCOMPARE(found.size(), 8);
        QCOMPARE(QFileInfo(found[0]).canonicalFilePath(), QFileInfo(data + "bingo.hlp").canonicalFilePath());
        QCOMPARE(found[1], QString());
        QCOMPARE(found[2], QString());
        QCOMPARE(QFileInfo(found[3]).canonicalFilePath(), QFileInfo(data + "chime.wav").canonicalFilePath());
        QCOMPARE(QFileInfo(found[4]).canonicalFilePath(), QFileInfo(at(kHelpViewer)).canonicalFilePath());
        QCOMPARE(QFileInfo(found[5]).canonicalFilePath(), QFileInfo(at("usr/" + kModule)).canonicalFilePath());
        // Modules are not data, nor the other way round.
        QCOMPARE(found[6], QString());
        QFile::remove(probe);
    }

    // The installed program asked for a help file made to freeze it: its help viewer runs
    // beside it, at a lower priority, while the program itself still ends on its signal as
    // after closing its main window, and takes the viewer with it.
    void installedProgramStaysFreeWhileItsHelpShows()
    {
        const QString help = at("usr/share/marlop-bingo/bingo.hlp");
        const QString kept = help + ".kept";
        QVERIFY(!QFileInfo::exists(help) || QFile::rename(help, kept));
        {
            QFile f(help);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("<table><tr><td>").repeated(25) + "x" + QByteArray("</td></tr></table>").repeated(25));
        }
        const QString probe = at("usr/games/help_probe");
        QVERIFY(QFile::copy(QStringLiteral(BINGO_TEST_HELP_PROBE), probe));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(probe, {});
        QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine() || p.state() != QProcess::Running, 30000);
        QCOMPARE(p.readLine(), QByteArray("asked\n"));
        qint64 viewer = 0;
        QTRY_VERIFY_WITH_TIMEOUT((viewer = childRunning(p.processId(), at(kHelpViewer))) != 0, 30000);
        QCOMPARE(niceOf(viewer), niceOf(p.processId()) + 10);

        QTRY_VERIFY_WITH_TIMEOUT(catches(p.processId(), SIGTERM), 10000);
        QCOMPARE(::kill(pid_t(p.processId()), SIGTERM), 0);
        QVERIFY(p.waitForFinished(20000));
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, err.constData());
        QCOMPARE(p.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(viewer)), 10000);

        QFile::remove(probe);
        QFile::remove(help);
        QVERIFY(!QFileInfo::exists(kept) || QFile::rename(kept, help));
    }

    // The Debian package holds the installed files and depends on the Qt runtime with Qt
    // Multimedia, espeak-ng, the window-system plugins and the Japanese fonts, each named once.
    void packageDependsOnQtAndFonts()
    {
        buildPackage();
        if (QTest::currentTestFailed())
            return;
        const Run fields = run(QStringLiteral("dpkg-deb"), {"-f", deb_, "Package", "Version", "Section", "Depends"});
        QVERIFY2(fields.code == 0, describe(fields).constData());
        QMap<QString, QString> control;
        for (const QString& line : QString::fromUtf8(fields.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            control.insert(line.section(QLatin1String(": "), 0, 0), line.section(QLatin1String(": "), 1));
        QCOMPARE(control.value("Package"), QString("marlop-bingo"));
        QCOMPARE(control.value("Version"), QString(BINGO_TEST_VERSION));
        QCOMPARE(control.value("Section"), QString("games"));
        QStringList depends;
        const QString dependsLine = control.value("Depends");
        for (const QString& dep : dependsLine.split(QLatin1Char(',')))
            depends << dep.trimmed().section(QLatin1Char(' '), 0, 0);
        for (const char* name : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6multimedia6", "libespeak-ng1",
                                 "libqt6websockets6", "libqt6network6", "libqrencode4", "libcups2", "libqt6sql6-sqlite",
                                 "qt6-qpa-plugins", "qt6-translations-l10n", "libfontconfig1", "fonts-ipafont-gothic",
                                 "fonts-motoya-l-maruberi", "fonts-rocknroll", "fonts-noto-cjk"})
            QVERIFY2(depends.count(QLatin1String(name)) == 1, qPrintable(name + (": " + dependsLine)));
        QCOMPARE(QSet<QString>(depends.cbegin(), depends.cend()).size(), depends.size());

        const Run contents = run(QStringLiteral("dpkg-deb"), {"-c", deb_});
        QVERIFY2(contents.code == 0, describe(contents).constData());
        for (const QString& file : {kProgram, kHelpViewer, kDesktopEntry, kMetainfo, kManPage, kJapaneseManPage,
                                    kChangelog, QStringLiteral("usr/share/doc/marlop-bingo/copyright"),
                                    QStringLiteral("usr/share/marlop-bingo/bingo.hlp"),
                                    QStringLiteral("usr/share/marlop-bingo/chime.wav"), "usr/" + kModule,
                                    "usr/" + kVoiceModule, "usr/" + kPhoneModule})
            QVERIFY2(contents.out.contains(" ./" + file.toUtf8() + "\n"), qPrintable(file));
        QVERIFY(!contents.out.contains("datadir_probe"));
        QVERIFY(!contents.out.contains("help_probe"));
    }

    // Debian's own checker finds no error and no warning in the package. Of its notes only
    // this one stays, by its nature: the build fortifies the C library calls, but none of the
    // program's calls needs a check at run time (each size is known when compiling, or the
    // target is the standard library's own storage), so the binary calls no checked
    // function and lintian cannot tell that it was fortified.
    void lintianFindsNothingToFix()
    {
        const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
        if (lintian.isEmpty())
            QSKIP("lintian is not installed");
        buildPackage();
        if (QTest::currentTestFailed())
            return;
        const Run r = run(lintian, {"--fail-on", "error,warning", "--display-info", "--tag-display-limit", "0", deb_});
        QVERIFY2(r.code == 0 && complaints(r.out).isEmpty(), describe(r).constData());
        static const QRegularExpression note(QStringLiteral("^I: marlop-bingo: ([a-z0-9-]+)"),
                                             QRegularExpression::MultilineOption);
        static const QSet<QString> explained{QStringLiteral("hardening-no-fortify-functions")};
        for (auto it = note.globalMatch(QString::fromUtf8(r.out)); it.hasNext();) {
            const QString tag = it.next().captured(1);
            QVERIFY2(explained.contains(tag), qPrintable(tag + "\n" + describe(r)));
        }
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
