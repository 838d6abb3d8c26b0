/*
 * Checks the font commands and the help by running them as a user would and reading back what
 * changed. Fonts are compared through snapshots: a test records the labels' fonts, queues the font
 * dialog's answer in the test services, triggers the menu item and records again. The answer has
 * to be queued before the trigger, since the command takes it while it runs. The help tests read
 * the help file as text, or put it into a viewer and work its links and search. One of them ties
 * the colour names in the help to the colours the program draws.
 */
#include "core/numbers.h"
#include "drive.h"
#include "platform/datadir.h"
#include "platform/help_viewer.h"
#include "platform/look.h"

#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>

using namespace bingo;
using bingo::test::App;

namespace {

struct FontState {
    QString name;
    double size;
    bool bold;
    bool italic;
    // Compares the size as an exact double, so a label whose size was recomputed and came out
    // slightly different counts as changed.
    bool operator==(const FontState&) const = default;
};

FontState state(const Label& l)
{
    return {l.fontName(), l.fontSize(), l.fontBold(), l.fontItalic()};
}

// Size and italic stay at QFont's defaults, so a command that copied the whole font instead of
// face and boldness would show up as a changed size.
QFont chosen(const char* family, bool bold)
{
    QFont f(QString::fromUtf8(family));
    f.setBold(bold);
    return f;
}

// Every label of the windows, by window and name, with its font.
QMap<QString, FontState> allLabels(App& app)
{
    // Keys read like "frmdeme.Label1(2)", the form's name and the label's object name. A form
    // whose window() is null adds no entries, so a test that wants the board's labels has to load
    // the board before the snapshot.
    QMap<QString, FontState> fonts;
    for (Form* f : std::initializer_list<Form*>{&app.prog.Frmbingo, &app.prog.frmdeme, &app.prog.frmbig,
                                                 &app.prog.frmcard, &app.prog.frmprint, &app.prog.frmsyo, &app.prog.frmkaad})
        if (f->window())
            for (Label* l : f->window()->findChildren<Label*>())
                fonts[f->name() + "." + l->objectName()] = state(*l);
    return fonts;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// and "_data". Tests that need the program build their own App, so no App object carries a chosen
// font from one test to the next.
class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The chosen face and boldness go onto exactly the targets named here; every label keeps
    // its size and italic, and no other label changes.
    void fontCommandsSetFaceAndBoldOnly_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("targets");
        QStringList screen{"Frmbingo.Label1",  "Frmbingo.lblkigou", "Frmbingo.lblkaisuu",
                           "Frmbingo.lbl1mae", "Frmbingo.lbl2mae",  "Frmbingo.lbl3mae"};
        for (int k = 0; k <= 3; ++k)
            screen << QString("frmdeme.Label1(%1)").arg(k);
        // Index 0 belongs to the board too, so the range gives 76 labels, not 75.
        for (int n = 0; n <= 75; ++n)
            screen << QString("frmdeme.Lbldeme(%1)").arg(n);
        QStringList print{"frmprint.Label4"};
        for (int i = 0; i <= 4; ++i)
            print << QString("frmprint.Lblmoji(%1)").arg(i);
        for (int k = 1; k <= 25; ++k)
            print << QString("frmprint.Lblcard(%1)").arg(k);
        // Both values are needed: with bold alone, a command that sets boldness but never clears
        // it would pass.
        for (bool bold : {true, false}) {
            QTest::addRow("screen, bold %d", bold) << "mnufont" << bold << 1 << screen;
            QTest::addRow("print, bold %d", bold) << "mnupricol" << bold << 2 << print;
        }
    }
    void fontCommandsSetFaceAndBoldOnly()
    {
        QFETCH(QString, command);
        QFETCH(bool, bold);
        QFETCH(int, flags);
        QFETCH(QStringList, targets);
        // Guards the lists built in the data slot: 6 + 4 + 76 = 86 labels for the screen, 1 + 5 +
        // 25 = 31 for print.
        QCOMPARE(targets.size(), command == "mnufont" ? 86 : 31);
        App app;
        // The screen command loads the board by itself, but then its labels would be missing from
        // the first snapshot.
        app.prog.frmdeme.Load();
        const QMap<QString, FontState> before = allLabels(app);
        // The comparison below walks the snapshot's keys, so a misspelt target would go unnoticed
        // without this check.
        for (const QString& name : targets)
            QVERIFY2(before.contains(name), qPrintable(name));
        app.svc.fontAnswers.push_back(chosen("IPAGothic", bold));
        test::trigger(app.prog.Frmbingo, command);
        QCOMPARE(app.svc.fontDialogs, QList<int>{flags});
        const QMap<QString, FontState> after = allLabels(app);
        // Each label is held against its own earlier state, with face and boldness replaced if it
        // is a target. This one loop therefore proves both that the targets changed and that the
        // others did not.
        for (auto it = before.begin(); it != before.end(); ++it) {
            FontState expected = it.value();
            if (targets.contains(it.key())) {
                expected.name = "IPAGothic";
                expected.bold = bold;
            }
            QVERIFY2(after[it.key()] == expected, qPrintable(it.key()));
        }
        // The number on show stays italic and 80.25 points whatever the boldness; the print
        // sheet's cells keep 30 points.
        QCOMPARE(after["Frmbingo.Label1"].italic, true);
        QCOMPARE(after["Frmbingo.Label1"].size, 80.25);
        QCOMPARE(after["frmprint.Lblcard(13)"].size, 30.0);
    }

