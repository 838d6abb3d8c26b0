// The windows on a small screen: this program runs on an offscreen screen of 640 × 480
// (small_screen.json), where several windows would reach past the screen's edge at the
// places they are designed for.

#include "drive.h"
#include "platform/help_viewer.h"
#include "platform/look.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace bingo;
using bingo::test::App;

namespace {

// How each window is brought up the way the operator brings it up; a modal one is checked
// from within its wait, through check, and then closed.
using Opener = void (*)(App&, const std::function<void(Form&)>& check);

Form& formNamed(App& app, const QString& name)
{
    for (Form* f : std::initializer_list<Form*>{&app.prog.Frmbingo, &app.prog.frmcard, &app.prog.frmprint,
                                                &app.prog.frmbig, &app.prog.frmsyo, &app.prog.frmdeme,
                                                &app.prog.frmkaad, &app.prog.frmowari, &app.prog.frminsatu})
        if (f->name() == name)
            return *f;
    qFatal("no window %s", qPrintable(name));
}

void checkModal(App& app, const char* command, const char* cancel, const std::function<void(Form&)>& check)
{
    app.svc.modalAnswers.push_back([check, cancel](Form& f) {
        check(f);
        test::click(f, cancel);
    });
    test::click(app.prog.Frmbingo, command);
}

struct Window {
    const char* name;
    Opener open;
};

const Window kWindows[] = {
    {"Frmbingo", [](App& app, const std::function<void(Form&)>& check) { check(app.prog.Frmbingo); }},
    {"frmsyo",
     [](App& app, const std::function<void(Form&)>& check) {
         test::click(app.prog.Frmbingo, "Command5");
         check(app.prog.frmsyo);
     }},
    {"frmbig",
     [](App& app, const std::function<void(Form&)>& check) {
         test::trigger(app.prog.Frmbingo, "mnubig");
         check(app.prog.frmbig);
     }},
    {"frmdeme",
     [](App& app, const std::function<void(Form&)>& check) {
         test::click(app.prog.Frmbingo, "Command3");
         check(app.prog.frmdeme);
     }},
    {"frmcard",
     [](App& app, const std::function<void(Form&)>& check) {
         test::trigger(app.prog.Frmbingo, "mnucard");
         check(app.prog.frmcard);
     }},
    {"frmkaad",
     [](App& app, const std::function<void(Form&)>& check) {
         test::trigger(app.prog.Frmbingo, "mnukaad");
         check(app.prog.frmkaad);
     }},
    {"frmprint",
     [](App& app, const std::function<void(Form&)>& check) {
         test::trigger(app.prog.Frmbingo, "mnuprev");
         check(app.prog.frmprint);
     }},
    {"frmowari", [](App& app, const std::function<void(Form&)>& check) { checkModal(app, "Command2", "Command2", check); }},
    {"frminsatu", [](App& app, const std::function<void(Form&)>& check) { checkModal(app, "Command6", "Command2", check); }},
};

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestSmallScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(availableArea(), QRect(0, 0, 640, 480)); }

    // Each window comes up inside the screen, at its designed size where that fits: one that
    // fits at its designed place stays there, one that does not is moved no further than it
    // takes. One larger than the screen is made as large as the screen.
    void windowsComeUpInsideTheScreen_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kWindows)); ++i)
            QTest::newRow(kWindows[i].name) << i;
    }
    void windowsComeUpInsideTheScreen()
    {
        QFETCH(int, index);
        const Window& window = kWindows[index];
        // The designed place and size, as the window is made before it is first shown.
        QRect designed;
        {
            App fresh;
            Form& f = formNamed(fresh, QString::fromLatin1(window.name));
            f.Load();
            designed = f.window()->geometry();
            if (f.visible())
                designed = QRect(f.window()->geometry().topLeft(), designed.size());
        }
        App app;
        bool checked = false;
        window.open(app, [&](Form& f) {
            checked = true;
            QVERIFY(f.visible());
            const QRect area = availableArea();
            const QRect inside = f.window()->geometry();
            const QRect frame = f.window()->frameGeometry();
            QVERIFY(area.contains(frame));
            const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                                   frame.right() - inside.right(), frame.bottom() - inside.bottom());
            const QRect designedFrame = designed.marginsAdded(margins);
            // Across and down on their own: as designed where that fits, as large as the screen
            // where not (a client area that scrolls one way takes its scroll bar's room the other).
            const QSize room = area.size().shrunkBy(margins);
            if (designedFrame.width() <= area.width() && designedFrame.height() <= area.height()) {
                QCOMPARE(inside.size(), designed.size());
            } else {
                QVERIFY(inside.width() >= std::min(designed.width(), room.width()));
                QVERIFY(inside.height() >= std::min(designed.height(), room.height()));
                if (designed.width() > room.width())
                    QCOMPARE(inside.width(), room.width());
                if (designed.height() > room.height())
                    QCOMPARE(inside.height(), room.height());
            }
            if (area.contains(designedFrame))
                QCOMPARE(inside, designed);
            // Moved no further than it takes: an edge that was past the screen's now lies on it.
            if (designedFrame.bottom() > area.bottom())
                QCOMPARE(frame.bottom(), area.bottom());
            if (designedFrame.right() > area.right())
                QCOMPARE(frame.right(), area.right());
        });
        QVERIFY(checked);
        QVERIFY(app.svc.stuckModals.isEmpty());
    }

    // Every control of every window the program has can be reached on the small screen: it
    // lies inside the screen, or inside a client area that scrolls within the screen far
    // enough to show it.
    void everyControlCanBeReached()
    {
        App app;
        const QRect area = availableArea();
        QStringList unreachable;
        int windows = 0;
        for (Form* f : app.svc.forms()) {
            f->Show();
            FormWindow* w = f->window();
            if (!w || !w->isVisible())
                continue;
            ++windows;
            QWidget* client = w->client();
            // What of the client area can be brought on screen, in its own coordinates.
            QRect reachable;
            if (QScrollArea* scroller = w->scroller()) {
                QWidget* viewport = scroller->viewport();
                const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
                if (area.contains(shown))
                    reachable = QRect(0, 0, viewport->width() + scroller->horizontalScrollBar()->maximum(),
                                      viewport->height() + scroller->verticalScrollBar()->maximum());
            } else {
                reachable = QRect(client->mapFromGlobal(area.topLeft()), area.size()) & client->rect() &
                            QRect(client->mapFrom(w, QPoint(0, 0)), w->size());
            }
            for (QWidget* c : client->findChildren<QWidget*>()) {
                const bool control = dynamic_cast<Label*>(c) || dynamic_cast<CommandButton*>(c) ||
                                     dynamic_cast<TextBox*>(c) || dynamic_cast<CheckBox*>(c) ||
                                     dynamic_cast<Frame*>(c) || dynamic_cast<OptionButton*>(c) ||
                                     dynamic_cast<ComboBox*>(c) || dynamic_cast<ListBox*>(c);
                if (!control || !c->isVisibleTo(client))
                    continue;
                // The part of a control that its design puts past the client area's edge is
                // cut off on any screen.
                const QRect at = QRect(c->mapTo(client, QPoint(0, 0)), c->size()) & client->rect();
                if (at.isEmpty())
                    continue;
                if (!reachable.contains(at))
                    unreachable << QStringLiteral("%1.%2 at %3,%4 %5×%6, reachable %7,%8 %9×%10")
                                       .arg(f->name(), c->objectName())
                                       .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                       .arg(reachable.x()).arg(reachable.y()).arg(reachable.width()).arg(reachable.height());
            }
            f->Hide();
        }
        QCOMPARE(windows, int(app.svc.forms().size()));
        QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join("\n")));
    }

    // 当たり確認 is taller than the small screen: its answer comes right under the serial,
    // both on screen without scrolling, the card below them.
    void theClaimCheckShowsItsAnswerWithoutScrolling()
    {
        App app;
        test::trigger(app.prog.Frmbingo, "mnuatari");
        Form& atari = app.prog.frmatari;
        QVERIFY(atari.visible());
        QVERIFY(atari.window()->scroller());
        auto* serial = test::find<QLineEdit>(atari, "Text1");
        QTest::keyClicks(serial, "7");
        test::press(atari, Qt::Key_Return);
        Label& kekka = test::label(atari, "lblkekka");
        QVERIFY(!kekka.caption().isEmpty());
        QWidget* viewport = atari.window()->scroller()->viewport();
        const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        QVERIFY(availableArea().contains(shown));
        for (QWidget* w : std::initializer_list<QWidget*>{serial, &kekka}) {
            const QRect at(w->mapToGlobal(QPoint(0, 0)), w->size());
            QVERIFY2(shown.contains(at), qPrintable(w->objectName()));
        }
        // The card follows the answer.
        QVERIFY(test::label(atari, "Lblmoji(0)").y() > kekka.geometry().bottom());
    }

    // The help viewer, a window of its own size, is made to fit the screen.
    void helpViewerFitsTheScreen()
    {
        HelpViewer viewer;
        viewer.showContents("bingo.hlp", QString());
        QVERIFY(viewer.isVisible());
        QVERIFY(availableArea().contains(viewer.frameGeometry()));
    }
};

BINGO_TEST_MAIN(TestSmallScreen)
#include "test_small_screen.moc"
