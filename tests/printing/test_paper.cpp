// The choice of printer and paper: the dialog that makes it, the settings that keep it
// between runs, the print settings that show it and the print run that prints with it.

#include "core/paper.h"
#include "drive.h"
#include "platform/look.h"

#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

using namespace bingo;
using bingo::test::App;

namespace {

const QString kA4 = "iso_a4_210x297mm";
const QString kB5 = "jis_b5_182x257mm";
const QString kA3 = "iso_a3_297x420mm";
const QString kLetter = "na_letter_8.5x11in";

PaperSize size(const QString& name)
{
    return {name, paperSizeOf(name), {}};
}

// Two queues: the office's default one with three sizes, and the hall's with two, whose
// usual one is A3.
void offerTwoQueues(App& app)
{
    app.svc.recorder.queueList = {{"jimu", "事務室", true}, {"kaijou", "", false}};
    app.svc.recorder.offers["jimu"] = {.sizes = {size(kA4), size(kB5), size(kLetter)}, .usual = 0};
    app.svc.recorder.offers["kaijou"] = {.sizes = {size(kA4), size(kA3)}, .usual = 1};
}

QStringList items(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Opens "用紙とプリンター" from the menu and answers it.
void openPaper(App& app, const std::function<void(frmyousi&)>& answer)
{
    app.svc.modalAnswers.push_back([&app, answer](Form&) { answer(app.prog.frmyousi); });
    test::trigger(app.prog.Frmbingo, "mnuyousi");
}

// Chooses in the open dialog as the operator does: a printer, a size, a number of cards a
// page and ink saving, each by its caption.
void pick(frmyousi& dialog, const QString& printer, const QString& paper, const QString& option, bool inkSaving)
{
    FrmyousiControls& c = dialog.ctl();
    c.Combo1->setCurrentIndex(c.Combo1->findText(printer));
    c.Combo2->setCurrentIndex(c.Combo2->findText(paper));
    test::click(dialog, option);
    if (c.Check1->isChecked() != inkSaving)
        test::click(dialog, "Check1");
}

// What the print settings show of the choice: the line, or nothing and the designed size.
QString paperLine(App& app)
{
    QString line;
    app.svc.modalAnswers.push_back([&](Form& f) {
        Label& l = test::label(f, "lblyousi");
        const QSize inside = f.window()->findChild<QWidget*>("client")->size();
        if (l.visibleFlag()) {
            line = l.caption();
            // The line has a band of its own below the designed inside.
            QCOMPARE(inside, QSize(288, 183));
        } else {
            QCOMPARE(inside, QSize(288, 161));
        }
        test::click(f, "Command2");
    });
    test::click(app.prog.Frmbingo, "Command6");
    return line;
}

} // namespace

class TestPaper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A size is named as an office in Japan names it, whatever the queue calls it and
    // however it rounds the measures.
    void sizesByTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("mm");
        QTest::addColumn<QString>("label");
        QTest::newRow("A4") << kA4 << QSizeF(210, 297) << "A4";
        QTest::newRow("A4 without margins") << "iso_a4_210x297mm_borderless" << QSizeF(210, 297) << "A4";
        QTest::newRow("JIS B5") << kB5 << QSizeF(182, 257) << "B5";
        QTest::newRow("B5 rounded to points") << "custom_182.74x256.47mm_182.74x256.47mm" << QSizeF(182.74, 256.47) << "B5";
        QTest::newRow("ISO B5") << "iso_b5_176x250mm" << QSizeF(176, 250) << "ISO B5";
        QTest::newRow("postcard") << "jpn_hagaki_100x148mm" << QSizeF(100, 148) << "はがき";
        QTest::newRow("Letter") << kLetter << QSizeF(215.9, 279.4) << "Letter";
        QTest::newRow("A0") << "iso_a0_841x1189mm" << QSizeF(841, 1189) << "A0";
        QTest::newRow("C5 envelope") << "iso_c5_162x229mm" << QSizeF(162, 229) << "C5";
        QTest::newRow("a size without a short name") << "na_executive_7.25x10.5in" << QSizeF(184.15, 266.7)
                                                     << "184 × 267 mm";
        QTest::newRow("a name that is no PWG name") << "Postcard.Fullbleed" << QSizeF(100, 100) << "100 × 100 mm";
    }
    void sizesByTheirNames()
    {
        QFETCH(QString, name);
        QFETCH(QSizeF, mm);
        QFETCH(QString, label);
        QCOMPARE(paperLabel({name, mm, {}}), label);
    }

    // The dialog lists A4 first, then the other common sizes in their order, then the rest
    // as the printer gave them, each size once: where a queue offers it with and without
    // margins, with them.
    void sizesInTheDialogsOrder()
    {
        const QMarginsF edge(3, 3, 3, 3);
        const std::vector<PaperSize> listed = listedPapers({
            {"na_executive_7.25x10.5in", paperSizeOf("na_executive_7.25x10.5in"), edge},
            {"iso_a3_297x420mm_borderless", QSizeF(297, 420), {}},
            {"iso_a4_210x297mm_borderless", QSizeF(210, 297), {}},
            {"iso_c5_162x229mm", QSizeF(162, 229), edge},
            {kA4, QSizeF(210, 297), edge},
            {"custom_182.74x256.47mm_182.74x256.47mm", QSizeF(182.74, 256.47), edge},
            {"iso_a3_297x420mm", QSizeF(297, 420), edge},
        });
        QStringList names;
        for (const PaperSize& s : listed)
            names << s.name;
        QCOMPARE(names, QStringList({kA4, "custom_182.74x256.47mm_182.74x256.47mm", "iso_a3_297x420mm",
                                     "na_executive_7.25x10.5in", "iso_c5_162x229mm"}));
    }

    void menuItemComesBeforeCardPrinting()
    {
        App app;
        QStringList names;
        for (QAction* a : test::find<QMenu>(app.prog.Frmbingo, "mnuprint")->actions())
            names << a->objectName();
        QCOMPARE(names, QStringList({"mnupricol", "mnuprev", "mnupreoff", "mnuyousi", "mnuinsatu", "mnusep(2)", "mnutaikai"}));
        QCOMPARE(app.prog.Frmbingo.window()->findChild<QAction*>("mnuyousi")->text(), QString("用紙とプリンター"));
    }

    // With no choice ever made the dialog offers the default printer on its usual paper,
    // one card a page, in colour; each printer lists its own sizes, A4 first, and keeps
    // the size chosen where it has it.
    void dialogOffersEachPrintersSizes()
    {
        App app;
        offerTwoQueues(app);
        bool answered = false;
        openPaper(app, [&](frmyousi& d) {
            FrmyousiControls& c = d.ctl();
            QCOMPARE(d.window()->windowTitle(), QString("用紙とプリンター"));
            QCOMPARE(items(c.Combo1), QStringList({"jimu（事務室）［既定］", "kaijou", "PDF に保存"}));
            QCOMPARE(c.Combo1->currentIndex(), 0);
            QCOMPARE(items(c.Combo2), QStringList({"A4", "B5", "Letter"}));
            QCOMPARE(c.Combo2->currentText(), QString("A4"));
            QVERIFY(c.Option1->isChecked() && !c.Option2->isChecked() && !c.Option3->isChecked());
            QVERIFY(!c.Check1->isChecked());
            QCOMPARE(d.window()->focusWidget(), c.Combo1);

            c.Combo1->setCurrentIndex(1);
            QCOMPARE(items(c.Combo2), QStringList({"A4", "A3"}));
            QCOMPARE(c.Combo2->currentText(), QString("A4"));
            c.Combo1->setCurrentIndex(0);
            c.Combo2->setCurrentIndex(1);
            // B5 is not the hall's: its usual A3 stands in.
            c.Combo1->setCurrentIndex(1);
            QCOMPARE(c.Combo2->currentText(), QString("A3"));
            c.Combo1->setCurrentIndex(2);
            QCOMPARE(items(c.Combo2), QStringList({"A4", "B5", "A5", "A3", "B4", "Letter", "Legal", "はがき"}));
            QCOMPARE(c.Combo2->currentText(), QString("A3"));
            test::click(d, "Command2");
            answered = true;
        });
        QVERIFY(answered);
        QVERIFY(!app.prog.frmyousi.loaded());
        QCOMPARE(app.svc.stuckModals, QStringList());
    }

    // "OK" keeps the choice: the print settings show it on a line of their own, the print
    // run prints with it, and it outlives the program.
    void choiceIsKeptAndUsed_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("inkSaving");
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QString>("line");
        QTest::newRow("PDF, A4, 4 a page") << "PDF に保存" << "A4" << "Option3" << false << "" << kA4 << 4
                                           << "A4・4 枚／ページ・PDF";
        QTest::newRow("hall, A3, 2 a page, ink saving") << "kaijou" << "A3" << "Option2" << true << "kaijou" << kA3 << 2
                                                        << "A3・2 枚／ページ・kaijou・インク節約";
        QTest::newRow("office as offered") << "jimu（事務室）［既定］" << "A4" << "Option1" << false << "jimu" << kA4 << 1
                                           << "A4・1 枚／ページ・jimu";
        QTest::newRow("office, B5") << "jimu（事務室）［既定］" << "B5" << "Option1" << false << "jimu" << kB5 << 1
                                    << "B5・1 枚／ページ・jimu";
    }
    void choiceIsKeptAndUsed()
    {
        QFETCH(QString, printer);
        QFETCH(QString, paper);
        QFETCH(QString, option);
        QFETCH(bool, inkSaving);
        QFETCH(QString, queue);
        QFETCH(QString, paperName);
        QFETCH(int, perPage);
        QFETCH(QString, line);
        QTemporaryDir folder;
        const QString file = folder.filePath("marlop-bingo.conf");
        {
            App app;
            app.svc.settingsFileInUse = file;
            offerTwoQueues(app);
            QCOMPARE(paperLine(app), QString());
            openPaper(app, [&](frmyousi& d) {
                pick(d, printer, paper, option, inkSaving);
                test::click(d, "Command1");
            });
            QVERIFY(!app.prog.frmyousi.loaded());
            QVERIFY(app.svc.notices.empty());
            QCOMPARE(paperLine(app), line);
            app.print("3");
            QCOMPARE(int(app.svc.recorder.jobs.size()), 1);
            const std::optional<PaperChoice>& used = app.svc.recorder.jobs.back().choice;
            QVERIFY(used);
            QCOMPARE(used->printer, queue);
            QCOMPARE(used->paper.name, paperName);
            QCOMPARE(used->paper.mm, paperSizeOf(paperName));
            QCOMPARE(used->perPage, perPage);
            QCOMPARE(used->inkSaving, inkSaving);
            // Each card is still a sheet of its own, with its own serial.
            QCOMPARE(int(app.svc.recorder.printedPages().size()), 3);
            QCOMPARE(app.prog.frminsatu.insatumaime, 3);
        }

        // The next run of the program shows and uses the same choice.
        App next;
        next.svc.settingsFileInUse = file;
        offerTwoQueues(next);
        QCOMPARE(paperLine(next), line);
        openPaper(next, [&](frmyousi& d) {
            FrmyousiControls& c = d.ctl();
            QCOMPARE(c.Combo1->currentText(), printer);
            QCOMPARE(c.Combo2->currentText(), paper);
            QVERIFY(test::find<QAbstractButton>(d, option)->isChecked());
            QCOMPARE(c.Check1->isChecked(), inkSaving);
            test::click(d, "Command2");
        });
        next.print("1");
        QCOMPARE(next.svc.recorder.jobs.back().choice->perPage, perPage);
    }

    // Every way out but "OK" leaves the choice as it was: here, none, so the print run
    // prints exactly as it always has.
    void waysOutWithoutChoosing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("キャンセル") << "Command2";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("window manager's close request") << "close";
    }
    void waysOutWithoutChoosing()
    {
        QFETCH(QString, how);
        App app;
        offerTwoQueues(app);
        openPaper(app, [&](frmyousi& d) {
            pick(d, "kaijou", "A3", "Option3", true);
            test::answer(d, how);
        });
        QVERIFY(!app.prog.frmyousi.loaded());
        QCOMPARE(app.svc.stuckModals, QStringList());
        QVERIFY(app.svc.openSettings()->allKeys().isEmpty());
        QCOMPARE(paperLine(app), QString());
        app.print("2");
        QVERIFY(!app.svc.recorder.jobs.back().choice);
    }

    void enterIsOk()
    {
        App app;
        openPaper(app, [&](frmyousi& d) {
            test::click(d, "Option2");
            test::press(d, Qt::Key_Return);
        });
        QVERIFY(!app.prog.frmyousi.loaded());
        QCOMPARE(paperLine(app), QString("A4・2 枚／ページ・PDF"));
    }

    // A printer chosen once that the spooler no longer lists stays the choice, marked, until
    // the operator chooses another; the print run then says that it is not there.
    void goneQueueStaysChosen()
    {
        App app;
        offerTwoQueues(app);
        writePaperChoice(*app.svc.openSettings(), {.printer = "gone", .paper = size(kB5), .perPage = 2, .inkSaving = false});
        openPaper(app, [&](frmyousi& d) {
            FrmyousiControls& c = d.ctl();
            QCOMPARE(items(c.Combo1), QStringList({"gone（見つかりません）", "jimu（事務室）［既定］", "kaijou", "PDF に保存"}));
            QCOMPARE(c.Combo1->currentIndex(), 0);
            QCOMPARE(c.Combo2->currentText(), QString("B5"));
            test::click(d, "Command1");
        });
        QCOMPARE(readPaperChoice(*app.svc.openSettings())->printer, QString("gone"));
        QCOMPARE(paperLine(app), QString("B5・2 枚／ページ・gone"));
    }

    // What the settings hold is read with care: a value the dialog could not have written
    // (a file edited by hand, or from another version) is no choice at all.
    void keptValuesAreChecked_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("choice");
        QTest::newRow("as written") << "" << QVariant() << true;
        QTest::newRow("3 a page") << "perPage" << QVariant(3) << false;
        QTest::newRow("0 a page") << "perPage" << QVariant(0) << false;
        QTest::newRow("a page count that is no number") << "perPage" << QVariant("many") << false;
        QTest::newRow("no paper") << "paper" << QVariant("") << false;
        QTest::newRow("paper without width") << "widthMm" << QVariant(0) << false;
        QTest::newRow("paper of 5 m") << "heightMm" << QVariant(5000) << false;
        QTest::newRow("width that is no number") << "widthMm" << QVariant("wide") << false;
    }
    void keptValuesAreChecked()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, choice);
        App app;
        {
            const std::unique_ptr<QSettings> settings = app.svc.openSettings();
            writePaperChoice(*settings, {.printer = {}, .paper = size(kB5), .perPage = 4, .inkSaving = true});
            if (!key.isEmpty())
                settings->setValue("paper/" + key, value);
        }
        QCOMPARE(paperLine(app), choice ? QString("B5・4 枚／ページ・PDF・インク節約") : QString());
        app.print("1");
        QCOMPARE(bool(app.svc.recorder.jobs.back().choice), choice);
    }

    // Settings that cannot be written are told, with the dialog left open; the choice is
    // not taken, since it would be gone at the next start.
    void unsavedChoiceIsTold()
    {
        QTemporaryDir folder;
        QFile blocker(folder.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        App app;
        app.svc.settingsFileInUse = folder.filePath("blocker/marlop-bingo.conf");
        openPaper(app, [&](frmyousi& d) {
            test::click(d, "Option3");
            test::click(d, "Command1");
            QVERIFY(d.visible());
            QCOMPARE(int(app.svc.notices.size()), 1);
            test::click(d, "Command2");
        });
        QCOMPARE(app.svc.stuckModals, QStringList());
        QCOMPARE(app.svc.notices.back().first, Notice::Problem);
        QVERIFY2(app.svc.notices.back().second.contains(folder.filePath("blocker/marlop-bingo.conf")),
                 qPrintable(app.svc.notices.back().second));
        QCOMPARE(paperLine(app), QString());
        app.print("1");
        QVERIFY(!app.svc.recorder.jobs.back().choice);
    }

    // A settings file that cannot be read (cut short, or not the program's) is no choice,
    // and "OK" replaces it without a false alarm, also when it broke while the dialog was open.
    void unreadableSettingsAreReplaced_data()
    {
        QTest::addColumn<bool>("whileOpen");
        QTest::newRow("before the program started") << false;
        QTest::newRow("while the dialog was open") << true;
    }
    void unreadableSettingsAreReplaced()
    {
        QFETCH(bool, whileOpen);
        QTemporaryDir folder;
        const QString file = folder.filePath("marlop-bingo.conf");
        auto breakFile = [&] {
            QFile broken(file);
            QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
            broken.write("[paper\nperPage=\"4\n\xff\xfe");
        };
        if (!whileOpen)
            breakFile();
        App app;
        app.svc.settingsFileInUse = file;
        QCOMPARE(paperLine(app), QString());
        openPaper(app, [&](frmyousi& d) {
            if (whileOpen)
                breakFile();
            test::click(d, "Option2");
            test::click(d, "Command1");
        });
        QVERIFY2(app.svc.notices.empty(), qPrintable(app.svc.notices.empty() ? "" : app.svc.notices.back().second));
        QVERIFY(!app.prog.frmyousi.loaded());
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY2(text.contains("perPage=2") && !text.contains("\xff"), text.constData());
    }

    // A choice whose printer cannot begin is told before anything is printed: no job, no
    // serial, the sample still in the preview.
    void refusedChoicePrintsNothing()
    {
        App app;
        app.svc.recorder.failAtBegin = true;
        writePaperChoice(*app.svc.openSettings(), {.printer = "jimu", .paper = size(kA4), .perPage = 4, .inkSaving = false});
        app.print("5");
        QVERIFY(app.svc.recorder.jobs.empty());
        QCOMPARE(app.prog.frminsatu.insatumaime, 0);
        QCOMPARE(test::label(app.prog.frmprint, "Label4").caption(), QString("10"));
        QCOMPARE(app.svc.notices.back().first, Notice::Problem);
    }
};

BINGO_TEST_MAIN(TestPaper)
#include "test_paper.moc"
