#include "drive.h"
#include "platform/look.h"

#include <QInputMethodEvent>
#include <QPushButton>

#include <set>

using namespace bingo;
using bingo::test::App;
using bingo::test::PrintedPage;

namespace {

// How the operator fills in the print settings before pressing a button.
struct Settings {
    QString count;
    QString option; // Option1, Option3 or Option4; empty: none clicked
    QString button = QStringLiteral("Command1");
};

// Types as the operator does: ASCII on the keyboard, the rest through the input method.
void type(QLineEdit* box, const QString& text)
{
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClicks(box, QString(ch));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(box, &commit);
    }
}

// Opens the print settings from the main window's button and answers them.
void openAndAnswer(App& app, const Settings& s, const QString& opener = QStringLiteral("Command6"))
{
    app.svc.modalAnswers.push_back([s](Form& f) {
        type(test::find<QLineEdit>(f, QStringLiteral("Text1")), s.count);
        if (!s.option.isEmpty())
            test::click(f, s.option);
        test::click(f, s.button);
    });
    if (opener == QLatin1String("mnuinsatu"))
        test::trigger(app.prog.Frmbingo, opener);
    else
        test::click(app.prog.Frmbingo, opener);
}

std::vector<PrintedPage> print(App& app, const QString& count, const QString& option = {})
{
    const auto before = app.svc.recorder.printedPages().size();
    openAndAnswer(app, {count, option});
    const auto all = app.svc.recorder.printedPages();
    return {all.begin() + qsizetype(before), all.end()};
}

QStringList serials(const std::vector<PrintedPage>& pages)
{
    QStringList s;
    for (const PrintedPage& p : pages)
        s << p.serial;
    return s;
}

// Every cell that is not free shows a number of its column in ink colour, five different ones
// per column; the free cells show "F" in the print free colour.
void checkSheet(const PrintedPage& page)
{
    const std::vector<int> free = page.freeCells();
    for (int c = 0; c < 5; ++c) {
        std::set<int> seen;
        for (int k = 5 * c + 1; k <= 5 * c + 5; ++k) {
            const QString caption = page.captions[std::size_t(k)];
            const Colour colour = page.colours[std::size_t(k)];
            if (std::find(free.begin(), free.end(), k) != free.end()) {
                QCOMPARE(colour, printFreeColour);
                continue;
            }
            bool ok = false;
            const int x = caption.toInt(&ok);
            QVERIFY2(ok && x >= 15 * c + 1 && x <= 15 * c + 15, qPrintable(caption));
            QCOMPARE(caption, QString::number(x));
            QVERIFY(seen.insert(x).second);
            QCOMPARE(colour, inkColour);
        }
    }
}