    // The print run changes captions and colours only: the chosen font reaches the paper.
    void printFontReachesThePrintedPages()
    {
        App app;
        app.svc.fontAnswers.push_back(chosen("RocknRoll One", true));
        test::trigger(app.prog.Frmbingo, "mnupricol");
        QStringList faces;
        // Runs during the print run, after each page, so it sees the fonts as they are when the
        // page is made and not just once the run is over.
        app.svc.recorder.afterPage = [&](int) {
            faces << app.prog.frmprint.Lblcard(7).fontName() << app.prog.frmprint.ctl().Label4->fontName();
        };
        app.print("2");
        // Two faces are noted per page, so four entries stand for two pages.
        QCOMPARE(faces, QStringList(4, "RocknRoll One"));
        QVERIFY(app.prog.frmprint.Lblcard(7).fontBold());
        QVERIFY(!app.prog.frmprint.visible());
    }

    // The chosen face lives in the loaded board. The command loads it without showing it, and
    // opening it with Command3 keeps the face; closing drops the board, and the next Command3
    // brings a new one with the design's face and boldness.
    void screenFontLoadsTheBoardUntilItIsClosed()
    {
        App app;
        QVERIFY(!app.prog.frmdeme.loaded());
        app.svc.fontAnswers.push_back(chosen("IPAGothic", false));
        test::trigger(app.prog.Frmbingo, "mnufont");
        QVERIFY(app.prog.frmdeme.loaded());
        QVERIFY(!app.prog.frmdeme.visible());
        test::click(app.prog.Frmbingo, "Command3");
        QCOMPARE(app.prog.frmdeme.Lbldeme(0).fontName(), QString("IPAGothic"));
        QCOMPARE(app.prog.frmdeme.Lbldeme(0).fontBold(), false);
        test::requestClose(app.prog.frmdeme);
        test::click(app.prog.Frmbingo, "Command3");
        QCOMPARE(app.prog.frmdeme.Lbldeme(0).fontName(), QString("ＭＳ Ｐゴシック"));
        QCOMPARE(app.prog.frmdeme.Lbldeme(0).fontBold(), true);
    }

    void cancelledFontDialogChangesNothing()
    {
        App app;
        const QMap<QString, FontState> before = allLabels(app);
        // One cancelled answer for each of the two commands triggered below.
        app.svc.fontAnswers.push_back(std::nullopt);
        app.svc.fontAnswers.push_back(std::nullopt);
        test::trigger(app.prog.Frmbingo, "mnufont");
        test::trigger(app.prog.Frmbingo, "mnupricol");
        QCOMPARE(allLabels(app), before);
        // A cancelled dialog must not even load the board, which the screen command does once a
        // font is chosen.
        QVERIFY(!app.prog.frmdeme.loaded());
        QCOMPARE(app.prog.Frmbingo.CommonDialog1.FontName, QString());
    }

