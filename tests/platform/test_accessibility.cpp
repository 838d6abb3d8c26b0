// What a screen reader or a UI automation tool finds in the windows: every caption by its text,
// with its role and state, the call of each drawn number, and the keyboard's way back to the
// window the operator was in.

#include "drive.h"
#include "platform/look.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

using namespace bingo;
using bingo::test::App;

namespace {

struct Found {
    QAccessible::Role role;
    QString name;
    QString value;
    bool invisible;
    QString objectName;
};

// Everything under root, as assistive technology walks it: child by child.
void walk(QAccessibleInterface* iface, QList<Found>& found)
{
    if (!iface || !iface->isValid())
        return;
    found << Found{iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Value),
                   bool(iface->state().invisible), iface->object() ? iface->object()->objectName() : QString()};
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), found);
}

QList<Found> treeOf(Form& form)
{
    QList<Found> found;
    walk(QAccessible::queryAccessibleInterface(form.window()), found);
    return found;
}

const Found* byObject(const QList<Found>& tree, const QString& objectName)
{
    for (const Found& f : tree)
        if (f.objectName == objectName)
            return &f;
    return nullptr;
}

// What assistive technology is told while a test runs.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString from; // the control the event is about, or for an announcement the label making it
    QString window;
};

std::vector<Heard> heard;

void listen(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    if (!iface || !iface->isValid())
        return;
    QObject* about = iface->object();
    if (iface->role() == QAccessible::Notification && about)
        about = about->parent();
    auto* widget = qobject_cast<QWidget*>(about);
    heard.push_back({event->type(), iface->role(), iface->text(QAccessible::Name), about ? about->objectName() : QString(),
                     widget ? widget->window()->objectName() : QString()});
}

// Listens for as long as it exists, as a screen reader does. Qt tells assistive technology
// nothing until the platform says one is there; the offscreen platform never does, so the
// test says it in its place, through Qt's platform interface.
struct Listening {
    Listening()
    {
        heard.clear();
        QAccessible::installUpdateHandler(listen);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~Listening()
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
};

std::vector<Heard> announcements()
{
    std::vector<Heard> said;
    for (const Heard& h : heard)
        if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification)
            said.push_back(h);
    return said;
}

// The window system's news of which window is active arrives as events.
void settle()
{
    QCoreApplication::processEvents();
}

