#include "drive.h"
#include "ink.h"
#include "platform/look.h"
#include "platform/precise_timer.h"
#include "app/qt_services.h"
#include "platform/tick_schedule.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>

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

// The precise timer's clock, which stands still but for the test's steps and the timer's own
// sleeps, and its wake-up, which the test fires.
class StepClock : public TickClock {
public:
    tick_schedule::Clock::time_point now() override { return at_; }
    void sleepUntil(tick_schedule::Clock::time_point moment) override { at_ = std::max(at_, moment); }
    void advance(int ms) { at_ += std::chrono::milliseconds(ms); }
    int ms() const { return int(std::chrono::duration_cast<std::chrono::milliseconds>(at_.time_since_epoch()).count()); }

private:
    tick_schedule::Clock::time_point at_{};
};

struct StepWakeUp : WakeUp {
    void start(int ms) override { armed = ms; }
    void stop() override { armed.reset(); }
    std::optional<int> armed;
};

// A small window with a default and a cancel button, counting what happens to it.
class DemoForm : public FormOf<DemoControls> {
public:
    explicit DemoForm(Services& s, bool withKeys = true) : FormOf(s, kDemo), withKeys_(withKeys) {}
    using FormOf::ctl;

    int loads = 0, unloads = 0;
    QStringList clicks;
    QString own; // a variable of the window itself, which outlives its controls
    std::function<void()> onCommand3;
    // Runs f as a handler of this window runs.
    void runHandler(const std::function<void()>& f) { guarded(f); }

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

// A window whose code asks for a menu item its menu bar does not have.
const std::vector<MenuSpec> kDemoMenus = {{"mnudemo", "メニュー", {{"mnuone", "一つ"}}}};
const FormSpec kMenuDemo{.name = "frmmenu", .width = 3000, .height = 2000, .menus = &kDemoMenus};
struct NoControls {};
class MenuForm : public FormOf<NoControls> {
public:
    MenuForm(Services& s, const char* item) : FormOf(s, kMenuDemo), item_(item) {}

protected:
    void build(NoControls&, QWidget*) override { onTriggered(menuItem(item_), [] {}); }

private:
    const char* item_;
};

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

