// The venue display with a second screen, on the offscreen platform configured with two
// screens side by side: a laptop of 1366 × 768 and a projector of 1920 × 1080 to its right.

#include "drive.h"
#include "platform/look.h"

#include <QScreen>

using namespace bingo;
using bingo::test::App;

namespace {

const QRect kLaptop(0, 0, 1366, 768);
const QRect kProjector(1366, 0, 1920, 1080);

frmkaijou& openVenue(App& app)
{
    test::trigger(app.prog.Frmbingo, "mnukaijou");
    QCoreApplication::processEvents();
    return app.prog.frmkaijou;
}

} // namespace

class TestKaijouScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens[0]->geometry(), kLaptop);
        QCOMPARE(screens[1]->geometry(), kProjector);
    }

    // The display opens full screen on whichever screen the main window is not on, and a
    // window on that screen when it leaves full screen.
    void opensFullScreenAwayFromTheMainWindow_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QRect>("venue");
        QTest::newRow("main on the laptop") << QPoint(8, 320) << kProjector;
        QTest::newRow("main on the projector") << QPoint(1500, 100) << kLaptop;
    }
    void opensFullScreenAwayFromTheMainWindow()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(QRect, venue);
        App app;
        app.prog.Frmbingo.window()->move(mainAt);
        QCoreApplication::processEvents();
        app.drawNumber(64);
        frmkaijou& k = openVenue(app);
        QVERIFY(k.window()->isFullScreen());
        QCOMPARE(k.window()->screen()->geometry(), venue);
        QCOMPARE(k.window()->geometry(), venue);
        QCOMPARE(test::label(k, "lblsuuji").caption(), QString("64"));
        // Laid out for the whole screen.
        QVERIFY(test::label(k, "lblsuuji").height() > venue.height() * 2 / 5);

        test::press(k, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!k.window()->isFullScreen());
        QVERIFY(venue.contains(k.window()->geometry()));
        QVERIFY(k.window()->width() < venue.width());
        QCOMPARE(int(app.prog.m.kaisuu), 1);
    }

    // Opened full screen, the pointer goes after two seconds without moving.
    void pointerHidesWhenOpenedFullScreen()
    {
        App app;
        frmkaijou& k = openVenue(app);
        QVERIFY(k.window()->isFullScreen());
        app.svc.clock.advance(1999);
        QCOMPARE(k.window()->cursor().shape(), Qt::ArrowCursor);
        app.svc.clock.advance(1);
        QCOMPARE(k.window()->cursor().shape(), Qt::BlankCursor);
    }
};

BINGO_TEST_MAIN(TestKaijouScreens)
#include "test_kaijou_screens.moc"
