// The program's languages: which one a desktop gets, the English catalogue complete and in
// every window, Japanese unchanged without it; the usual keys in the menus; and what comes back
// at the next start: the windows' places and the chosen faces.

#include "drive.h"
#include "platform/datadir.h"
#include "platform/desktop.h"
#include "platform/look.h"
#include "platform/language.h"
#include "platform/window_place.h"
#include "settings/font_commands.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPushButton>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace bingo;
using bingo::test::App;

namespace {

bool japanese(const QString& text)
{
    for (QChar ch : text)
        if (ch.script() == QChar::Script_Han || ch.script() == QChar::Script_Hiragana ||
            ch.script() == QChar::Script_Katakana)
            return true;
    return false;
}

// Every text a window shows: its title, its menus and the captions of its controls.
QStringList textsOf(Form& form)
{
    form.Load();
    QWidget* w = form.window();
    QStringList texts{w->windowTitle()};
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (auto* l = dynamic_cast<Label*>(c))
            texts << l->caption();
        else if (auto* b = qobject_cast<QAbstractButton*>(c))
            texts << b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            texts << g->title();
        texts << c->accessibleName();
    }
    for (QAction* a : w->findChildren<QAction*>())
        texts << a->text();
    texts.removeAll(QString());
    return texts;
}

std::function<void(test::TestServices&)> speaking(LanguageChoice choice)
{
    return [choice](test::TestServices& s) { writeLanguageChoice(*s.openSettings(), choice); };
}

struct Message {
    QString context, source, translation;
    bool finished;
};

std::vector<Message> readCatalogue(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            m = {context, xml.readElementText(), {}, false};
        } else if (xml.name() == QLatin1String("translation")) {
            m.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            m.translation = xml.readElementText();
            messages.push_back(m);
        }
    }
    return messages;
}