    // A window loaded hidden runs its Form_Load at once but builds its widgets only when they
    // are first needed, so that the windows loaded at start-up cost nothing until used.
    void aLoadedWindowIsBuiltWhenFirstNeeded()
    {
        const auto built = [] {
            const QWidgetList all = QApplication::topLevelWidgets();
            return std::any_of(all.begin(), all.end(), [](QWidget* w) { return w->objectName() == "frmdemo"; });
        };
        TestServices svc;
        DemoForm f(svc);
        f.Load();
        QVERIFY(f.loaded());
        QCOMPARE(f.loads, 1);
        QVERIFY(!built());
        f.Hide();
        QVERIFY(!built());
        QCOMPARE(f.ctl().Label1->caption(), QString("design"));
        QVERIFY(built());
        QVERIFY(!f.visible());
        QCOMPARE(f.loads, 1);
        f.Unload();
        QCOMPARE(f.unloads, 1);
        QVERIFY(!built());
        f.Load();
        f.Unload();
        QCOMPARE(f.unloads, 2);
        QVERIFY(!built());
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

    // A caption too large for Qt's glyph cache is drawn once into an image and copied from it
    // once it is painted again the same. After each change of what the label shows, on
    // screens of either scale, the copy gives the pixels of the text drawn itself: the label
    // drawn a hair off the pixel grid, where an image could not be copied pixel for pixel,
    // draws its text every time.
    void aLargeCaptionLooksAsDrawnItself()
    {
        TestServices svc;
        DemoForm f(svc);
        Label& l = *f.ctl().Label1;
        l.resize(400, 200);
        l.setFontSize(100);
        l.setCaption("48");
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"as it is", [] {}},
            {"another caption", [&] { l.setCaption("75"); }},
            {"another colour", [&] { l.setForeColor(0xFF0000); }},
            {"larger", [&] { l.setFontSize(110); }},
            {"bold", [&] { l.setFontBold(true); }},
            {"another face", [&] { l.setFontName("ＨＧｺﾞｼｯｸE-PRO"); }},
            {"narrower, squeezed", [&] { l.resize(150, 200); }},
            {"with a back colour", [&] { l.setBackColor(0xC0FFC0); }},
            {"kept above a line", [&] { l.keepInkAbove(120); }},
        };
        auto drawnFrom = [&](qreal x, qreal scale) {
            QImage image(QSize(int(std::ceil((l.width() + 2) * scale)), int(std::ceil(l.height() * scale))),
                         QImage::Format_RGB32);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::white);
            QPainter p(&image);
            p.translate(x, 0);
            l.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        for (qreal scale : {1.0, 2.0}) {
            for (const auto& [what, change] : changes) {
                change();
                const QString at = QStringLiteral("%1 at scale %2").arg(what).arg(scale);
                // Drawn, drawn again into the image, then copied from it.
                drawnFrom(1, scale);
                drawnFrom(1, scale);
                const QImage copied = drawnFrom(1, scale);
                const QImage itself = drawnFrom(1.00001, scale);
                QVERIFY2(test::inkOf(copied, toQColor(l.foreColor()), Qt::white, copied.rect()) > 100, qPrintable(at));
                int most = 0;
                for (int y = 0; y < copied.height(); ++y)
                    for (int x = 0; x < copied.width(); ++x) {
                        const QRgb a = copied.pixel(x, y), b = itself.pixel(x, y);
                        most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                         std::abs(qBlue(a) - qBlue(b))});
                    }
                // A hundred-thousandth of a pixel may tip the rounding of an edge pixel.
                QVERIFY2(most <= 2, qPrintable(QStringLiteral("%1: a pixel %2 levels off").arg(at).arg(most)));
            }
            l.setCaption("48");
            l.setForeColor(0);
            l.setFontSize(100);
            l.setFontBold(false);
            l.resize(400, 200);
            // Kept from a screen of scale 1, which the other scale's first row then leaves.
            for (int i = 0; i < 3; ++i)
                drawnFrom(1, 1.0);
        }
    }

    // A line whose ink is taller than its label's box (a short heading in a stand-in face) is
    // drawn whole, squeezed down into the box: the foot of 「王」 shows as a bar as wide as the
    // glyph, where cutting it off would leave only its stem.
    void aLineTallerThanItsBoxIsSqueezedDown()
    {
        TestServices svc;
        DemoForm f(svc);
        Label& l = *f.ctl().Label1;
        l.setCaption("王");
        const QColor fore = toQColor(l.foreColor());
        const QRect whole = test::inkBox(test::drawnAt(l, 1), fore, Qt::white);
        QVERIFY(whole.height() > 10);
        l.resize(l.width(), whole.height() * 3 / 4);
        const QImage image = test::drawnAt(l, 1);
        const QRect ink = test::inkBox(image, fore, Qt::white);
        QVERIFY(!ink.isEmpty());
        QCOMPARE(ink.bottom(), l.height() - 1);
        const QRect foot(ink.left(), ink.bottom(), ink.width(), 1);
        QVERIFY2(test::inkOf(image, fore, Qt::white, foot) > 0.7 * ink.width(),
                 qPrintable(QStringLiteral("%1 px of ink at the foot, %2 across").arg(test::inkOf(image, fore, Qt::white, foot)).arg(ink.width())));
    }

    // A bold caption stays as much bolder than its regular self on a high-dpi screen as at
    // scale 1. The stand-in faces have no bold of their own, so Qt thickens their outlines;
    // captions from the smallest to the large ones of the print sheet, where that went wrong.
    void boldKeepsItsWeightAtEveryScale_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption"); // empty: the design's own
        QTest::addColumn<double>("scale");
        const struct {
            const char* window;
            const char* label;
            const char* caption;
        } labels[] = {
            {"Frmbingo", "Label7", ""}, // "Marlop"
            {"frmkaad", "lblsuu3(9)", "24"},
            {"frmdeme", "Lbldeme(40)", "40"},
            {"frmcard", "Lblcard(7)", "22"},
            {"frmprint", "Label4", ""},     // the sheet's serial
            {"frmprint", "Lblmoji(2)", ""}, // "N"
        };
        for (const auto& l : labels)
            for (double scale : {1.5, 2.0})
                QTest::addRow("%s %s at %g", l.window, l.label, scale) << l.window << l.label << l.caption << scale;
    }
    void boldKeepsItsWeightAtEveryScale()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(double, scale);
        test::App app;
        Form& form = test::window(app.prog, window);
        form.Load();
        Label& l = test::label(form, label);
        if (!caption.isEmpty())
            l.setCaption(caption);
        l.setVisible(true);
        const QColor fore = toQColor(l.foreColor());
        auto ink = [&](qreal s) {
            const QImage image = test::drawnAt(l, s);
            // Inside the border, if there is one; the corner shows the back colour.
            const int edge = int(std::ceil(s));
            return test::inkOf(image, fore, image.pixelColor(edge, edge), image.rect().adjusted(edge, edge, -edge, -edge));
        };
        auto boldness = [&](qreal s) {
            l.setFontBold(false);
            const double regular = ink(s);
            l.setFontBold(true);
            return ink(s) / regular;
        };
        const double atOne = boldness(1);
        const double atScale = boldness(scale);
        QVERIFY2(atOne > 1.3, qPrintable(QString::number(atOne)));
        // Thinner is the fault; at a fractional scale the thickening comes out a little
        // stronger.
        QVERIFY2(atScale / atOne > 0.95 && atScale / atOne < 1.15,
                 qPrintable(QStringLiteral("bold has %1 times the ink of regular at scale 1, %2 times at scale %3")
                                .arg(atOne).arg(atScale).arg(scale)));
    }

    // A window that goes gives the keyboard back to the one it came up from, or, where that
    // has gone as well, to the one before; but one that goes after another has come up
    // leaves the newer one in front.
    void theFrontGoesBackToTheOpener_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("active");
        QTest::newRow("closed") << "b close:b" << "a";
        QTest::newRow("hidden") << "b hide:b" << "a";
        QTest::newRow("the opener has gone") << "b c hide:b close:c" << "a";
        QTest::newRow("gone after another came up") << "b c hide:b" << "c";
    }
    void theFrontGoesBackToTheOpener()
    {
        QFETCH(QString, steps);
        QFETCH(QString, active);
        TestServices svc;
        DemoForm a(svc), b(svc), c(svc);
        const std::map<QString, DemoForm*> forms{{"a", &a}, {"b", &b}, {"c", &c}};
        a.Show();
        for (const QString& step : steps.split(' ')) {
            QCoreApplication::processEvents();
            if (step.startsWith("hide:"))
                forms.at(step.mid(5))->Hide();
            else if (step.startsWith("close:"))
                test::requestClose(*forms.at(step.mid(6)));
            else
                forms.at(step)->Show();
        }
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), forms.at(active)->window());
    }

    // A message to the operator or the font dialog, once closed, leaves the keyboard where
    // it was.
    void aDialogGivesTheKeyboardBack_data()
    {
        QTest::addColumn<bool>("message");
        QTest::newRow("message") << true;
        QTest::newRow("font dialog") << false;
    }
    void aDialogGivesTheKeyboardBack()
    {
        QFETCH(bool, message);
        QtServices svc;
        DemoForm f(svc);
        f.Show();
        QCoreApplication::processEvents();
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                    dialog->reject();
        });
        if (message)
            svc.notify(Notice::Information, QStringLiteral("お知らせ"));
        else
            QVERIFY(!svc.chooseFont(1));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), f.window());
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
        Timer t(svc, {.interval = 100, .enabled = true}, [&] { ++ticks; });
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
        Timer t(svc, {.interval = 300, .enabled = false}, [&] { at << svc.clock.now(); });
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
        Timer t(svc, {.interval = 600, .enabled = true}, [&] {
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

    // Missing font packages: the design face falls back to Noto Sans CJK JP, then to any face
    // with Japanese glyphs.
    void fontSubstitutesFallBack_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all there") << "ＭＳ Ｐゴシック" << QStringList{"IPAPGothic", "Noto Sans CJK JP"}
                                   << QStringList{"IPAPGothic", "Noto Sans CJK JP"};
        QTest::newRow("substitute missing") << "HG丸ｺﾞｼｯｸM-PRO" << QStringList{"Noto Sans CJK JP"}
                                            << QStringList{"Noto Sans CJK JP"};
        QTest::newRow("own face is Noto") << "ＨＧｺﾞｼｯｸE-PRO" << QStringList{"Noto Sans CJK JP"}
                                          << QStringList{"Noto Sans CJK JP"};
        QTest::newRow("neither") << "ＤＦＰPOP体" << QStringList{} << QStringList{"Droid Sans Japanese"};
    }
    void fontSubstitutesFallBack()
    {
        QFETCH(QString, face);
        QFETCH(QStringList, installed);
        QFETCH(QStringList, expected);
        const QStringList japanese{"Droid Sans Japanese", "Sazanami Gothic"};
        auto has = [&](const QString& f) { return installed.contains(f); };
        QCOMPARE(fontSubstitutes(face, has, japanese), expected);
        QCOMPARE(fontSubstitutes(face, has, {}).isEmpty(), installed.isEmpty());
    }

    // The program says at start and before a print run that the fonts are missing only when
    // no installed face at all draws Japanese; one stand-in of any design face is enough.
    void japaneseFontCheck_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("japanese");
        QTest::addColumn<bool>("problem");
        QTest::newRow("no font at all") << QStringList{} << QStringList{} << true;
        QTest::newRow("only Latin faces") << QStringList{"DejaVu Sans", "Liberation Serif"} << QStringList{} << true;
        QTest::newRow("every stand-in") << QStringList{"IPAPGothic", "IPAGothic", "MotoyaLMaru", "RocknRoll One",
                                                       "Noto Sans CJK JP"}
                                        << QStringList{"IPAPGothic", "Noto Sans CJK JP"} << false;
        QTest::newRow("the last fallback alone") << QStringList{"Noto Sans CJK JP"} << QStringList{"Noto Sans CJK JP"}
                                                 << false;
        QTest::newRow("one design face's stand-in alone") << QStringList{"RocknRoll One"}
                                                          << QStringList{"RocknRoll One"} << false;
        QTest::newRow("a Japanese face of no package of ours") << QStringList{"DejaVu Sans"}
                                                               << QStringList{"Sazanami Gothic"} << false;
    }
    void japaneseFontCheck()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, japanese);
        QFETCH(bool, problem);
        auto has = [&](const QString& f) { return installed.contains(f); };
        const QString said = japaneseFontProblem(has, japanese);
        QCOMPARE(!said.isEmpty(), problem);
        if (!problem)
            return;
        QVERIFY(said.startsWith("日本語を表示できるフォントがありません。"));
        for (const char* package : {"fonts-ipafont-gothic", "fonts-motoya-l-maruberi", "fonts-rocknroll", "fonts-noto-cjk"})
            QVERIFY2(said.contains(package), package);
    }

    // A misspelt menu item fails the window's load in every build, instead of leaving an item
    // that does nothing.
    void aMenuItemThatDoesNotExistFailsTheLoad()
    {
        TestServices svc;
        MenuForm good(svc, "mnuone");
        good.Load();
        QVERIFY(good.window());
        MenuForm misspelt(svc, "mnuonw");
        misspelt.Load();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)misspelt.window());
    }

    // A handler that leaves by an exception no longer counts as running: a window unloaded
    // afterwards goes at once, not later.
    void aHandlerLeftByAnExceptionIsOver()
    {
        TestServices svc;
        DemoForm f(svc);
        f.Load();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 f.runHandler([] { throw std::runtime_error("a handler failed"); }));
        QPointer<QWidget> window = f.window();
        f.Unload();
        QVERIFY(window.isNull());
    }

    // The real timer's schedule: when the next tick is due and how long the loop may sleep.
    void tickScheduleKeepsToTheDueTimes_data()
    {
        using namespace std::chrono_literals;
        QTest::addColumn<int>("nowMs");      // the moment of the start, from a fixed origin
        QTest::addColumn<int>("tickDueMs");  // the running tick's due moment, -1: no tick
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("dueMs");
        QTest::addColumn<int>("wakeAfterMs"); // from now
        QTest::newRow("from a tick on time") << 1000 << 1000 << 140 << 1140 << 138;
        QTest::newRow("from a tick fired late") << 1003 << 1000 << 140 << 1140 << 135;
        QTest::newRow("late within the stall limit") << 1049 << 1000 << 140 << 1140 << 89;
        QTest::newRow("stalled past the limit") << 1050 << 1000 << 140 << 1190 << 138;
        QTest::newRow("stalled long") << 6000 << 1000 << 900 << 6900 << 898;
        QTest::newRow("outside a tick") << 1003 << -1 << 600 << 1603 << 598;
        QTest::newRow("due within the early margin") << 1000 << -1 << 1 << 1001 << 0;
        QTest::newRow("overdue after a stall inside the tick") << 1049 << 1000 << 20 << 1020 << 0;
    }
    void tickScheduleKeepsToTheDueTimes()
    {
        QFETCH(int, nowMs);
        QFETCH(int, tickDueMs);
        QFETCH(int, intervalMs);
        QFETCH(int, dueMs);
        QFETCH(int, wakeAfterMs);
        using namespace tick_schedule;
        const Clock::time_point origin{};
        const auto at = [&](int ms) { return origin + std::chrono::milliseconds(ms); };
        const std::optional<Clock::time_point> tickDue =
            tickDueMs < 0 ? std::nullopt : std::optional(at(tickDueMs));
        const Clock::time_point due = nextDue(at(nowMs), tickDue, std::chrono::milliseconds(intervalMs));
        QCOMPARE(due, at(dueMs));
        QCOMPARE(wakeAfter(at(nowMs), due), wakeAfterMs);
    }

    // The program's timer, woken `late` ms after each wait it asks for, with a handler that
    // works `busy` ms: its ticks keep to a schedule counted from each tick's due moment, so the
    // delays of one tick never add to the next; past the stall limit it counts from now.
    void preciseTimerKeepsToItsSchedule_data()
    {
        QTest::addColumn<int>("late");
        QTest::addColumn<int>("busy");
        QTest::addColumn<QString>("inTick"); // what the handler does besides its work
        QTest::addColumn<QList<int>>("fired");
        QTest::newRow("on time") << 0 << 0 << "" << QList<int>{100, 200, 300, 400};
        QTest::newRow("late wakes and slow handlers") << 2 << 30 << "" << QList<int>{100, 200, 300, 400};
        QTest::newRow("wakes later than the early margin") << 5 << 30 << "" << QList<int>{103, 203, 303, 403};
        QTest::newRow("restarted by its tick") << 0 << 30 << "restart at 150" << QList<int>{100, 250, 400, 550};
        QTest::newRow("a handler stalled past the limit") << 0 << 60 << "" << QList<int>{100, 260, 420, 580};
        QTest::newRow("stopped by its tick") << 0 << 10 << "stop" << QList<int>{100};
    }
    void preciseTimerKeepsToItsSchedule()
    {
        QFETCH(int, late);
        QFETCH(int, busy);
        QFETCH(QString, inTick);
        QFETCH(QList<int>, fired);
        StepClock clock;
        auto owned = std::make_unique<StepWakeUp>();
        StepWakeUp& wakeUp = *owned;
        PreciseTimerBackend timer(clock, std::move(owned));
        QList<int> at;
        timer.onFire = [&] {
            at << clock.ms();
            clock.advance(busy);
            if (inTick == "restart at 150")
                timer.start(150);
            else if (inTick == "stop")
                timer.stop();
        };
        timer.start(100);
        for (int wakes = 0; wakeUp.armed && at.size() < 4 && wakes < 8; ++wakes) {
            const int wait = *wakeUp.armed;
            QVERIFY(wait >= 0);
            wakeUp.armed.reset();
            clock.advance(wait + late);
            wakeUp.onWake();
        }
        QCOMPARE(at, fired);
        QCOMPARE(bool(wakeUp.armed), inTick != "stop");
    }
};

BINGO_TEST_MAIN(TestPlatform)
#include "test_platform.moc"