int number(const PrintedPage& page, int k)
{
    return page.captions[std::size_t(k)].toInt();
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewShowsTheSampleUntilTheFirstRun()
    {
        App app;
        frmprint& sheet = app.prog.frmprint;
        QVERIFY(app.svc.log.contains("load frmprint"));
        QVERIFY(sheet.loaded());
        QVERIFY(!sheet.visible());
        QCOMPARE(int(app.prog.m.furii), 1);

        test::trigger(app.prog.Frmbingo, "mnuprev");
        QVERIFY(sheet.visible());
        QCOMPARE(sheet.window()->windowTitle(), QString("印刷プレビュー"));
        QCOMPARE(sheet.Lblcard(1).caption(), QString("１"));
        QCOMPARE(sheet.Lblcard(13).caption(), QString("F"));
        QCOMPARE(sheet.Lblcard(13).foreColor(), Colour(0xFF));
        QCOMPARE(sheet.Lblcard(14).caption(), QString("34"));
        QCOMPARE(sheet.Lblcard(25).caption(), QString("65"));
        QCOMPARE(test::label(sheet, "Label4").caption(), QString("10"));
        QVERIFY(!sheet.Lblcard(0).visibleFlag());

        test::trigger(app.prog.Frmbingo, "mnuprev");
        QVERIFY(sheet.visible());
        test::trigger(app.prog.Frmbingo, "mnupreoff");
        QVERIFY(!sheet.visible());
        const auto events = app.svc.log.size();
        test::trigger(app.prog.Frmbingo, "mnupreoff");
        QCOMPARE(app.svc.log.size(), events);
        QVERIFY(sheet.loaded());
    }

    // A window manager's close request hides the preview and keeps what it shows.
    void closeRequestHidesThePreview()
    {
        App app;
        frmprint& sheet = app.prog.frmprint;
        print(app, "1");
        const QString serial = test::label(sheet, "Label4").caption();
        test::trigger(app.prog.Frmbingo, "mnuprev");
        test::requestClose(sheet);
        QVERIFY(sheet.loaded());
        QVERIFY(!sheet.visible());
        test::trigger(app.prog.Frmbingo, "mnuprev");
        QCOMPARE(test::label(sheet, "Label4").caption(), serial);
        QCOMPARE(serial, QString("1"));
    }

    void serialsRunOnAcrossRuns()
    {
        App app;
        const auto first = print(app, "3");
        QCOMPARE(serials(first), QStringList({"1", "2", "3"}));
        for (const PrintedPage& page : first) {
            QCOMPARE(page.freeCells(), std::vector<int>{13});
            checkSheet(page);
        }
        const auto second = print(app, "2", "Option3");
        QCOMPARE(serials(second), QStringList({"4", "5"}));
        for (const PrintedPage& page : second) {
            const std::vector<int> free = page.freeCells();
            QCOMPARE(int(free.size()), 2);
            QVERIFY(free[0] >= 1 && free[0] <= 12);
            QCOMPARE(free[1], 13);
            checkSheet(page);
        }
        QCOMPARE(app.prog.frminsatu.insatumaime, 5);
    }

    void freeCellsByMode_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("freeCount");
        QTest::newRow("no option clicked: centre") << QString() << 1;
        QTest::newRow("フリー｢F｣無し") << "Option1" << 0;
        QTest::newRow("センター＋１ヶ所") << "Option3" << 2;
        QTest::newRow("センター＋２ヶ所") << "Option4" << 3;
    }
    void freeCellsByMode()
    {
        QFETCH(QString, option);
        QFETCH(int, freeCount);
        App app;
        std::set<int> low, high;
        for (const PrintedPage& page : print(app, "40", option)) {
            checkSheet(page);
            const std::vector<int> free = page.freeCells();
            QCOMPARE(int(free.size()), freeCount);
            if (freeCount >= 1)
                QVERIFY(std::find(free.begin(), free.end(), 13) != free.end());
            if (freeCount >= 2) {
                QVERIFY(free.front() >= 1 && free.front() <= 12);
                low.insert(free.front());
            }
            if (freeCount == 3) {
                QVERIFY(free.back() >= 14 && free.back() <= 25);
                high.insert(free.back());
            }
        }
        // The extra free cells move from sheet to sheet.
        QVERIFY(freeCount < 2 || low.size() > 3);
        QVERIFY(freeCount < 3 || high.size() > 3);
    }

    // The values of chance are used per sheet in a fixed order: the card, then the free cell
    // among 1–12, then the one among 14–25.
    void freeCellsComeAfterTheCard()
    {
        App app;
        for (int c = 0; c < 5; ++c)
            for (int row = 0; row < 5; ++row)
                app.svc.rnd.pushPick(15 * c + row + 1, 15, 15 * c + 1);
        app.svc.rnd.pushPick(12, 12, 1);
        app.svc.rnd.pushPick(14, 12, 14);
        const auto pages = print(app, "1", "Option4");
        QCOMPARE(pages.front().freeCells(), std::vector<int>({12, 13, 14}));
        QCOMPARE(pages.front().captions[11], QString("31"));
        QCOMPARE(pages.front().captions[25], QString("65"));
        QCOMPARE(app.svc.rnd.pending(), std::size_t(0));
    }

    // The print run numbers its sheets in a record of its own: each sheet differs from the
    // sheet before it, also across runs, and the big card's record is left alone.
    void sheetsFollowTheLastPrintedSheet()
    {
        App app;
        app.prog.m.card[1] = 7;
        const CardRecord bigCard = app.prog.m.card;
        auto pages = print(app, "6", "Option1");
        const auto more = print(app, "6", "Option1");
        pages.insert(pages.end(), more.begin(), more.end());
        for (std::size_t i = 1; i < pages.size(); ++i)
            for (int c = 0; c < 5; ++c)
                for (int row = 0; row < 4; ++row)
                    QVERIFY(number(pages[i], 5 * c + 1) != number(pages[i - 1], 5 * c + 1 + row));
        QVERIFY(app.prog.m.card == bigCard);
        for (int k = 1; k <= 25; ++k)
            QCOMPARE(int(app.prog.frminsatu.sheetCard[std::size_t(k)]), number(pages.back(), k));
    }

    void previewShowsTheLastPrintedSheet()
    {
        App app;
        frmprint& sheet = app.prog.frmprint;
        test::trigger(app.prog.Frmbingo, "mnuprev");
        const auto pages = print(app, "2", "Option4");
        // The run hides a preview that was on.
        QVERIFY(!sheet.visible());
        test::trigger(app.prog.Frmbingo, "mnuprev");
        QVERIFY(sheet.visible());
        const PrintedPage& last = pages.back();
        for (int k = 1; k <= 25; ++k) {
            QCOMPARE(sheet.Lblcard(k).caption(), last.captions[std::size_t(k)]);
            QCOMPARE(sheet.Lblcard(k).foreColor(), last.colours[std::size_t(k)]);
        }
        QCOMPARE(sheet.Lblcard(13).foreColor(), rgb(240, 55, 55));
        QCOMPARE(test::label(sheet, "Label4").caption(), QString("2"));
        // The centre keeps its number in the record behind its "F".
        const int centre = app.prog.frminsatu.sheetCard[13];
        QVERIFY(centre >= 31 && centre <= 45);
    }

    void countBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("complaint"); // empty: the dialog closed

        const QString empty = "枚数を入力してください";
        const QString notNumber = "枚数は数字で入力してください";
        QTest::newRow("3") << "3" << 3 << QString();
        QTest::newRow("blanks around") << " 2 " << 2 << QString();
        QTest::newRow("full-width digits") << "１２" << 12 << QString();
        QTest::newRow("ideographic space") << "　４" << 4 << QString();
        QTest::newRow("plus sign") << "+3" << 3 << QString();
        QTest::newRow("most the box takes") << "9999" << 999 << QString();
        QTest::newRow("0") << "0" << 0 << QString();
        QTest::newRow("-5") << "-5" << 0 << QString();
        QTest::newRow("full-width minus") << "－５" << 0 << QString();
        QTest::newRow("empty") << "" << 0 << empty;
        QTest::newRow("blanks only") << "   " << 0 << empty;
        QTest::newRow("letters") << "abc" << 0 << notNumber;
        QTest::newRow("fraction") << "1.5" << 0 << notNumber;
        QTest::newRow("blank inside") << "1 2" << 0 << notNumber;
        QTest::newRow("kanji numeral") << "三" << 0 << notNumber;
        QTest::newRow("sign alone") << "-" << 0 << notNumber;
    }
    void countBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, pages);
        QFETCH(QString, complaint);
        App app;
        frminsatu& dialog = app.prog.frminsatu;
        test::trigger(app.prog.Frmbingo, "mnuprev");
        openAndAnswer(app, {typed, QString()});

        QCOMPARE(int(app.svc.recorder.printedPages().size()), pages);
        QCOMPARE(dialog.insatumaime, pages);
        if (complaint.isEmpty()) {
            QVERIFY(!dialog.loaded());
            QVERIFY(!app.prog.frmprint.visible());
            QCOMPARE(app.svc.stuckModals, QStringList());
            // A count of 0 or less does not even start a job.
            QCOMPARE(int(app.svc.recorder.jobs.size()), pages > 0 ? 1 : 0);
            return;
        }
        QVERIFY(dialog.visible());
        QVERIFY(app.svc.recorder.jobs.empty());
        Label& message = test::label(dialog, "lblerror");
        QVERIFY(message.visibleFlag());
        QCOMPARE(message.caption(), complaint);
        TextBox* text = dialog.ctl().Text1;
        QCOMPARE(dialog.window()->focusWidget(), text);
        QCOMPARE(text->selectedText(), text->text());
        QCOMPARE(test::label(app.prog.frmprint, "Label4").caption(), QString("10"));
    }

    // After a complaint the operator corrects the count and prints; the complaint goes as
    // soon as the text changes.
    void correctedCountPrints()
    {
        App app;
        frminsatu& dialog = app.prog.frminsatu;
        app.svc.modalAnswers.push_back([&](Form& f) {
            auto* text = test::find<QLineEdit>(f, "Text1");
            QTest::keyClicks(text, "x");
            test::click(f, "Command1");
            QVERIFY(test::label(f, "lblerror").visibleFlag());
            QTest::keyClicks(text, "2");
            QVERIFY(!test::label(f, "lblerror").visibleFlag());
            test::click(f, "Command1");
        });
        test::click(app.prog.Frmbingo, "Command6");
        QVERIFY(!dialog.loaded());
        QCOMPARE(serials(app.svc.recorder.printedPages()), QStringList({"1", "2"}));
    }

    void waysOutReset_data()
    {
        QTest::addColumn<bool>("closeRequest");
        QTest::newRow("キャンセル") << false;
        QTest::newRow("window manager's close request") << true;
    }
    void waysOutReset()
    {
        QFETCH(bool, closeRequest);
        App app;
        frminsatu& dialog = app.prog.frminsatu;
        test::trigger(app.prog.Frmbingo, "mnuprev");
        app.svc.modalAnswers.push_back([closeRequest](Form& f) {
            QTest::keyClicks(test::find<QLineEdit>(f, "Text1"), "5");
            test::click(f, "Option4");
            if (closeRequest)
                test::requestClose(f);
            else
                test::click(f, "Command2");
        });
        test::trigger(app.prog.Frmbingo, "mnuinsatu");
        QCOMPARE(int(app.prog.m.furii), 3);
        QVERIFY(!dialog.loaded());
        QVERIFY(!app.prog.frmprint.visible());
        QVERIFY(app.svc.recorder.jobs.empty());
        const int unloadAt = int(app.svc.log.indexOf("unload frminsatu"));
        QVERIFY(unloadAt >= 0 && unloadAt < app.svc.log.lastIndexOf("hide frmprint"));

        // Opened again, the dialog is as designed: mode 1, an empty box with the focus, no
        // option selected.
        app.svc.modalAnswers.push_back([&](Form& f) {
            QCOMPARE(int(app.prog.m.furii), 1);
            FrminsatuControls& c = dialog.ctl();
            QCOMPARE(c.Text1->text(), QString());
            QCOMPARE(f.window()->focusWidget(), c.Text1);
            QVERIFY(!c.Option1->isChecked() && !c.Option3->isChecked() && !c.Option4->isChecked());
            QVERIFY(!c.lblerror->visibleFlag());
            test::click(f, "Command2");
        });
        test::click(app.prog.Frmbingo, "Command6");
        QCOMPARE(app.svc.modalsOpened, QStringList({"frminsatu", "frminsatu"}));
        QCOMPARE(app.svc.stuckModals, QStringList());
    }

    // Neither button answers Enter or Esc; Enter presses the button that has the focus, and
    // Tab walks from the count box to "OK" and "キャンセル".
    void keys()
    {
        App app;
        app.svc.modalAnswers.push_back([&](Form& f) {
            QTest::keyClicks(test::find<QLineEdit>(f, "Text1"), "2");
            test::press(f, Qt::Key_Return);
            test::press(f, Qt::Key_Escape);
            QVERIFY(f.visible());
            QVERIFY(app.svc.recorder.jobs.empty());
            test::press(f, Qt::Key_Tab);
            QCOMPARE(f.window()->focusWidget()->objectName(), QString("Command1"));
            test::press(f, Qt::Key_Tab);
            QCOMPARE(f.window()->focusWidget()->objectName(), QString("Command2"));
            test::press(f, Qt::Key_Backtab);
            test::press(f, Qt::Key_Return);
        });
        test::click(app.prog.Frmbingo, "Command6");
        QVERIFY(!app.prog.frminsatu.loaded());
        QCOMPARE(serials(app.svc.recorder.printedPages()), QStringList({"1", "2"}));
    }

    void serialsNeverWrap()
    {
        App app;
        PrintRunRecord run;
        run.started = run.finished = app.svc.now();
        run.printer = "fixture";
        run.sheets.push_back({.serial = 32766});
        QVERIFY(app.prog.storage.ledger().record(run).ok());
        QCOMPARE(serials(print(app, "3")), QStringList({"32767", "32768", "32769"}));
        QCOMPARE(test::label(app.prog.frmprint, "Label4").caption(), QString("32769"));
    }

    void printerFailures_data()
    {
        QTest::addColumn<bool>("failAtBegin");
        QTest::addColumn<int>("failAtPage");
        QTest::addColumn<bool>("failAtFinish");
        QTest::addColumn<int>("printed");
        QTest::addColumn<QString>("said");
        QTest::newRow("printer does not begin") << true << 0 << false << 0 << "プリンターが見つかりません。";
        QTest::newRow("first page fails") << false << 1 << false << 0 << "1 枚目で印刷を中止しました。";
        QTest::newRow("third page fails") << false << 3 << false << 2 << "3 枚目で印刷を中止しました。";
        QTest::newRow("job cannot be handed over") << false << 0 << true << 0 << "何も印刷されていません。";
    }
    void printerFailures()
    {
        QFETCH(bool, failAtBegin);
        QFETCH(int, failAtPage);
        QFETCH(bool, failAtFinish);
        QFETCH(int, printed);
        QFETCH(QString, said);
        App app;
        frmprint& sheet = app.prog.frmprint;
        print(app, "1", "Option1");
        const PrintedPage before = app.svc.recorder.printedPages().back();

        app.svc.recorder.failAtBegin = failAtBegin;
        app.svc.recorder.failAtPage = failAtPage;
        app.svc.recorder.failAtFinish = failAtFinish;
        const auto pages = print(app, "5", "Option1");
        QCOMPARE(int(pages.size()), printed);
        QVERIFY(!app.prog.frminsatu.loaded());
        QCOMPARE(int(app.svc.notices.size()), 1);
        QCOMPARE(app.svc.notices.back().first, Notice::Problem);
        QVERIFY2(app.svc.notices.back().second.contains(said), qPrintable(app.svc.notices.back().second));

        // Sheets that did not reach paper took no serial; the preview and the record hold
        // the last sheet that did.
        QCOMPARE(app.prog.frminsatu.insatumaime, 1 + printed);
        const PrintedPage& last = printed > 0 ? pages.back() : before;
        QCOMPARE(test::label(sheet, "Label4").caption(), last.serial);
        for (int k = 1; k <= 25; ++k) {
            QCOMPARE(sheet.Lblcard(k).caption(), last.captions[std::size_t(k)]);
            QCOMPARE(int(app.prog.frminsatu.sheetCard[std::size_t(k)]), number(last, k));
        }

        app.svc.recorder.failAtBegin = false;
        app.svc.recorder.failAtPage = 0;
        app.svc.recorder.failAtFinish = false;
        QCOMPARE(serials(print(app, "1")), QStringList({QString::number(2 + printed)}));
    }

    // Without a face that draws Japanese the operator hears why at once, and a print run
    // refuses before it uses a serial or starts a job: its sheets would be empty boxes.
    void missingFontsAreToldAndStopPrinting()
    {
        test::TestServices svc;
        svc.missingFonts = "日本語を表示できるフォントがありません。fonts-noto-cjk";
        Program prog(svc);
        prog.start();
        QVERIFY(prog.Frmbingo.visible());
        QCOMPARE(int(svc.notices.size()), 1);
        QCOMPARE(svc.notices.front().first, Notice::Problem);
        QCOMPARE(svc.notices.front().second, svc.missingFonts);

        svc.modalAnswers.push_back([](Form& f) {
            QTest::keyClicks(test::find<QLineEdit>(f, "Text1"), "3");
            test::click(f, "Command1");
        });
        test::click(prog.Frmbingo, "Command6");
        QVERIFY(svc.recorder.jobs.empty());
        QCOMPARE(prog.frminsatu.insatumaime, 0);
        QVERIFY(!prog.frminsatu.loaded());
        QCOMPARE(test::label(prog.frmprint, "Label4").caption(), QString("10"));
        QCOMPARE(int(svc.notices.size()), 2);
        QCOMPARE(svc.notices.back().first, Notice::Problem);
        QVERIFY(svc.notices.back().second.endsWith("\n" + svc.missingFonts));
    }

    // A queue that holds the job has the sheets: they keep their serials, and the operator
    // hears what keeps them from paper.
    void heldJobIsTold()
    {
        App app;
        app.svc.recorder.warning = "印刷ジョブ 7 はプリンター「事務室」で保留されています（job-hold-until-specified）。";
        const auto pages = print(app, "2");
        QCOMPARE(serials(pages), QStringList({"1", "2"}));
        QCOMPARE(app.prog.frminsatu.insatumaime, 2);
        QCOMPARE(int(app.svc.notices.size()), 1);
        QCOMPARE(app.svc.notices.back().first, Notice::Problem);
        QCOMPARE(app.svc.notices.back().second, app.svc.recorder.warning);
    }

    void pdfPathIsTold()
    {
        App app;
        app.svc.recorder.outputFile = "/home/operator/Documents/marlop-bingo.pdf";
        print(app, "2");
        QCOMPARE(int(app.svc.notices.size()), 1);
        QCOMPARE(app.svc.notices.back().first, Notice::Information);
        QVERIFY(app.svc.notices.back().second.endsWith("\n/home/operator/Documents/marlop-bingo.pdf"));
        // Nothing printed, nothing written, nothing to tell.
        print(app, "0");
        QCOMPARE(int(app.svc.notices.size()), 1);
    }

    // A run that takes longer than half a second shows how far it has come, and its button
    // stops the run after the sheet in hand; what was printed keeps its serials.
    void progress_data()
    {
        QTest::addColumn<int>("msPerPage");
        QTest::addColumn<int>("stopAfter"); // 0: never
        QTest::addColumn<int>("firstShownAfter"); // 0: never shown
        QTest::addColumn<int>("printed");
        QTest::newRow("quick run") << 10 << 0 << 0 << 10;
        QTest::newRow("just under half a second") << 49 << 0 << 0 << 10;
        QTest::newRow("slow run") << 100 << 0 << 5 << 10;
        QTest::newRow("stopped") << 100 << 7 << 5 << 7;
    }
    void progress()
    {
        QFETCH(int, msPerPage);
        QFETCH(int, stopAfter);
        QFETCH(int, firstShownAfter);
        QFETCH(int, printed);
        App app;
        app.svc.recorder.msPerPage = msPerPage;
        int shownAfter = 0;
        QStringList texts;
        app.svc.recorder.afterPage = [&](int page) {
            // The window shows the state after the page before this one.
            if (QProgressDialog* d = test::progressWindow()) {
                if (!shownAfter)
                    shownAfter = page - 1;
                texts << d->labelText();
                QVERIFY(d->isModal());
                if (page == stopAfter)
                    QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
            }
        };
        const auto pages = print(app, "10");
        QCOMPARE(shownAfter, firstShownAfter);
        QCOMPARE(int(pages.size()), printed);
        QCOMPARE(app.prog.frminsatu.insatumaime, printed);
        QVERIFY(!test::progressWindow());
        if (firstShownAfter)
            QCOMPARE(texts.front(), QString("カードを印刷しています（5 / 10 枚）"));
        if (stopAfter) {
            QCOMPARE(app.svc.notices.back().first, Notice::Information);
            QVERIFY(app.svc.notices.back().second.contains("印刷を中止しました。"));
            QVERIFY(app.svc.notices.back().second.contains("7 枚"));
        } else {
            QVERIFY(app.svc.notices.empty());
        }
    }

    // Printing the window image takes the sheet's inside as it is, hidden or not: the
    // hidden cell 0 never appears on paper.
    void pageImage()
    {
        App app;
        app.svc.recorder.keepImages = true;
        const auto pages = print(app, "1");
        const QImage& image = pages.front().image;
        const qreal dpr = image.devicePixelRatio();
        QCOMPARE(image.size() / dpr, QSize(338, 483));
        // Cell 0 would reach into the top right corner, where the window's colour is.
        for (int y : {25, 50, 75})
            QCOMPARE(QColor(image.pixel(int(336 * dpr), int(y * dpr))), QColor(128, 255, 255));
    }

    void shutdownUnloadsThePrintSheet()
    {
        App app;
        print(app, "1");
        test::requestClose(app.prog.Frmbingo);
        QVERIFY(!app.prog.frmprint.loaded());
        QVERIFY(app.svc.log.indexOf("unload frmprint") < app.svc.log.indexOf("end"));
    }
};

BINGO_TEST_MAIN(TestPrinting)
#include "test_printing.moc"
