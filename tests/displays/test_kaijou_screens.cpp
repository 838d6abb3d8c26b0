// The venue display with a second screen, on the offscreen platform configured with two
// screens side by side: a laptop of 1366 × 768 and a projector of 1920 × 1080 to its right.

#include "drive.h"
#include "platform/look.h"

#include <QScreen>
#include <QTemporaryDir>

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

// The program on the records of a folder, going on with the game a program before it left
// there.
std::function<void(test::TestServices&)> resumingIn(const QString& folder)
{
    return [folder](test::TestServices& svc) {
        svc.dataFolderInUse = folder;
        svc.onModal = [](Form& f) {
            if (f.name() == QLatin1String("frmzokkou"))
                test::answer(f, QStringLiteral("Command1"));
        };
    };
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

    // A game that comes back after a restart brings the display back on the screen it was
    // on, full screen if it was, wherever the main window now is.
    void comesBackOnItsScreen_data()
    {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<bool>("leftFullScreen");
        QTest::addColumn<QRect>("screen");
        QTest::newRow("full screen on the laptop") << QPoint(1500, 100) << false << kLaptop;
        QTest::newRow("in a window on the laptop") << QPoint(1500, 100) << true << kLaptop;
        QTest::newRow("in a window on the projector") << QPoint(8, 320) << true << kProjector;
    }
    void comesBackOnItsScreen()
    {
        QFETCH(QPoint, mainAt);
        QFETCH(bool, leftFullScreen);
        QFETCH(QRect, screen);
        QTemporaryDir folder;
        {
            App first(1, test::dataIn(folder.path()));
            first.prog.Frmbingo.window()->move(mainAt);
            QCoreApplication::processEvents();
            first.drawNumber(64);
            frmkaijou& k = openVenue(first);
            if (leftFullScreen)
                test::press(k, Qt::Key_Escape);
            QCoreApplication::processEvents();
            QCOMPARE(k.window()->screen()->geometry(), screen);
        }
        App again(2, resumingIn(folder.path()));
        QCOMPARE(int(again.prog.m.kaisuu), 1);
        frmkaijou& k = again.prog.frmkaijou;
        QVERIFY(k.visible());
        QCOMPARE(k.window()->screen()->geometry(), screen);
        QCOMPARE(k.window()->isFullScreen(), !leftFullScreen);
        QVERIFY(screen.contains(k.window()->geometry()));
        QCOMPARE(test::label(k, "lblsuuji").caption(), QString("64"));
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