QStringList placeholders(const QString& text)
{
    QStringList found;
    for (QRegularExpressionMatchIterator i = QRegularExpression(QStringLiteral("%\\d")).globalMatch(text); i.hasNext();)
        found << i.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void desktopLanguage_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<int>("spoken");
        const int ja = QLocale::Japanese, en = QLocale::English;
        const int desktop = int(LanguageChoice::Desktop);
        QTest::newRow("Japanese desktop") << desktop << "ja_JP" << ja;
        QTest::newRow("American desktop") << desktop << "en_US" << en;
        QTest::newRow("British desktop") << desktop << "en_GB" << en;
        QTest::newRow("C: the design state") << desktop << "C" << ja;
        QTest::newRow("German: no translation") << desktop << "de_DE" << ja;
        QTest::newRow("English chosen on a Japanese desktop") << int(LanguageChoice::English) << "ja_JP" << en;
        QTest::newRow("Japanese chosen on an English desktop") << int(LanguageChoice::Japanese) << "en_US" << ja;
    }
    void desktopLanguage()
    {
        QFETCH(int, choice);
        QFETCH(QString, desktop);
        QFETCH(int, spoken);
        QCOMPARE(int(programLanguage(LanguageChoice(choice), QLocale(desktop)).language()), spoken);
    }

    // The choice of 「言語」 is kept for the next start, and the program says when it takes effect.
    void chosenLanguageIsKept()
    {
        QTemporaryDir dir;
        const QString settings = dir.filePath("marlop-bingo.conf");
        {
            App app(1, test::settingsIn(settings));
            test::trigger(app.prog.Frmbingo, "mnueigo");
            QCOMPARE(app.svc.notices.size(), std::size_t(1));
        }
        App app(1, test::settingsIn(settings));
        QCOMPARE(test::find<QPushButton>(app.prog.Frmbingo, "Command1")->text(), QString("Next"));
        test::trigger(app.prog.Frmbingo, "mnudesukutoppu");
        QSettings kept(settings, QSettings::IniFormat);
        QCOMPARE(int(readLanguageChoice(kept)), int(LanguageChoice::Desktop));
    }

    // lupdate over the sources as the build runs it: every text the program has is in the
    // English catalogue and translated there, with the same placeholders.
    void catalogueIsComplete()
    {
        QTemporaryDir dir;
        const QString copy = dir.filePath("bingo_en.ts");
        QVERIFY(QFile::copy(BINGO_SOURCE_DIR "/translations/bingo_en.ts", copy));
        QProcess lupdate;
        lupdate.start(BINGO_LUPDATE, {"-source-language", "ja_JP", "-no-obsolete", "-locations", "none", "-silent",
                                      BINGO_SOURCE_DIR "/src", "-ts", copy});
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);
        const std::vector<Message> messages = readCatalogue(copy);
        QVERIFY(messages.size() > 200);
        QStringList faults;
        for (const Message& m : messages) {
            if (!m.finished || m.translation.isEmpty())
                faults << "untranslated: " + m.context + " " + m.source;
            else if (placeholders(m.source) != placeholders(m.translation))
                faults << "placeholders differ: " + m.context + " " + m.source;
            else if (japanese(m.translation))
                faults << "Japanese left: " + m.context + " " + m.translation;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // No Japanese text in the sources goes around the translations: each is in a call of
    // QCoreApplication::translate or marked by QT_TRANSLATE_NOOP, unless it is a design face's
    // name, the name of Japanese itself, the Japanese voice's words or the line said in both
    // languages before any window can open.
    void noTextGoesAroundTheTranslations()
    {
        const QStringList faces{"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "HG丸ｺﾞｼｯｸM-PRO", "ＤＦＰPOP体", "ＤＦPOP体",
                                "ＨＧｺﾞｼｯｸE-PRO", "日本語"};
        const QStringList ownWords{"windows/main/game_voice.cpp", "platform/desktop.cpp"};
        const QRegularExpression comment(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"),
                                         QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression literal(QStringLiteral("u?\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
        const QRegularExpression call(QStringLiteral("(QCoreApplication::translate|QT_TRANSLATE_NOOP)\\s*\\("));
        QStringList faults;
        QDirIterator files(BINGO_SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = QDir(BINGO_SOURCE_DIR "/src").relativeFilePath(path);
            if (ownWords.contains(relative))
                continue;
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(f.readAll());
            // Other texts first, so that no "//" inside one reads as a comment; then the comments
            // and the calls of the translations are blanked, keeping the offsets.
            auto blank = [&text](qsizetype from, qsizetype length) {
                for (qsizetype i = from; i < from + length; ++i)
                    if (text[i] != QLatin1Char('\n'))
                        text[i] = QLatin1Char(' ');
            };
            for (auto i = literal.globalMatch(text); i.hasNext();) {
                const auto m = i.next();
                if (!japanese(m.captured(1)))
                    text.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char('x')));
            }
            for (auto i = comment.globalMatch(text); i.hasNext();) {
                const auto m = i.next();
                blank(m.capturedStart(), m.capturedLength());
            }
            for (auto i = call.globalMatch(text); i.hasNext();) {
                const auto m = i.next();
                qsizetype end = m.capturedEnd();
                for (int depth = 1; end < text.size() && depth > 0; ++end)
                    depth += text[end] == QLatin1Char('(') ? 1 : text[end] == QLatin1Char(')') ? -1 : 0;
                blank(m.capturedStart(), end - m.capturedStart());
            }
            for (auto i = literal.globalMatch(text); i.hasNext();) {
                const QString found = i.next().captured(1);
                if (japanese(found) && !faces.contains(found))
                    faults << relative + ": " + found;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Every window in English has no Japanese left but the name of Japanese itself; in
    // Japanese every window is as designed.
    void windowsSpeakTheLanguage_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("English") << int(LanguageChoice::English);
        QTest::newRow("Japanese") << int(LanguageChoice::Japanese);
    }
    void windowsSpeakTheLanguage()
    {
        QFETCH(int, choice);
        App app(1, speaking(LanguageChoice(choice)));
        QStringList japaneseTexts;
        for (Form* f : app.svc.forms())
            for (const QString& t : textsOf(*f))
                if (japanese(t) && t != QStringLiteral("日本語"))
                    japaneseTexts << f->name() + ": " + t;
        if (LanguageChoice(choice) == LanguageChoice::English) {
            QVERIFY2(japaneseTexts.isEmpty(), qPrintable(japaneseTexts.join('\n')));
            QCOMPARE(test::find<QPushButton>(app.prog.Frmbingo, "Command1")->text(), QString("Next"));
        } else {
            QCOMPARE(test::find<QPushButton>(app.prog.Frmbingo, "Command1")->text(), QString("次のﾅﾝﾊﾞｰ"));
            QVERIFY(japaneseTexts.size() > 100);
        }
    }

    // 「ヘルプ」 opens the help file of the language, which explains every item of the menus as
    // they read in it.
    void helpOfTheLanguage_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << int(LanguageChoice::English) << "bingo_en.hlp";
        QTest::newRow("Japanese") << int(LanguageChoice::Japanese) << "bingo.hlp";
    }
    void helpOfTheLanguage()
    {
        QFETCH(int, choice);
        QFETCH(QString, file);
        App app(1, speaking(LanguageChoice(choice)));
        test::trigger(app.prog.Frmbingo, "mnuhelp");
        QCOMPARE(app.svc.helpShown, QStringList{file + " 3"});
        QFile help(findDataFile(file));
        QVERIFY2(help.open(QIODevice::ReadOnly), qPrintable(help.fileName()));
        const QString text = QString::fromUtf8(help.readAll());
        QStringList missing;
        for (QAction* a : app.prog.Frmbingo.window()->findChild<QMenuBar*>()->findChildren<QAction*>())
            if (!a->isSeparator() && !a->text().isEmpty() && !text.contains(a->text()))
                missing << a->objectName() + " " + a->text();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
    }

    // The keys every desktop program has, shown in the menus; Enter and Esc stay the buttons'.
    void usualKeys_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("help") << "mnuhelp" << QKeySequence(Qt::Key_F1);
        QTest::newRow("print") << "mnuinsatu" << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("exit") << "mnuowari" << QKeySequence(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("venue display") << "mnukaijou" << QKeySequence(Qt::Key_F11);
        QTest::newRow("undo a new game") << "mnutorikesi" << QKeySequence(Qt::CTRL | Qt::Key_Z);
    }
    void usualKeys()
    {
        QFETCH(QString, item);
        QFETCH(QKeySequence, key);
        App app;
        QAction* a = app.prog.Frmbingo.window()->findChild<QAction*>(item);
        QVERIFY(a);
        QCOMPARE(a->shortcut(), key);
        for (QAction* other : app.prog.Frmbingo.window()->findChildren<QAction*>())
            if (other != a)
                QVERIFY2(other->shortcut() != key, qPrintable(other->objectName()));
    }

    // The venue display comes back on its screen, at its place, full screen if it was, and open
    // if it was open at the end; the main window at its place. A screen that has gone leaves
    // the display to open as it would the first time.
    void placesComeBack_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("screenGone");
        QTest::newRow("window") << false << false;
        QTest::newRow("full screen") << true << false;
        QTest::newRow("screen gone") << true << true;
    }
    void placesComeBack()
    {
        QFETCH(bool, fullScreen);
        QFETCH(bool, screenGone);
        QTemporaryDir dir;
        const QString settings = dir.filePath("marlop-bingo.conf");
        const QRect venue(40, 50, 700, 400);
        {
            App app(1, test::settingsIn(settings));
            app.prog.Frmbingo.window()->move(70, 90);
            test::trigger(app.prog.Frmbingo, "mnukaijou");
            QWidget* w = app.prog.frmkaijou.window();
            w->setWindowState(Qt::WindowNoState);
            w->setGeometry(venue);
            if (fullScreen)
                app.prog.frmkaijou.Form_KeyDown(Qt::Key_F11);
            app.prog.Frmbingo.closeForEnd(false);
        }
        if (screenGone) {
            QSettings kept(settings, QSettings::IniFormat);
            kept.setValue("windows/frmkaijou/screen", "HDMI-gone");
        }
        App app(1, test::settingsIn(settings));
        QCOMPARE(app.prog.Frmbingo.window()->pos(), QPoint(70, 90));
        QVERIFY(app.prog.frmkaijou.visible());
        QWidget* w = app.prog.frmkaijou.window();
        if (screenGone) {
            QVERIFY(!w->isFullScreen());
            QVERIFY((w->geometry().center() - w->screen()->availableGeometry().center()).manhattanLength() <= 2);
            return;
        }
        QCOMPARE(w->isFullScreen(), fullScreen);
        QCOMPARE(fullScreen ? w->normalGeometry() : w->geometry(), venue);
    }

    // The faces chosen come back at the next start; one that has gone leaves the design's,
    // is told once and forgotten.
    void fontsComeBack_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed") << true;
        QTest::newRow("gone") << false;
    }
    void fontsComeBack()
    {
        QFETCH(bool, installed);
        QTemporaryDir dir;
        const QString settings = dir.filePath("marlop-bingo.conf");
        // A face of the Japanese fonts the tests install, which no design face stands for.
        const QString face = installed ? QString("IPAGothic") : QString("A Face Long Gone");
        QVERIFY(!installed || QFontDatabase::hasFamily(face));
        QString designFace;
        {
            App app(1, test::settingsIn(settings));
            designFace = test::label(app.prog.Frmbingo, "Label1").font().family();
            keepFont(app.svc, FontUse::Screen, face, true);
            keepFont(app.svc, FontUse::Print, face, false);
        }
        for (int run = 0; run < 2; ++run) {
            App app(1, test::settingsIn(settings));
            const QFont screen = test::label(app.prog.Frmbingo, "Label1").font();
            const QFont print = test::label(app.prog.frmprint, "Label4").font();
            if (installed) {
                QCOMPARE(screen.family(), face);
                QVERIFY(screen.bold());
                QCOMPARE(print.family(), face);
                QVERIFY(app.svc.notices.empty());
                continue;
            }
            QCOMPARE(screen.family(), designFace);
            QCOMPARE(app.svc.notices.size(), std::size_t(run == 0 ? 2 : 0));
        }
    }
};

BINGO_TEST_MAIN(TestLanguage)
#include "test_language.moc"
