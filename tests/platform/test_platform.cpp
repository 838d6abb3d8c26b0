#include "drive.h"
#include "platform/look.h"
#include "platform/qt_services.h"

#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTimer>

using namespace bingo;
using bingo::test::TestServices;

namespace {

struct DemoControls {
    Label* Label1;
    CommandButton* Command1;
    CommandButton* Command2;
    CommandButton* Command3;
    TextBox* Text1;
};

const FormSpec kDemo{.name = "frmdemo", .caption = "demo", .left = 0, .top = 0, .width = 3000, .height = 2000};
const LabelSpec kLabel1{.name = "Label1", .caption = "design", .left = 0, .top = 0, .width = 1500, .height = 400,
                        .fore = 0xFF, .font = {"ＭＳ Ｐゴシック", 12}};
const ButtonSpec kCommand1{.name = "Command1", .caption = "既定", .left = 0, .top = 500, .width = 900, .height = 400};
const ButtonSpec kCommand2{.name = "Command2", .caption = "取消", .left = 1000, .top = 500, .width = 900, .height = 400};
const ButtonSpec kCommand3{.name = "Command3", .caption = "他", .left = 2000, .top = 500, .width = 900, .height = 400};
const TextBoxSpec kText1{.name = "Text1", .left = 0, .top = 1000, .width = 1500, .height = 400};

// A small window with a default and a cancel button, counting what happens to it.
class DemoForm : public FormOf<DemoControls> {
public:
    explicit DemoForm(Services& s, bool withKeys = true) : FormOf(s, kDemo), withKeys_(withKeys) {}
    using FormOf::ctl;

    int loads = 0, unloads = 0;
    QStringList clicks;
    QString own; // a variable of the window itself, which outlives its controls
    std::function<void()> onCommand3;

protected:
    void build(DemoControls& c, QWidget* client) override
    {
        c.Label1 = new Label(client, kLabel1);
        c.Command1 = new CommandButton(client, kCommand1, windowFont());
        c.Command2 = new CommandButton(client, kCommand2, windowFont());
        c.Command3 = new CommandButton(client, kCommand3, windowFont());
        c.Text1 = new TextBox(client, kText1, windowFont());
        if (withKeys_)
            bindKeys(c.Command1, c.Command2);
        else
            bindKeys(nullptr, nullptr);
        onClick(c.Command1, [this] { clicks << "Command1"; });
        onClick(c.Command2, [this] { clicks << "Command2"; });
        onClick(c.Command3, [this] {
            clicks << "Command3";
            if (onCommand3)
                onCommand3();
        });
    }
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }

private:
    bool withKeys_;
};

// The program's style, noting for each button it draws whether it draws it as the default.
class DefaultButtonRecorder : public QProxyStyle {
public:
    DefaultButtonRecorder() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            element == CE_PushButton && button && widget)
            drawnAsDefault[widget->objectName()] = button->features.testFlag(QStyleOptionButton::DefaultButton);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QMap<QString, bool> drawnAsDefault;
};