// A key pressed at whatever has the keyboard focus now: nothing when no window is active.
void pressWhereTheFocusIs(Qt::Key key)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (target)
        QTest::keyClick(target, key);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The captions of the design, as the windows are designed, each found by its text in the
    // window's accessible tree with the role a screen reader announces.
    void everyWindowReadsItsDesignCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("caption");
        const int window = QAccessible::Window, text = QAccessible::StaticText, button = QAccessible::Button,
                  edit = QAccessible::EditableText, check = QAccessible::CheckBox, option = QAccessible::RadioButton,
                  menu = QAccessible::MenuItem, frame = QAccessible::Grouping;
        const struct {
            const char* window;
            int role;
            const char* caption;
        } rows[] = {
            {"Frmbingo", window, "marlop BINGO!"},
            {"Frmbingo", text, "Marlop"},
            {"Frmbingo", text, "BINGO!"},
            {"Frmbingo", edit, "Ver 1.30"},
            {"Frmbingo", button, "次のﾅﾝﾊﾞｰ"},
            {"Frmbingo", text, "回数"},
            {"Frmbingo", text, "１回前"},
            {"Frmbingo", text, "２回前"},
            {"Frmbingo", text, "３回前"},
            {"Frmbingo", button, " 出たﾅﾝﾊﾞｰ  一覧"},
            {"Frmbingo", button, "カード表示"},
            {"Frmbingo", button, "最初から"},
            {"Frmbingo", button, "カード印刷"},
            {"Frmbingo", button, "終了"},
            {"Frmbingo", menu, "ナンバー"},
            {"Frmbingo", menu, "次のナンバー"},
            {"Frmbingo", menu, "出たナンバー一覧"},
            {"Frmbingo", menu, "呼んだ順"},
            {"Frmbingo", menu, "ナンバー拡大表示"},
            {"Frmbingo", menu, "会場表示"},
            {"Frmbingo", menu, "ゲームの設定"},
            {"Frmbingo", menu, "大会の記録"},
            {"Frmbingo", menu, "最初から"},
            {"Frmbingo", menu, "最初からを取り消す"},
            {"Frmbingo", menu, "終了"},
            {"Frmbingo", menu, "カード表示"},
            {"Frmbingo", menu, "小カードの設定"},
            {"Frmbingo", menu, "小カード表示"},
            {"Frmbingo", menu, "大カード表示"},
            {"Frmbingo", menu, "両カード表示"},
            {"Frmbingo", menu, "印刷設定"},
            {"Frmbingo", menu, "印刷フォント"},
            {"Frmbingo", menu, "プレビューON"},
            {"Frmbingo", menu, "プレビューOFF"},
            {"Frmbingo", menu, "用紙とプリンター"},
            {"Frmbingo", menu, "カード印刷"},
            {"Frmbingo", menu, "制限等"},
            {"Frmbingo", menu, "画面フォント"},
            {"Frmbingo", menu, "ヘルプ"},
            {"Frmbingo", menu, "音を出す"},
            {"Frmbingo", menu, "確認"},
            {"Frmbingo", menu, "当たり確認"},
            {"Frmbingo", menu, "ビンゴ一覧"},
            {"frmbig", window, "ナンバー拡大"},
            {"frmbig", button, "次のナンバー"},
            {"frmowari", window, "終了"},
            {"frmowari", edit, " [Marlop BINGO!] を終了します。"},
            {"frmowari", button, "OK"},
            {"frmowari", button, "キャンセル"},
            {"frmsyo", window, "小カードの設定と表示"},
            {"frmsyo", text, "小カードの名前入力とチェック                                           を行って下さい。"},
            {"frmsyo", check, "No.1"},
            {"frmsyo", check, "No.4"},
            {"frmsyo", edit, "No.1"},
            {"frmsyo", edit, "No.4"},
            {"frmsyo", button, "小カード表示"},
            {"frmsyo", button, "両カード表示"},
            {"frmsyo", button, "大カード表示"},
            {"frmsyo", button, "キャンセル"},
            {"frmcard", window, "大カード"},
            {"frmcard", text, "Marlop"},
            {"frmcard", text, "BINGO!"},
            {"frmcard", text, "枚目"},
            {"frmcard", text, "Ver 1.3"},
            {"frmcard", text, "B"},
            {"frmcard", text, "I"},
            {"frmcard", text, "N"},
            {"frmcard", text, "G"},
            {"frmcard", text, "O"},
            {"frmkaad", window, "小カード×4"},
            {"frmkaad", text, "F"},
            {"frmdeme", window, "出たナンバー一覧"},
            {"frmdeme", text, "B"},
            {"frmdeme", text, "I"},
            {"frmdeme", text, "N"},
            {"frmdeme", text, "G"},
            {"frmdeme", text, "O"},
            {"frmprint", window, "印刷プレビュー"},
            {"frmprint", text, "Marlop"},
            {"frmprint", text, "BINGO!"},
            {"frmprint", text, "Ver 1.3"},
            {"frmprint", text, "10"},
            {"frmprint", text, "枚目"},
            {"frmprint", text, "１"},
            {"frmprint", text, "F"},
            {"frmprint", text, "65"},
            {"frminsatu", window, "印刷の設定"},
            {"frminsatu", text, "印刷枚数"},
            {"frminsatu", text, "枚"},
            {"frminsatu", button, "OK"},
            {"frminsatu", button, "キャンセル"},
            {"frminsatu", frame, "フリー｢F｣数の設定"},
            {"frminsatu", option, "フリー｢F｣無し"},
            {"frminsatu", option, "センター＋１ヶ所フリー｢F｣"},
            {"frminsatu", option, "センター＋２ヶ所フリー｢F｣"},
            {"frmkaijou", window, "会場表示"},
            {"frmkaijou", text, "回数"},
            {"frmkaijou", text, "１回前"},
            {"frmkaijou", text, "３回前"},
            {"frmkaijou", text, "B"},
            {"frmkaijou", text, "O"},
            {"frmyousi", window, "用紙とプリンター"},
            {"frmyousi", text, "プリンター"},
            {"frmyousi", text, "用紙"},
            {"frmyousi", option, "1 枚"},
            {"frmyousi", option, "4 枚"},
            {"frmyousi", check, "インク節約（背景の色を印刷しない）"},
            {"frmyousi", button, "OK"},
            {"frmyousi", button, "キャンセル"},
            {"frmzokkou", window, "前回のゲーム"},
            {"frmzokkou", button, "続ける"},
            {"frmzokkou", button, "新しいゲーム"},
            {"frmrireki", window, "呼んだ順"},
            {"frmrireki", button, "コピー"},
            {"frmatari", window, "当たり確認"},
            {"frmatari", text, "通し番号"},
            {"frmatari", button, "確認"},
            {"frmatari", button, "閉じる"},
            {"frmatari", button, "当選にする"},
            {"frmatari", button, "当選の取り消し"},
            {"frmatari", text, "第 1 ゲーム・1 列"},
            {"frmitiran", window, "ビンゴ一覧"},
            {"frmitiran", text, "ビンゴ 0 枚"},
            {"frmitiran", text, "リーチ 0 枚"},
            {"frmkai", window, "ゲームの設定"},
            {"frmkai", text, "第 1 ゲーム（これから始めるゲーム）"},
            {"frmkai", frame, "形"},
            {"frmkai", option, "1 列"},
            {"frmkai", option, "四すみ"},
            {"frmkai", option, "好きな形"},
            {"frmkai", check, "B 列の 1 番目"},
            {"frmkai", check, "O 列の 5 番目"},
            {"frmkai", text, "賞品（1 行に 1 つ、当選した順にわたします。なくてもかまいません）"},
            {"frmkai", edit, "賞品"},
            {"frmkai", button, "OK"},
            {"frmkai", button, "キャンセル"},
            {"frmkiroku", window, "大会の記録"},
            {"frmkiroku", text, "大会"},
            {"frmkiroku", button, "PDF で保存"},
            {"frmkiroku", button, "CSV で保存"},
            {"frmkiroku", button, "閉じる"},
            {"frmtaikai", window, "新しい大会"},
            {"frmtaikai", button, "新しい大会を始める"},
            {"frmtaikai", button, "キャンセル"},
        };
        for (const auto& r : rows)
            QTest::addRow("%s %s", r.window, r.caption) << r.window << r.role << QString::fromUtf8(r.caption);
    }
    void everyWindowReadsItsDesignCaptions()
    {
        QFETCH(QString, window);
        QFETCH(int, role);
        QFETCH(QString, caption);
        App app;
        Form& form = test::window(app.prog, window);
        form.Show();
        const QList<Found> tree = treeOf(form);
        // A menu's items are read as it opens; until then they are there, but not on show.
        const bool onShow = role != QAccessible::MenuItem;
        bool seen = false;
        for (const Found& f : tree)
            seen |= f.role == role && (!f.invisible || !onShow) && (f.name == caption || f.value == caption);
        QVERIFY2(seen, qPrintable(QStringLiteral("%1 finds no \"%2\" of role %3").arg(window, caption).arg(role)));
    }

    // Every cell of a card and of the board is read by its number, and a cell that is not on
    // show is reported so.
    void cellsAreReadByTheirNumbers()
    {
        App app;
        for (int x : {5, 44, 61})
            app.drawNumber(x);
        test::trigger(app.prog.Frmbingo, "mnucard");
        test::click(app.prog.Frmbingo, "Command3");
        const QList<Found> card = treeOf(app.prog.frmcard);
        for (int k = 1; k <= 25; ++k) {
            const Found* cell = byObject(card, QStringLiteral("Lblcard(%1)").arg(k));
            QVERIFY(cell);
            QCOMPARE(cell->role, QAccessible::StaticText);
            QCOMPARE(cell->name, k == 13 ? QStringLiteral("F") : QString::number(app.prog.m.card[std::size_t(k)]));
            QVERIFY(!cell->invisible);
        }
        const QList<Found> board = treeOf(app.prog.frmdeme);
        for (int n = 1; n <= 75; ++n) {
            const Found* cell = byObject(board, QStringLiteral("Lbldeme(%1)").arg(n));
            QVERIFY(cell);
            QCOMPARE(cell->role, QAccessible::StaticText);
            const bool drawn = n == 5 || n == 44 || n == 61;
            QCOMPARE(cell->invisible, !drawn);
            if (drawn)
                QCOMPARE(cell->name, QString::number(n));
        }
    }

    // A caption that changes keeps assistive technology's copy of it current.
    void aChangedCaptionIsReported()
    {
        App app;
        Listening listening;
        app.drawNumber(13);
        bool count = false, letter = false;
        for (const Heard& h : heard) {
            count |= h.type == QAccessible::NameChanged && h.from == "lblkaisuu" && h.name == "1";
            letter |= h.type == QAccessible::NameChanged && h.from == "lblkigou" && h.name == "B";
        }
        QVERIFY(count);
        QVERIFY(letter);
    }

    // The drawn number is announced once, by the active one of the windows that show it; the
    // roulette's flashing numbers are not: nine calls a draw would drown the real one.
    void theDrawIsAnnouncedOnce_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("label");
        QTest::newRow("main window") << "Frmbingo" << "Label1";
        QTest::newRow("big number window") << "frmbig" << "Label2";
        QTest::newRow("venue display") << "frmkaijou" << "lblsuuji";
    }
    void theDrawIsAnnouncedOnce()
    {
        QFETCH(QString, active);
        QFETCH(QString, label);
        App app;
        app.prog.frmbig.Show();
        app.prog.frmkaijou.Show();
        Form& asking = test::window(app.prog, active);
        asking.window()->activateWindow();
        settle();
        QCOMPARE(QApplication::activeWindow(), asking.window());
        Listening listening;
        // Nine roulette numbers, then the drawn one.
        for (int tick = 1; tick <= 9; ++tick)
            app.svc.rnd.pushPick(40 + tick, 75, 1);
        app.svc.rnd.pushPick(64, 75, 1);
        // The venue display draws by the keys a presentation remote sends; the others by their
        // buttons.
        if (active == "frmkaijou")
            test::press(asking, Qt::Key_Return);
        else
            test::click(asking, "Command1");
        while (app.prog.Frmbingo.Timer1.enabled()) {
            QCOMPARE(int(announcements().size()), 0);
            app.svc.clock.advance(5);
        }
        QCOMPARE(int(app.prog.m.deme(1)), 64);
        const std::vector<Heard> said = announcements();
        QCOMPARE(int(said.size()), 1);
        // The call as it is said, its letter first: the number alone was heard as "64".
        QCOMPARE(said.front().name, QString("O の 64"));
        QCOMPARE(said.front().from, label);
        QCOMPARE(said.front().window, active);
    }

    // A screen reader hears, right after 最初から, how to bring the game back.
    void theUndoOfANewGameIsAnnounced()
    {
        App app;
        app.drawUpTo(3);
        settle();
        QCOMPARE(QApplication::activeWindow(), app.prog.Frmbingo.window());
        Listening listening;
        test::press(app.prog.Frmbingo, Qt::Key_Escape);
        const std::vector<Heard> said = announcements();
        QCOMPARE(int(said.size()), 1);
        QCOMPARE(said.front().name, QString("Ctrl+Z（最初からを取り消す）で戻せます"));
        QCOMPARE(said.front().from, QString("lbltorikesi"));
    }

    // Every box to type in or read from, and every list, is read by the name of the label
    // beside it (or of its window, where it has none), not as an anonymous edit or list.
    void boxesAndListsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const struct {
            const char* window;
            const char* control;
            const char* name;
        } rows[] = {
            {"Frmbingo", "Text6", "バージョン"},
            {"frminsatu", "Text1", "印刷枚数"},
            {"frmatari", "Text1", "通し番号"},
            {"frmsyo", "Text1", "No.1 の名前"},
            {"frmsyo", "Text2", "No.2 の名前"},
            {"frmsyo", "Text3", "No.3 の名前"},
            {"frmsyo", "Text4", "No.4 の名前"},
            {"frmowari", "Text1", "終了"},
            {"frmrireki", "List1", "呼んだ順"},
            {"frmitiran", "Grid1", "ビンゴになったカード"},
        };
        for (const auto& r : rows)
            QTest::addRow("%s %s", r.window, r.control) << r.window << r.control << QString::fromUtf8(r.name);
    }
    void boxesAndListsAreNamedByTheirLabels()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        App app;
        Form& form = test::window(app.prog, window);
        form.Show();
        const QList<Found> tree = treeOf(form);
        const Found* found = byObject(tree, control);
        QVERIFY(found);
        QCOMPARE(found->name, name);
    }

    // A window shown modally is a dialog to assistive technology, whose text a screen reader
    // reads as it opens; the others stay windows.
    void modalWindowsAreDialogs_data()
    {
        QTest::addColumn<QString>("open"); // the main window's button or menu item
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("close");
        QTest::newRow("exit confirmation") << "Command2" << "frmowari" << "Command2";
        QTest::newRow("print settings") << "Command6" << "frminsatu" << "Command2";
        QTest::newRow("paper and printer") << "mnuyousi" << "frmyousi" << "Command2";
    }
    void modalWindowsAreDialogs()
    {
        QFETCH(QString, open);
        QFETCH(QString, window);
        QFETCH(QString, close);
        App app;
        QAccessible::Role role = QAccessible::NoRole;
        app.svc.modalAnswers.push_back([&](Form& f) {
            QCOMPARE(f.name(), window);
            role = QAccessible::queryAccessibleInterface(f.window())->role();
            test::click(f, close);
        });
        if (open.startsWith("mnu"))
            test::trigger(app.prog.Frmbingo, open);
        else
            test::click(app.prog.Frmbingo, open);
        QCOMPARE(role, QAccessible::Dialog);
        QCOMPARE(QAccessible::queryAccessibleInterface(app.prog.Frmbingo.window())->role(), QAccessible::Window);
        // Shown again without a wait, it is a window.
        Form& shown = test::window(app.prog, window);
        shown.Show();
        QCOMPARE(QAccessible::queryAccessibleInterface(shown.window())->role(), QAccessible::Window);
    }

    // The answer of 当たり確認 is announced as it comes, since the operator's eyes are on the
    // card in the player's hand.
    void theClaimAnswerIsAnnounced()
    {
        App app;
        test::trigger(app.prog.Frmbingo, "mnuatari");
        Form& atari = app.prog.frmatari;
        atari.window()->activateWindow();
        settle();
        QCOMPARE(QApplication::activeWindow(), atari.window());
        Listening listening;
        QTest::keyClicks(test::find<QLineEdit>(atari, "Text1"), "99");
        test::press(atari, Qt::Key_Return);
        const std::vector<Heard> said = announcements();
        QCOMPARE(int(said.size()), 1);
        QCOMPARE(said.front().from, QString("lblkekka"));
        QCOMPARE(said.front().name, test::label(atari, "lblkekka").caption());
        QVERIFY(!said.front().name.isEmpty());
    }

    // Every command of the main window's menus, and so every window, can be reached from the
    // keyboard: Alt to the menu bar, arrows to the item, Enter to give it.
    void everyMenuCommandFromTheKeyboard_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("action");
        // The items the arrows reach, in order: a disabled item (最初からを取り消す before a
        // new game) and the separator are passed over.
        const std::vector<std::vector<const char*>> menus = {
            {"mnutugi", "mnujidou", "mnukankaku", "mnudeme", "mnurireki", "mnubig", "mnukaijou", "mnureach", "mnuweb",
             "mnukai", "mnukiroku", "mnusaisyo", "mnuowari"},
            {"mnunamae", "mnukaad", "mnucard", "mnuryou"},
            {"mnupricol", "mnuprev", "mnupreoff", "mnuyousi", "mnuinsatu"},
            {"mnufont", "mnuhelp", "mnuoto"},
        };
        for (int m = 0; m < int(menus.size()); ++m)
            for (int i = 0; i < int(menus[std::size_t(m)].size()); ++i)
                QTest::newRow(menus[std::size_t(m)][std::size_t(i)]) << m << i << menus[std::size_t(m)][std::size_t(i)];
    }
    void everyMenuCommandFromTheKeyboard()
    {
        QFETCH(int, menu);
        QFETCH(int, item);
        QFETCH(QString, action);
        App app;
        settle();
        QWidget* main = app.prog.Frmbingo.window();
        QCOMPARE(QApplication::activeWindow(), main);
        auto* given = main->findChild<QAction*>(action);
        QVERIFY(given);
        // Only the count: the command itself is not run, its windows would wait for answers.
        given->disconnect(&app.prog.Frmbingo);
        int triggered = 0;
        connect(given, &QAction::triggered, this, [&] { ++triggered; });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        for (int m = 0; m < menu; ++m)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(triggered, 1);
    }

    // Wherever the operator closes a window the program opened, the keyboard goes back to the
    // window it was opened from, so that Enter and Esc work there again without a click.
    void theKeyboardReturnsToTheOpeningWindow_data()
    {
        QTest::addColumn<QString>("open");   // the main window's button or menu item
        QTest::addColumn<QString>("window"); // the window it opens
        QTest::addColumn<QString>("close");  // a button, "Esc" or "close box"
        QTest::newRow("exit confirmation, キャンセル") << "Command2" << "frmowari" << "Command2";
        QTest::newRow("exit confirmation, Esc") << "Command2" << "frmowari" << "Esc";
        QTest::newRow("big number window, close box") << "mnubig" << "frmbig" << "close box";
        QTest::newRow("card settings, キャンセル") << "Command5" << "frmsyo" << "Command2";
        QTest::newRow("card settings, Esc") << "Command5" << "frmsyo" << "Esc";
        QTest::newRow("print settings, キャンセル") << "Command6" << "frminsatu" << "Command2";
    }
    void theKeyboardReturnsToTheOpeningWindow()
    {
        QFETCH(QString, open);
        QFETCH(QString, window);
        QFETCH(QString, close);
        App app;
        Frmbingo& main = app.prog.Frmbingo;
        Form& opened = test::window(app.prog, window);
        settle();
        QCOMPARE(QApplication::activeWindow(), main.window());
        auto closeIt = [&](Form& f) {
            settle();
            QCOMPARE(QApplication::activeWindow(), f.window());
            if (close == "Esc")
                pressWhereTheFocusIs(Qt::Key_Escape);
            else if (close == "close box")
                test::requestClose(f);
            else
                test::click(f, close);
        };
        app.svc.onModal = closeIt;
        if (open.startsWith("mnu"))
            test::trigger(main, open);
        else
            test::click(main, open);
        if (app.svc.modalsOpened.isEmpty())
            closeIt(opened);
        QVERIFY(!opened.visible());
        settle();
        QCOMPARE(QApplication::activeWindow(), main.window());
        pressWhereTheFocusIs(Qt::Key_Return);
        QVERIFY(main.Timer1.enabled());
    }
};

BINGO_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
