// The manual pages as their sources stand: the keys they list for a window are the keys that
// window takes, and the files they name are where the program keeps its records.

#include "drive.h"
#include "platform/desktop.h"
#include "platform/look.h"
#include "app/qt_services.h"
#include "storage/database.h"
#include "storage/journal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>

using namespace bingo;
using bingo::test::App;

namespace {

const QString kEnglish = QStringLiteral(BINGO_TEST_SOURCE_MAN_DIR "/marlop-bingo.6");
const QString kJapanese = QStringLiteral(BINGO_TEST_SOURCE_MAN_DIR "/ja/marlop-bingo.6");

QStringList pageLines(const QString& page)
{
    QFile f(page);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// The text of a line as it reads, without the roff escapes that only set fonts, allow or
// forbid a break, or draw a quote or an arrow.
QString plain(QString line)
{
    static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
    line.remove(font);
    line.replace(QLatin1String("\\(->"), QStringLiteral("→"));
    line.replace(QLatin1String("\\(dq"), QLatin1String("\""));
    line.replace(QLatin1String("\\-"), QLatin1String("-"));
    line.replace(QLatin1String("\\ "), QLatin1String(" "));
    line.remove(QLatin1String("\\%"));
    return line;
}

// The argument of a macro line (".SS Main window", ".B Enter, Space"), without its quotes.
QString argument(const QString& line)
{
    QString arg = plain(line.section(QLatin1Char(' '), 1));
    arg.remove(QLatin1Char('"'));
    return arg.trimmed();
}

// The keys tagged in one subsection of the keys section: every ".TP" tag, split at its commas.
QStringList documentedKeys(const QString& page, const QString& section, const QString& subsection)
{
    QStringList keys;
    bool inSection = false;
    bool inSubsection = false;
    const QStringList lines = pageLines(page);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String(".SH "))) {
            inSection = argument(line) == section;
            inSubsection = false;
        } else if (inSection && line.startsWith(QLatin1String(".SS "))) {
            inSubsection = argument(line) == subsection;
        } else if (inSubsection && line == QLatin1String(".TP") && i + 1 < lines.size()) {
            for (const QString& key : argument(lines[i + 1]).split(QLatin1Char(',')))
                keys << key.trimmed();
        }
    }
    keys.sort();
    return keys;
}

// A key as the manual writes it: the two Enter keys are one to the operator.
QString manualName(const QKeySequence& key)
{
    const QString name = key.toString(QKeySequence::PortableText);
    static const QHash<QString, QString> names{{QStringLiteral("Return"), QStringLiteral("Enter")},
                                               {QStringLiteral("PgDown"), QStringLiteral("PageDown")},
                                               {QStringLiteral("Right"), QStringLiteral("→")}};
    return names.value(name, name);
}

// Every key the window takes: its own shortcuts and those of its menu items.
QStringList boundKeys(Form& form)
{
    QStringList keys;
    for (const QShortcut* s : form.window()->findChildren<QShortcut*>())
        keys << manualName(s->key());
    for (const QAction* a : form.window()->findChildren<QAction*>())
        if (!a->shortcut().isEmpty())
            keys << manualName(a->shortcut());
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

// The text of a page's files section, its escapes read.
QString filesSection(const QString& page, const QString& section)
{
    QStringList text;
    bool inSection = false;
    for (const QString& line : pageLines(page)) {
        if (line.startsWith(QLatin1String(".SH ")))
            inSection = argument(line) == section;
        else if (inSection)
            text << plain(line);
    }
    return text.join(QLatin1Char('\n'));
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The windows whose keys are the game's commands, each in its subsection of both pages,
    // which list exactly the keys it takes: none missing, none that it does not take.
    void keysOfEachWindowAreListed_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("subsection");
        QTest::addColumn<QString>("window");
        QTest::newRow("English, main window") << kEnglish << "KEYS" << "Main window" << "Frmbingo";
        QTest::newRow("English, big number") << kEnglish << "KEYS" << "Big number window" << "frmbig";
        QTest::newRow("English, venue display") << kEnglish << "KEYS" << "Venue display" << "frmkaijou";
        QTest::newRow("Japanese, main window") << kJapanese << "キー操作" << "メイン画面" << "Frmbingo";
        QTest::newRow("Japanese, big number") << kJapanese << "キー操作" << "ナンバー拡大" << "frmbig";
        QTest::newRow("Japanese, venue display") << kJapanese << "キー操作" << "会場表示" << "frmkaijou";
    }
    void keysOfEachWindowAreListed()
    {
        QFETCH(QString, page);
        QFETCH(QString, section);
        QFETCH(QString, subsection);
        QFETCH(QString, window);
        App app;
        Form& form = test::window(app.prog, window);
        form.Show();
        const QStringList bound = boundKeys(form);
        QVERIFY(!bound.isEmpty());
        QCOMPARE(documentedKeys(page, section, subsection), bound);
    }

    // The files the program keeps in the home folder, as the real program names them, are in
    // the files section of both pages.
    void filesOfTheHomeFolderAreListed_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("file");
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        setUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QtServices real;
        const QDir data(real.dataFolder());
        const QStringList files{data.filePath(Database::fileName()), data.filePath(Journal::lockFileName()),
                                real.openSettings()->fileName()};
        for (QString file : files) {
            QVERIFY2(file.startsWith(home.path() + QLatin1Char('/')), qPrintable(file));
            file.replace(0, home.path().size(), QStringLiteral("~"));
            QTest::addRow("English, %s", qPrintable(file)) << kEnglish << "FILES" << file;
            QTest::addRow("Japanese, %s", qPrintable(file)) << kJapanese << "ファイル" << file;
        }
    }
    void filesOfTheHomeFolderAreListed()
    {
        QFETCH(QString, page);
        QFETCH(QString, section);
        QFETCH(QString, file);
        const QString text = filesSection(page, section);
        QVERIFY2(text.contains(QStringLiteral(".I ") + file + QLatin1Char('\n')), qPrintable(text));
    }
};

BINGO_TEST_MAIN(TestManual)
#include "test_manual.moc"