int inkPixels(QWidget& w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void touchingAControlLoadsTheWindowHidden()
    {
        TestServices svc;
        DemoForm f(svc);
        QVERIFY(!f.loaded());
        QCOMPARE(f.ctl().Label1->caption(), QString("design"));
        QVERIFY(f.loaded());
        QVERIFY(!f.visible());
        QCOMPARE(f.loads, 1);
        f.ctl();
        QCOMPARE(f.loads, 1);
        QCOMPARE(f.window()->objectName(), QString("frmdemo"));
    }

    void hideKeepsTheControlsState()
    {
        TestServices svc;
        DemoForm f(svc);
        f.Show();
        QVERIFY(f.visible());
        f.ctl().Label1->setCaption("changed");
        f.Hide();
        QVERIFY(f.loaded());
        QVERIFY(!f.visible());
        QCOMPARE(f.ctl().Label1->caption(), QString("changed"));
        QCOMPARE(f.loads, 1);
    }

    void unloadResetsControlsAndKeepsOwnVariables()
    {
        TestServices svc;
        DemoForm f(svc);
        f.Show();
        f.ctl().Label1->setCaption("changed");
        f.ctl().Label1->setForeColor(0xFF0000);
        f.own = "kept";
        f.Unload();
        QVERIFY(!f.loaded());
        QCOMPARE(f.unloads, 1);
        f.Unload();
        QCOMPARE(f.unloads, 1);
        QCOMPARE(f.ctl().Label1->caption(), QString("design"));
        QCOMPARE(f.ctl().Label1->foreColor(), Colour(0xFF));
        QVERIFY(!f.visible());
        QCOMPARE(f.loads, 2);
        QCOMPARE(f.own, QString("kept"));
    }

    void closeBoxUnloads()
    {
        TestServices svc;
        DemoForm f(svc);
        f.Show();
        test::requestClose(f);
        QVERIFY(!f.loaded());
        QCOMPARE(f.unloads, 1);
    }

    // A handler may unload its own window and go on; a later touch loads a fresh one.
    void handlerUnloadsItsOwnWindowAndGoesOn()
    {
        TestServices svc;
        DemoForm f(svc);
        f.Show();
        QString afterwards;
        f.onCommand3 = [&] {
            f.Unload();
            afterwards = f.ctl().Label1->caption();
        };
        test::click(f, "Command3");
        QCOMPARE(afterwards, QString("design"));
        QVERIFY(f.loaded());
        QVERIFY(!f.visible());
        QCOMPARE(f.unloads, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void enterAndEscFromAnyFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed");
        for (const char* focus : {"Text1", "Command1", "Command2", "Command3"}) {
            QTest::addRow("%s Return", focus) << focus << int(Qt::Key_Return) << "Command1";
            QTest::addRow("%s Enter", focus) << focus << int(Qt::Key_Enter) << "Command1";
            QTest::addRow("%s Esc", focus) << focus << int(Qt::Key_Escape) << "Command2";
        }
    }
    void enterAndEscFromAnyFocus()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        TestServices svc;
        DemoForm f(svc);
        f.Show();
        test::find<QWidget>(f, focus)->setFocus();
        test::press(f, Qt::Key(key));
        QCOMPARE(f.clicks, QStringList{pressed});
    }

    // Without a default button Enter presses the focused button, and Esc nothing.
    void enterWithoutDefaultPressesTheFocusedButton()
    {
        TestServices svc;
        DemoForm f(svc, false);
        f.Show();
        f.ctl().Command3->setFocus();
        test::press(f, Qt::Key_Return);
        test::press(f, Qt::Key_Escape);
        f.ctl().Text1->setFocus();
        test::press(f, Qt::Key_Return);
        QCOMPARE(f.clicks, QStringList{"Command3"});
    }

    // The button that Enter presses looks it, as the desktop style marks a default button;
    // the other buttons, and every button of a window without a default, look plain.
    void defaultButtonLooksTheDefault_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("main window") << "Frmbingo" << "Command1";
        QTest::newRow("card settings") << "frmsyo" << "Command1";
        QTest::newRow("big number") << "frmbig" << "Command1";
        QTest::newRow("exit confirmation") << "frmowari" << "";
        QTest::newRow("print settings") << "frminsatu" << "";
    }
    void defaultButtonLooksTheDefault()
    {
        QFETCH(QString, window);
        QFETCH(QString, defaultButton);
        DefaultButtonRecorder style;
        test::App app;
        Form* form = nullptr;
        for (Form* f : std::initializer_list<Form*>{&app.prog.Frmbingo, &app.prog.frmsyo, &app.prog.frmbig,
                                                    &app.prog.frmowari, &app.prog.frminsatu})
            if (f->name() == window)
                form = f;
        QVERIFY(form);
        form->Load();
        const QList<CommandButton*> buttons = form->window()->findChildren<CommandButton*>();
        QVERIFY(!buttons.isEmpty());
        QMap<QString, bool> expected;
        for (CommandButton* b : buttons) {
            b->setStyle(&style);
            b->grab();
            expected[b->objectName()] = b->objectName() == defaultButton;
        }
        QCOMPARE(style.drawnAsDefault, expected);
        if (defaultButton.isEmpty())
            return;
        // And the mark shows: the button drawn plain looks different.
        auto* b = test::find<CommandButton>(*form, defaultButton);
        const QImage marked = b->grab().toImage();
        b->setDefault(false);
        const QImage plain = b->grab().toImage();
        b->setDefault(true);
        QVERIFY(marked != plain);
    }

    void captionsArePlainText()
    {
        TestServices svc;
        DemoForm f(svc);
        Label& l = *f.ctl().Label1;
        l.setCaption("<b></b>");
        QVERIFY(inkPixels(l) > 20);
        l.setCaption("");
        QCOMPARE(inkPixels(l), 0);
    }

    // The real modal wait: the caller goes on only once the window is hidden, and while it
    // waits the modal window is the one that takes input.
    void modalWaitsUntilHidden()
    {
        QtServices svc;
        DemoForm f(svc);
        QStringList order;
        QTimer::singleShot(0, [&] {
            order << (QApplication::activeModalWidget() == f.window() ? "modal" : "not modal");
            f.Hide();
        });
        f.ShowModal();
        order << "after";
        QCOMPARE(order, (QStringList{"modal", "after"}));
        QVERIFY(f.loaded());
        QCOMPARE(f.window()->windowModality(), Qt::NonModal);
    }

    void endingClosesEverythingWithoutHandlers()
    {
        TestServices svc;
        DemoForm a(svc), b(svc);
        a.Show();
        b.ctl();
        int ticks = 0;
        Timer t(svc, 100, true, [&] { ++ticks; });
        svc.endProgram();
        QCOMPARE(svc.ends, 1);
        QVERIFY(!a.loaded());
        QVERIFY(!b.loaded());
        QCOMPARE(a.unloads + b.unloads, 0);
        svc.clock.advance(1000);
        QCOMPARE(ticks, 0);
        QCOMPARE(svc.clock.running(), 0);
        t.setEnabled(true);
        QCOMPARE(svc.clock.running(), 0);
        a.ctl();
        QCOMPARE(a.loads, 1);
        QVERIFY(!a.visible());
        QCOMPARE(svc.loadsAfterEnd, QStringList{"frmdemo"});
    }

    void timerSemantics()
    {
        TestServices svc;
        QList<qint64> at;
        Timer t(svc, 300, false, [&] { at << svc.clock.now(); });
        svc.clock.advance(1000);
        QVERIFY(at.isEmpty());
        t.setEnabled(true); // a new wait from 1000
        svc.clock.advance(650);
        QCOMPARE(at, (QList<qint64>{1300, 1600}));
        t.setEnabled(true); // already on: the wait goes on
        svc.clock.advance(250);
        QCOMPARE(at.size(), 3);
        QCOMPARE(at.last(), 1900);
        svc.clock.advance(100);
        t.setInterval(500); // a new wait from 2000
        svc.clock.advance(600);
        QCOMPARE(at.last(), 2500);
        t.setEnabled(false);
        svc.clock.advance(5000);
        QCOMPARE(at.size(), 4);
        QCOMPARE(t.interval(), 500);
    }

    // A tick that sets the interval decides the wait to the next tick.
    void tickSetsTheNextWait()
    {
        TestServices svc;
        QList<qint64> at;
        int next = 900;
        Timer* self = nullptr;
        Timer t(svc, 600, true, [&] {
            at << svc.clock.now();
            self->setInterval(next);
            next -= 100;
            if (next < 600)
                self->setEnabled(false);
        });
        self = &t;
        svc.clock.advance(10000);
        QCOMPARE(at, (QList<qint64>{600, 1500, 2300, 3000}));
    }
};

BINGO_TEST_MAIN(TestPlatform)
#include "test_platform.moc"