    // The help file explains every command of the menu bar, and each of its links leads to a
    // place in it.
    void helpFileCoversEveryMenuItem()
    {
        App app;
        QFile file(findDataFile("bingo.hlp"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString help = QString::fromUtf8(file.readAll());
        QStringList missing;
        for (QAction* a : app.prog.Frmbingo.window()->findChild<QMenuBar*>()->findChildren<QAction*>())
            if (!a->isSeparator() && !a->text().isEmpty() && !help.contains(a->text()))
                missing << a->objectName() + " " + a->text();
        // Takes the links within the file, those whose address starts with "#"; each needs an
        // anchor with exactly that name.
        QRegularExpressionMatchIterator links = QRegularExpression("href=\"#([^\"]+)\"").globalMatch(help);
        int count = 0;
        while (links.hasNext()) {
            const QString target = links.next().captured(1);
            ++count;
            if (!help.contains("name=\"" + target + "\""))
                missing << "#" + target;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
        // Without a minimum, a pattern that matched no link would let the check above pass with
        // nothing tested.
        QVERIFY(count > 10);
    }

    // Asked again, the viewer shows the contents again; nothing else changes.
    void helpCommandAsksForTheContents()
    {
        App app;
        // A drawn number and a chosen font give the help command something to disturb; on a fresh
        // program an unwanted reset could go unseen.
        app.drawNumber(9);
        app.svc.fontAnswers.push_back(chosen("IPAGothic", true));
        test::trigger(app.prog.Frmbingo, "mnufont");
        // A reference, so the checks below read the dialog's state after the help command, while
        // the log is a copy taken before it.
        const CommonDialog& d = app.prog.Frmbingo.CommonDialog1;
        const QStringList log = app.svc.log;
        test::trigger(app.prog.Frmbingo, "mnuhelp");
        test::trigger(app.prog.Frmbingo, "mnuhelp");
        QCOMPARE(app.svc.helpShown, (QStringList{"bingo.hlp 3", "bingo.hlp 3"}));
        QCOMPARE(d.Flags, 1);
        QCOMPARE(d.FontName, QString("IPAGothic"));
        QCOMPARE(d.FontBold, true);
        QCOMPARE(app.svc.log, log);
        QCOMPARE(int(app.prog.m.kaisuu), 1);
    }

    void helpViewerShowsTheFileOrSaysWhatIsWrong_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("shown");
        QTest::newRow("present") << "<h1>目次</h1><p>Enter で次のナンバー</p>" << true << "目次";
        // Empty content means that no file is written. This row and the next differ in readable,
        // which decides whether a folder is put in the file's place.
        QTest::newRow("missing") << QString() << true << "ヘルプファイル「bingo.hlp」が見つかりません。";
        QTest::newRow("unreadable") << QString() << false << "ヘルプファイル「bingo.hlp」を読み込めません。";
    }
    void helpViewerShowsTheFileOrSaysWhatIsWrong()
    {
        QFETCH(QString, content);
        QFETCH(bool, readable);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath("bingo.hlp");
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        }
        // A folder in the file's place cannot be read, whoever runs the test.
        if (!readable)
            QVERIFY(QDir(dir.path()).mkdir("bingo.hlp"));
        HelpViewer viewer;
        viewer.showContents("bingo.hlp", path);
        QVERIFY(viewer.isVisible());
        QVERIFY(viewer.browser()->toPlainText().startsWith(shown));
        // Just the row with a real help text contains this word; the error texts are not searched.
        if (content.contains("Enter")) {
            QVERIFY(viewer.find("次のナンバー"));
            QCOMPARE(viewer.browser()->textCursor().selectedText(), QString("次のナンバー"));
            QVERIFY(!viewer.find("存在しない言葉"));
        }
    }
    // Our own help file, as the viewer shows it: its contents' links lead to their sections,
    // a link out of the file leads nowhere, and the find bar finds its words.
    void helpViewerFollowsTheFilesOwnLinks()
    {
        HelpViewer viewer;
        QCOMPARE(viewer.showContents("bingo.hlp", findDataFile("bingo.hlp")), QString());
        QTextBrowser* browser = viewer.browser();
        QVERIFY(browser->toPlainText().startsWith("marlop BINGO! ヘルプ"));
        QScrollBar* bar = browser->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        // Emitting the signal stands in for a click. Neither a link to another file nor one that
        // names the help file before its "#" may move the view; a bare "#print" does.
        Q_EMIT browser->anchorClicked(QUrl("file:///etc/passwd"));
        Q_EMIT browser->anchorClicked(QUrl("bingo.hlp#print"));
        QCOMPARE(bar->value(), 0);
        Q_EMIT browser->anchorClicked(QUrl("#print"));
        const int atPrint = bar->value();
        QVERIFY(atPrint > 0);
        Q_EMIT browser->anchorClicked(QUrl("#keys"));
        // The keys section stands above the print section, so this link has to scroll back up.
        QVERIFY(bar->value() < atPrint);
        QVERIFY(viewer.find("カードの印刷"));
        QCOMPARE(browser->textCursor().selectedText(), QString("カードの印刷"));
    }

    // The help tells the letters' colours by the names of the colours the program draws them
    // in: each name with the range of hue it covers and, for yellow, which is another colour
    // when dark, the brightness it says.
    void helpNamesTheLetterColours()
    {
        enum class Brightness { Any, Bright, Dark };
        struct ColourName {
            const char* name;
            int hueFrom, hueTo; // degrees; a range across 0 runs from 345 to 15
            Brightness brightness;
        };
        // The two yellows share the hues 45 to 70 and differ in brightness alone. Other ranges
        // overlap, as at 200 to 210, which is harmless because the name is looked up first and the
        // colour is then tested against that entry.
        const ColourName kNames[] = {
            {"青", 200, 260, Brightness::Any},   {"赤", 345, 15, Brightness::Any},
            {"紫", 270, 320, Brightness::Any},   {"緑", 90, 150, Brightness::Any},
            {"黄色", 45, 70, Brightness::Bright}, {"暗い黄色", 45, 70, Brightness::Dark},
            {"水色", 180, 210, Brightness::Bright}, {"黄緑がかった水色", 150, 190, Brightness::Bright},
        };
        QFile f(findDataFile("bingo.hlp"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(f.readAll());
        // Captures the five names in the order B, I, N, G, O, so capture column + 1 belongs to the
        // letter of that column.
        const QRegularExpressionMatch list =
            QRegularExpression("（B (\\S+?)、I (\\S+?)、N (\\S+?)、G (\\S+?)、O (\\S+?)）").match(help);
        QVERIFY(list.hasMatch());
        for (int column = 0; column < 5; ++column) {
            const QString said = list.captured(column + 1);
            // Takes the first number of each letter's column: 1, 16, 31, 46 and 61.
            const QColor drawn = toQColor(letterColour(1 + 15 * column));
            const QString what = said + " " + drawn.name();
            // A name in the help that the table lacks fails the test, so a new colour name needs
            // its own entry here.
            const auto name = std::find_if(std::begin(kNames), std::end(kNames),
                                           [&](const ColourName& n) { return said == QString::fromUtf8(n.name); });
            QVERIFY2(name != std::end(kNames), qPrintable(what));
            const int hue = drawn.hsvHue();
            // A range that starts above its end runs across 0, so one bound is enough: for 345 to
            // 15, hues 350 and 5 pass and 20 fails. An ordinary range needs both bounds.
            const bool inRange = name->hueFrom <= name->hueTo ? hue >= name->hueFrom && hue <= name->hueTo
                                                              : hue >= name->hueFrom || hue <= name->hueTo;
            QVERIFY2(inRange, qPrintable(what));
            // A value below 224 counts as dark: 200 fits the dark yellow and fails the plain one,
            // while 224 itself is still bright.
            if (name->brightness != Brightness::Any)
                QVERIFY2((drawn.value() < 224) == (name->brightness == Brightness::Dark), qPrintable(what));
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included here, after the
// class.
BINGO_TEST_MAIN(TestSettings)
#include "test_settings.moc"
