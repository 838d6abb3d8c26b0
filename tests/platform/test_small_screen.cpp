// The windows on a small screen: this program runs on an offscreen screen of 640 × 480
// (small_screen.json), where several windows would reach past the screen's edge at the
// places they are designed for.

#include "drive.h"
#include "platform/help_viewer.h"
#include "platform/look.h"

#include <QScreen>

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

    // Each window comes up inside the screen, at its designed size; one that fits at its
    // designed place stays there, one that does not is moved no further than it takes.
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
            QCOMPARE(inside.size(), designed.size());
            // Across and down on their own: inside where it fits, from the area's edge where not.
            if (frame.width() <= area.width())
                QVERIFY(frame.left() >= area.left() && frame.right() <= area.right());
            else
                QCOMPARE(frame.left(), area.left());
            if (frame.height() <= area.height())
                QVERIFY(frame.top() >= area.top() && frame.bottom() <= area.bottom());
            else
                QCOMPARE(frame.top(), area.top());
            const QMargins margins(inside.left() - frame.left(), inside.top() - frame.top(),
                                   frame.right() - inside.right(), frame.bottom() - inside.bottom());
            const QRect designedFrame = designed.marginsAdded(margins);
            if (area.contains(designedFrame))
                QCOMPARE(inside, designed);
            // Moved no further than it takes: an edge that was past the screen's now lies on it.
            if (designedFrame.bottom() > area.bottom() && frame.height() <= area.height())
                QCOMPARE(frame.bottom(), area.bottom());
            if (designedFrame.right() > area.right() && frame.width() <= area.width())
                QCOMPARE(frame.right(), area.right());
        });
        QVERIFY(checked);
        QVERIFY(app.svc.stuckModals.isEmpty());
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
