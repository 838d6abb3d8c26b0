#include "core/game.h"
#include "core/numbers.h"
#include "displays/kaijou_layout.h"
#include "displays/kaijou_round.h"
#include "drive.h"
#include "platform/look.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace bingo;
using bingo::test::App;

namespace {

frmkaijou& openVenue(App& app)
{
    test::trigger(app.prog.Frmbingo, "mnukaijou");
    return app.prog.frmkaijou;
}

void resizeTo(Form& f, QSize size)
{
    f.window()->resize(size);
    QCoreApplication::processEvents();
}

// The labels on show.
QList<Label*> labels(Form& f)
{
    QList<Label*> shown;
    for (Label* l : f.window()->findChildren<Label*>())
        if (!l->isHidden())
            shown << l;
    return shown;
}

QString caption(Form& f, const QString& name)
{
    return test::label(f, name).caption();
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(QColor c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a label's text stands on: its own back colour, or the window's.
QColor ground(Form& f, const Label& l)
{
    return l.backColor() ? toQColor(*l.backColor()) : f.window()->palette().color(QPalette::Window);
}

int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The pixels of a caption in an image: those at least half way from the colour of its corner,
// which the ink never reaches when it fits, to the text colour.
QRect inkIn(const QImage& image, QColor fore)
{
    const QColor corner = image.pixelColor(0, 0);
    const int threshold = distance(corner, fore) / 2;
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (distance(QColor::fromRgb(line[x]), corner) > threshold)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A label's caption as it paints itself.
QRect paintedInk(Form& f, Label& l)
{
    QImage image(l.size(), QImage::Format_ARGB32);
    image.fill(f.window()->palette().color(QPalette::Window));
    l.render(&image);
    return inkIn(image, toQColor(l.foreColor()));
}

// The ink of a label's caption drawn in its font with room all round: what the label shows
// when nothing is cut or squeezed. The font's own tight bounds are no measure of it, since
// hinting draws some sizes a few pixels narrower than they say.
QRect inkAlone(Form& f, Label& l)
{
    const QFontMetrics metrics(l.font());
    const int room = metrics.height();
    QImage image(metrics.horizontalAdvance(l.caption()) + 2 * room, 3 * room, QImage::Format_ARGB32);
    image.fill(f.window()->palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        if (l.backColor())
            painter.fillRect(image.rect(), toQColor(*l.backColor()));
        painter.setFont(l.font());
        painter.setPen(toQColor(l.foreColor()));
        painter.drawText(QPoint(room, room + metrics.ascent()), l.caption());
    }
    return inkIn(image, toQColor(l.foreColor()));
}

// The widest of the captions in the label's font.
QString widest(const Label& l, const QStringList& captions)
{
    const QFontMetricsF fm(l.font());
    QString most;
    for (const QString& c : captions)
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(most))
            most = c;
    return most;
}

// The widest caption each label may show, written into it, and every cell lit in its
// row's colour as a draw lights it.
void widestCaptions(frmkaijou& k)
{
    QStringList numbers, calls;
    for (int n = 1; n <= 75; ++n) {
        numbers << QString::number(n);
        calls << writtenCall(n);
    }
    test::label(k, "lblsuuji").setCaption(widest(test::label(k, "lblsuuji"), numbers));
    for (const char* name : {"lbl1mae", "lbl2mae", "lbl3mae"})
        test::label(k, name).setCaption(widest(test::label(k, name), calls));
    test::label(k, "lblkigou").setCaption("O");
    test::label(k, "lblkaisuu").setCaption(widest(test::label(k, "lblkaisuu"), numbers.mid(0, 74)));
    test::label(k, "lblnokori").setCaption(widest(test::label(k, "lblnokori"), numbers.mid(0, 60)));
    test::label(k, "Label6").setCaption("自動");
    for (int n = 1; n <= 75; ++n) {
        k.Lbldeme(n).setCaption(QString::number(n));
        k.Lbldeme(n).setBackColor(test::label(k, QString("Lblmoji(%1)").arg((n - 1) / 15)).foreColor());
    }
}

// The cells lit on the board: those not on the tile of a number not yet called.
QList<int> litCells(frmkaijou& k, Colour tile)
{
    QList<int> lit;
    for (int n = 1; n <= 75; ++n)
        if (*k.Lbldeme(n).backColor() != tile)
            lit << n;
    return lit;
}

void moveMouse(Form& f)
{
    QWidget* target = f.window()->findChild<QWidget*>("client");
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

void doubleClick(Form& f)
{
    QTest::mouseDClick(f.window()->findChild<QWidget*>("client"), Qt::LeftButton);
}

bool pointerHidden(Form& f)
{
    return f.window()->cursor().shape() == Qt::BlankCursor;
}

} // namespace

class TestKaijou : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuItemFollowsTheBigNumberWindow()
    {
        App app;
        auto* menu = app.prog.Frmbingo.window()->findChild<QMenu*>("mnugame");
        QVERIFY(menu);
        QStringList names;
        for (QAction* a : menu->actions())
            names << a->objectName();
        QCOMPARE(names,
                 (QStringList{"mnutugi", "mnumouichido", "mnujidou", "mnukankaku", "mnudeme", "mnurireki", "mnubig",
                              "mnukaijou", "mnureach", "mnuweb", "mnukai", "mnukiroku", "mnusaisyo", "mnutorikesi",
                              "mnusep(1)", "mnuowari"}));
        QCOMPARE(menu->actions()[7]->text(), QString("会場表示"));
        QVERIFY(!app.prog.frmkaijou.loaded());
        frmkaijou& k = openVenue(app);
        QVERIFY(k.visible());
        QCOMPARE(k.window()->windowTitle(), QString("会場表示"));
        QVERIFY(k.window()->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(!k.window()->isModal());
        // With one screen it is a window beside the others.
        QVERIFY(!k.window()->isFullScreen());
    }

    // At every size the widest caption of every box shows whole, at the font the box was
    // given, and no two boxes overlap; also with the corner of the players' page, and with the
    // round's band that a round chosen brings, and with the counts of sheets, the widest they
    // reach.
    static QList<QSize> everySize()
    {
        return {QSize(800, 600), QSize(1024, 768), QSize(1280, 720), QSize(1920, 1080), QSize(2560, 1440),
                QSize(3840, 2160), QSize(1080, 1920), QSize(640, 360), QSize(1366, 768), QSize(1000, 1000),
                QSize(1001, 1000), QSize(999, 1000), QSize(3440, 1440), QSize(3000, 600), QSize(640, 1600),
                QSize(720, 1280), QSize(1919, 1081)};
    }
    void layoutFitsEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("corner");
        QTest::addColumn<bool>("band");
        QTest::addColumn<bool>("reach");
        for (bool band : {false, true})
            for (bool reach : {false, true})
                for (QSize s : everySize()) {
                    const char* const extra = band && reach ? " band, reach" : band ? " band" : reach ? ", reach" : "";
                    QTest::addRow("%dx%d%s", s.width(), s.height(), extra) << s << false << band << reach;
                    QTest::addRow("%dx%d with the phones' corner%s", s.width(), s.height(), extra)
                        << s << true << band << reach;
                }
    }
    void layoutFitsEverySize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, corner);
        QFETCH(bool, band);
        QFETCH(bool, reach);
        App app;
        if (band)
            app.chooseRound(Pattern::of(PatternKind::FourCorners));
        frmkaijou& k = openVenue(app);
        widestCaptions(k);
        // The longest address there is, and a code of its size.
        if (corner)
            k.showPhoneAddress("http://192.168.100.200:65535/abcdefghijkmnpqr/", QrCode{37, std::vector<bool>(37 * 37)});
        if (reach) {
            k.setShowsReach(true);
            Label& counts = test::label(k, "lblreach");
            counts.setCaption(reachCaption(32767, 32767));
            counts.setVisible(true);
        }
        resizeTo(k, size);
        QCOMPARE(k.window()->size(), size);
        QList<Label*> all = labels(k);
        all.removeIf([](Label* l) { return l->isHidden(); });
        QCOMPARE(all.size(), 2 + 3 + 3 + 2 + 2 + 5 + 75 + (corner ? 1 : 0) + (reach ? 1 : 0));
        const QRect code = test::find<QrPicture>(k, "picqr")->geometry();
        QCOMPARE(test::find<QrPicture>(k, "picqr")->isHidden(), !corner);
        const QRect window(QPoint(0, 0), size);
        for (Label* l : all) {
            QVERIFY2(window.contains(l->geometry()), qPrintable(l->objectName()));
            const QRect ink = paintedInk(k, *l);
            const QRect expected = inkAlone(k, *l);
            const QString what = QString("%1 \"%2\" at %3 pt in %4x%5: ink %6x%7 at %8,%9, expected %10x%11")
                                     .arg(l->objectName(), l->caption())
                                     .arg(l->fontSize())
                                     .arg(l->width())
                                     .arg(l->height())
                                     .arg(ink.width())
                                     .arg(ink.height())
                                     .arg(ink.x())
                                     .arg(ink.y())
                                     .arg(expected.width())
                                     .arg(expected.height());
            // Clear of every edge: nothing is cut off.
            QVERIFY2(ink.left() >= 1 && ink.top() >= 1 && ink.right() <= l->width() - 2
                         && ink.bottom() <= l->height() - 2,
                     qPrintable(what));
            // The address in two lines, which stays clear of the code.
            if (l->objectName() == "lblurl") {
                QVERIFY(!l->geometry().intersects(code));
                // Its two lines whole, none wrapped again.
                const QRectF lines = QFontMetricsF(l->font()).boundingRect(
                    QRectF(0, 0, l->width(), 1e6), Qt::TextWordWrap | Qt::AlignHCenter, l->caption());
                QVERIFY2(lines.height() <= l->height() && lines.height() < 2.5 * QFontMetricsF(l->font()).lineSpacing(),
                         qPrintable(QString("%1 high in %2").arg(lines.height()).arg(l->height())));
                QVERIFY(code.width() >= std::min(size.width(), size.height()) / 4);
                continue;
            }
            if (corner)
                QVERIFY2(!l->geometry().intersects(code), qPrintable(l->objectName()));
            // As large as the font draws it: nothing squeezed.
            const double slack = 3 + 0.03 * expected.width();
            QVERIFY2(std::abs(ink.width() - expected.width()) <= slack, qPrintable(what));
            QVERIFY2(std::abs(ink.height() - expected.height()) <= 2 + 0.03 * expected.height(), qPrintable(what));
        }
        for (qsizetype i = 0; i < all.size(); ++i)
            for (qsizetype j = i + 1; j < all.size(); ++j)
                QVERIFY2(!all[i]->geometry().intersects(all[j]->geometry()),
                         qPrintable(all[i]->objectName() + " overlaps " + all[j]->objectName()));
        // The number reads first: larger than anything else on the display.
        const double number = paintedInk(k, test::label(k, "lblsuuji")).height();
        for (Label* l : all)
            if (l->objectName() != "lblsuuji")
                QVERIFY2(paintedInk(k, *l).height() < number, qPrintable(l->objectName()));
    }

    // The board grows with the screen, up to 3840×2160 at scale 1: its numbers keep their share
    // of the height and the board its share of the width, as at 1920×1080.
    // Against the usual screen with the band as it is here: shown or not alike.
    void boardKeepsItsProportions_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("band");
        for (bool band : {false, true})
            for (QSize s : {QSize(1280, 720), QSize(2560, 1440), QSize(3200, 1800), QSize(3840, 2160)})
                QTest::addRow("%dx%d%s", s.width(), s.height(), band ? " band" : "") << s << band;
    }
    void boardKeepsItsProportions()
    {
        QFETCH(QSize, size);
        QFETCH(bool, band);
        App app;
        if (band)
            app.chooseRound(Pattern::of(PatternKind::FourCorners));
        frmkaijou& k = openVenue(app);
        QCOMPARE(k.round().bandShown(), band);
        auto shares = [&](QSize at) {
            resizeTo(k, at);
            const double digits = paintedInk(k, k.Lbldeme(75)).height() / double(at.height());
            const double board = (k.Lbldeme(75).geometry().right() - k.Lbldeme(1).geometry().left()) / double(at.width());
            const double header = paintedInk(k, test::label(k, "Lblmoji(4)")).height() / double(at.height());
            return std::array<double, 3>{digits, board, header};
        };
        const std::array<double, 3> usual = shares(QSize(1920, 1080));
        const std::array<double, 3> here = shares(size);
        const char* const what[] = {"digits", "board", "letters"};
        for (std::size_t i = 0; i < 3; ++i)
            QVERIFY2(std::abs(here[i] / usual[i] - 1) <= 0.06,
                     qPrintable(QString("%1: %2 against %3").arg(what[i]).arg(here[i]).arg(usual[i])));
    }

    // At every size the round's band lies along the bottom clear of every caption, its parts
    // side by side inside it with their texts whole at the band's font, and the banner of a
    // winner lies over the number and its letter.
    void roundFitsEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        for (QSize s : everySize())
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    void roundFitsEverySize()
    {
        QFETCH(QSize, size);
        App app;
        app.chooseRound(Pattern::of(PatternKind::FourCorners));
        frmkaijou& k = openVenue(app);
        widestCaptions(k);
        resizeTo(k, size);
        QWidget* band = k.window()->findChild<QWidget*>("picgame");
        QWidget* banner = k.window()->findChild<QWidget*>("picbingo");
        QVERIFY(band && banner);
        const QRect window(QPoint(0, 0), size);
        QVERIFY(window.contains(band->geometry()));
        QVERIFY(window.contains(banner->geometry()));
        for (Label* l : labels(k))
            QVERIFY2(!l->geometry().intersects(band->geometry()), qPrintable(l->objectName()));
        for (const char* name : {"lblsuuji", "lblkigou"})
            QVERIFY2(banner->geometry().contains(test::label(k, name).geometry()), name);
        // The widest round: a two-digit number, the longest name of a pattern, and winners.
        GameRound round{.number = 99, .pattern = Pattern::customCells(cellBit(1)),
                        .winners = {{.serial = 32767, .prize = QString(40, QChar(u'賞'))}}};
        const KaijouBandLayout l = kaijouBandLayout(band->size(), round);
        const QFontMetricsF fm(l.font);
        QVERIFY(l.font.pixelSize() >= 0.3 * band->height());
        const QRectF inside(QPointF(0, 0), band->size());
        double right = 0;
        const QString texts[] = {"第 99 ゲーム", {}, "好きな形", "当選"};
        const QRectF parts[] = {l.caption, l.picture, l.name, l.heading, l.winners};
        for (std::size_t i = 0; i < std::size(parts); ++i) {
            QVERIFY2(inside.contains(parts[i]) || parts[i].width() == 0, qPrintable(QString::number(i)));
            QVERIFY(parts[i].left() >= right);
            right = parts[i].right();
            if (i < 4 && !texts[i].isEmpty())
                QVERIFY(fm.horizontalAdvance(texts[i]) <= parts[i].width());
        }
        QVERIFY(fm.height() <= band->height());
        // The winners have the rest of the width, at least a third of it.
        QVERIFY(l.winners.width() >= band->width() / 3);
    }

    // The round, its pattern and its winners with their prizes on the band; each winner
    // confirmed is announced on the banner for six seconds, until the next one or until it is
    // taken back; the next round starts with none.
    void theRoundAndItsWinners()
    {
        App app;
        app.print("3");
        frmkaijou& k = openVenue(app);
        const KaijouRound& round = k.round();
        QCOMPARE(round.bandText(), QString());
        QCOMPARE(round.bannerText(), QString());
        app.chooseRound(Pattern::of(PatternKind::FourCorners), {"1 等 自転車"});
        QCOMPARE(round.bandText(), QString("第 1 ゲーム　四すみ"));
        app.drawNumber(7);
        Game& game = app.prog.game;
        const std::int64_t event = app.prog.storage.ledger().currentEvent().value.id;
        game.confirm({.event = event, .serial = 2, .call = 1, .number = 7});
        QCOMPARE(round.bannerText(), QString("ビンゴ！ 通し番号 2（1 等 自転車）"));
        QCOMPARE(round.bandText(), QString("第 1 ゲーム　四すみ　当選　2 番（1 等 自転車）"));
        QWidget* banner = k.window()->findChild<QWidget*>("picbingo");
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->accessibleName(), QString("ビンゴ！ 通し番号 2（1 等 自転車）"));
        app.svc.clock.advance(5000);
        game.confirm({.event = event, .serial = 3, .call = 1, .number = 7});
        QCOMPARE(round.bannerText(), QString("ビンゴ！ 通し番号 3"));
        app.svc.clock.advance(5999);
        QCOMPARE(round.bannerText(), QString("ビンゴ！ 通し番号 3"));
        app.svc.clock.advance(1);
        QCOMPARE(round.bannerText(), QString());
        QVERIFY(!banner->isVisible());
        QCOMPARE(round.bandText(), QString("第 1 ゲーム　四すみ　当選　2 番（1 等 自転車）　3 番"));

        // Taken back while announced, and while not.
        game.confirm({.event = event, .serial = 1, .call = 1, .number = 7});
        game.withdrawLastWinner();
        QCOMPARE(round.bannerText(), QString());
        QCOMPARE(round.bandText(), QString("第 1 ゲーム　四すみ　当選　2 番（1 等 自転車）　3 番"));
        game.withdrawLastWinner();
        QCOMPARE(round.bandText(), QString("第 1 ゲーム　四すみ　当選　2 番（1 等 自転車）"));

        game.confirm({.event = event, .serial = 3, .call = 1, .number = 7});
        test::click(app.prog.Frmbingo, "Command4");
        QCOMPARE(round.bannerText(), QString());
        // The room goes on seeing the game before for as long as Ctrl+Z is offered.
        QCOMPARE(round.bandText(), QString("第 1 ゲーム　四すみ　当選　2 番（1 等 自転車）　3 番"));
        app.svc.clock.advance(newGameNoticeMs);
        QCOMPARE(round.bandText(), QString("第 2 ゲーム　四すみ"));
        // Undone, the round comes back with its winners, but no news.
        test::trigger(app.prog.Frmbingo, "mnutorikesi");
        QCOMPARE(round.bandText(), QString("第 1 ゲーム　四すみ　当選　2 番（1 等 自転車）　3 番"));
        QCOMPARE(round.bannerText(), QString());
        QVERIFY(app.svc.notices.empty());
    }

    // The band takes its room from the board only for a round with something chosen, and
    // gives it back, to the pixel, once the round has nothing more to show.
    void theBandOnlyForARoundChosen_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QSize>("size");
        for (QSize s : {QSize(1920, 1080), QSize(1080, 1920)})
            for (const char* chosen : {"pattern", "prizes", "winner"})
                QTest::addRow("%s %dx%d", chosen, s.width(), s.height()) << QString(chosen) << s;
    }
    void theBandOnlyForARoundChosen()
    {
        QFETCH(QString, chosen);
        QFETCH(QSize, size);
        App app;
        app.print("3");
        frmkaijou& k = openVenue(app);
        resizeTo(k, size);
        QWidget* band = k.window()->findChild<QWidget*>("picgame");
        auto boxes = [&k] {
            QList<QRect> all;
            for (Label* l : labels(k))
                all << l->geometry();
            return all;
        };
        const QList<QRect> usual = boxes();
        app.drawNumber(7);
        QVERIFY(!band->isVisible());
        QCOMPARE(boxes(), usual);

        Game& game = app.prog.game;
        if (chosen == "pattern")
            app.chooseRound(Pattern::of(PatternKind::Cross));
        else if (chosen == "prizes")
            app.chooseRound(Pattern::of(PatternKind::OneLine), {"1 等 自転車"});
        else
            game.confirm({.event = app.prog.storage.ledger().currentEvent().value.id, .serial = 2, .call = 1,
                          .number = 7});
        QVERIFY(band->isVisible());
        const QRect board = k.Lbldeme(1).geometry().united(k.Lbldeme(75).geometry());
        QVERIFY(!board.intersects(band->geometry()));
        QVERIFY(board.bottom() < band->geometry().top());
        QVERIFY(boxes() != usual);

        if (chosen == "winner")
            game.withdrawLastWinner();
        else
            app.chooseRound(Pattern::of(PatternKind::OneLine));
        QVERIFY(!band->isVisible());
        QCOMPARE(k.round().bandText(), QString());
        QCOMPARE(boxes(), usual);
    }

    // The number's share of the height, in the shapes of the common projectors.
    void numberFillsTheHeight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("share");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 0.40;
        QTest::newRow("1280x720") << QSize(1280, 720) << 0.40;
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 0.40;
        QTest::newRow("1024x768") << QSize(1024, 768) << 0.30;
        QTest::newRow("1080x1920") << QSize(1080, 1920) << 0.25;
    }
    void numberFillsTheHeight()
    {
        QFETCH(QSize, size);
        QFETCH(double, share);
        App app;
        frmkaijou& k = openVenue(app);
        widestCaptions(k);
        resizeTo(k, size);
        const double height = paintedInk(k, test::label(k, "lblsuuji")).height();
        QVERIFY2(height >= share * size.height(), qPrintable(QString::number(height / size.height())));
    }

    // Every text colour against what it stands on, in every column, lit, latest and dim.
    void coloursKeepTheirContrast_data()
    {
        QTest::addColumn<int>("x");
        QTest::newRow("B") << 7;
        QTest::newRow("I") << 22;
        QTest::newRow("N") << 40;
        QTest::newRow("G") << 55;
        QTest::newRow("O") << 70;
    }
    void coloursKeepTheirContrast()
    {
        QFETCH(int, x);
        App app;
        frmkaijou& k = openVenue(app);
        test::trigger(app.prog.Frmbingo, "mnujidou");
        // One more of the same column, lit by now, and one of another, in the history.
        const int sameColumn = x + 1;
        const int otherColumn = x > 15 ? 1 : 75;
        for (int n : {sameColumn, otherColumn, x})
            app.drawNumber(n);
        QCOMPARE(caption(k, "lblsuuji"), QString::number(x));
        int checked = 0;
        for (Label* l : labels(k)) {
            if (l->caption().isEmpty())
                continue;
            const double ratio = contrast(toQColor(l->foreColor()), ground(k, *l));
            const QString what = QString("%1 \"%2\": %3:1").arg(l->objectName(), l->caption()).arg(ratio);
            // The number on show is read from the back of the hall.
            QVERIFY2(ratio >= (l->objectName() == "lblsuuji" ? 7 : 4.5), qPrintable(what));
            ++checked;
        }
        // The number, its letter, two history boxes, the count, the automatic draw's heading
        // and seconds, four headings, five row headers and every cell, lit or not.
        QCOMPARE(checked, 16 + 75);
        // The number on show, its letter and its column's cells share the column's colour.
        const Colour column = test::label(k, QString("Lblmoji(%1)").arg((x - 1) / 15)).foreColor();
        QCOMPARE(test::label(k, "lblsuuji").foreColor(), column);
        QCOMPARE(test::label(k, "lblkigou").foreColor(), column);
        QCOMPARE(*k.Lbldeme(sameColumn).backColor(), column);
        QCOMPARE(test::label(k, "lbl2mae").foreColor(), column);
    }

    // The five columns tell apart by hue, not only by brightness.
    void columnsDifferInHue()
    {
        App app;
        frmkaijou& k = openVenue(app);
        QList<int> hues;
        for (int r = 0; r < 5; ++r)
            hues << toQColor(test::label(k, QString("Lblmoji(%1)").arg(r)).foreColor()).hsvHue();
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j) {
                const int d = std::abs(hues[i] - hues[j]);
                QVERIFY2(std::min(d, 360 - d) >= 30, qPrintable(QString("rows %1 and %2").arg(i).arg(j)));
            }
    }

    // Every cell shows its number, dim until it is drawn; a drawn one is lit in its column's
    // colour, and only the latest draw is marked.
    void boardLightsTheDrawsAndMarksTheLatest()
    {
        App app;
        frmkaijou& k = openVenue(app);
        const Colour dim = *k.Lbldeme(1).backColor();
        const Colour dimInk = k.Lbldeme(1).foreColor();
        for (int n = 1; n <= 75; ++n) {
            QCOMPARE(k.Lbldeme(n).caption(), QString::number(n));
            QCOMPARE(k.Lbldeme(n).foreColor(), dimInk);
        }
        app.drawNumber(7);
        app.drawNumber(61);
        QVERIFY(k.Lbldeme(7).foreColor() != dimInk);
        QVERIFY(k.Lbldeme(61).foreColor() != dimInk);
        const Colour latest = *k.Lbldeme(61).backColor();
        const Colour lit = *k.Lbldeme(7).backColor();
        QVERIFY(latest != lit && latest != dim && lit != dim);
        app.drawNumber(20);
        QCOMPARE(*k.Lbldeme(20).backColor(), latest);
        QVERIFY(*k.Lbldeme(61).backColor() != latest);
        QVERIFY(*k.Lbldeme(61).backColor() != dim);
        QCOMPARE(litCells(k, dim), (QList<int>{7, 20, 61}));
        for (int n = 1; n <= 75; ++n)
            QCOMPARE(k.Lbldeme(n).foreColor() == dimInk, n != 7 && n != 20 && n != 61);
        QCOMPARE(caption(k, "lbl1mae"), QString("O-61"));
        QCOMPARE(caption(k, "lbl2mae"), QString("B-7"));
        QCOMPARE(caption(k, "lbl3mae"), QString());
        QCOMPARE(caption(k, "lblkaisuu"), QString("3"));
    }

    // The roulette flashes its numbers and letters as the big number window does, in the
    // colour of the last draw; the board and the rest wait for the draw.
    void followsTheRoulette()
    {
        App app;
        frmkaijou& k = openVenue(app);
        app.drawNumber(5);
        const Colour blue = test::label(k, "lblsuuji").foreColor();
        test::click(app.prog.Frmbingo, "Command1");
        app.svc.rnd.pushPick(62, 75, 1);
        app.svc.clock.advance(140);
        QCOMPARE(caption(k, "lblsuuji"), QString("62"));
        QCOMPARE(caption(k, "lblkigou"), QString("O"));
        QCOMPARE(test::label(k, "lblsuuji").foreColor(), blue);
        QCOMPARE(test::label(k, "lblkigou").foreColor(), blue);
        QCOMPARE(*k.Lbldeme(62).backColor(), *k.Lbldeme(75).backColor());
        QCOMPARE(caption(k, "lblkaisuu"), QString("1"));
        QCOMPARE(caption(k, "lbl1mae"), QString());
        for (int i = 0; i < 7; ++i)
            app.svc.rnd.push(0.99);
        app.svc.rnd.push(0.99); // the ninth tick's show
        app.svc.rnd.pushPick(33, 75, 1);
        app.svc.clock.advance(6000);
        QCOMPARE(caption(k, "lblsuuji"), QString("33"));
        QCOMPARE(caption(k, "lblkigou"), QString("N"));
        QVERIFY(test::label(k, "lblsuuji").foreColor() != blue);
        QCOMPARE(caption(k, "lbl1mae"), QString("B-5"));
        QCOMPARE(caption(k, "lblkaisuu"), QString("2"));
        QCOMPARE(k.Lbldeme(33).caption(), QString("33"));
    }

    void newGameEmptiesIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << "Command4";
        QTest::newRow("menu item") << "mnusaisyo";
        QTest::newRow("Esc in the main window") << "Esc";
    }
    void newGameEmptiesIt()
    {
        QFETCH(QString, how);
        App app;
        frmkaijou& k = openVenue(app);
        const Colour dim = *k.Lbldeme(1).backColor();
        const Colour dimInk = k.Lbldeme(1).foreColor();
        app.drawUpTo(5);
        Frmbingo& f = app.prog.Frmbingo;
        if (how == "Esc")
            test::press(f, Qt::Key_Escape);
        else if (how.startsWith("mnu"))
            test::trigger(f, how);
        else
            test::click(f, how);
        QVERIFY(k.visible());
        // Once the time for its undo is over.
        app.svc.clock.advance(newGameNoticeMs);
        for (const char* name : {"lblsuuji", "lblkigou", "lbl1mae", "lbl2mae", "lbl3mae", "lblkaisuu"})
            QCOMPARE(caption(k, name), QString());
        for (int n = 1; n <= 75; ++n) {
            QCOMPARE(k.Lbldeme(n).caption(), QString::number(n));
            QCOMPARE(k.Lbldeme(n).foreColor(), dimInk);
        }
        QCOMPARE(litCells(k, dim), QList<int>());
        // The next game lights only its own draws.
        app.drawNumber(44);
        QCOMPARE(caption(k, "lblkaisuu"), QString("1"));
        QCOMPARE(litCells(k, dim), QList<int>{44});
    }

    // Right after a new game that can be undone the main window says how, for a few seconds,
    // and the room goes on seeing the game before it for as long: its board empties when the
    // time is over or the new game's first roulette starts, never if the new game is undone.
    void theRoomWaitsForAnUndo_data()
    {
        QTest::addColumn<QString>("steps");
        // Each step: "esc", "menu" (最初から from the menu), "undo", "draw" (a request, up to its
        // first tick), "drawn" (the rest of its roulette), or a number of milliseconds; then what the
        // main window and the room show: "note held", "note empty", "held", "empty" or "game".
        QTest::newRow("the time runs out") << "esc:note held|5999:note held|1:empty";
        QTest::newRow("from the menu") << "menu:note held|5999:note held|1:empty";
        QTest::newRow("undone in time") << "esc:note held|3000:note held|undo:game|6000:game";
        QTest::newRow("the first draw starts") << "esc:note held|2000:note held|draw:note empty|drawn:game";
        QTest::newRow("a second new game begins the time again")
            << "esc:note held|4000:note held|esc:note held|4000:note held|2000:empty|undo:game";
        QTest::newRow("after the time, again") << "esc:note held|6000:empty|esc:note empty|undo:game";
        QTest::newRow("after an undo and a draw") << "esc:note held|undo:game|drawn:game|esc:note held|6000:empty";
    }
    void theRoomWaitsForAnUndo()
    {
        QFETCH(QString, steps);
        App app;
        frmkaijou& k = openVenue(app);
        Frmbingo& f = app.prog.Frmbingo;
        const Colour tile = *k.Lbldeme(1).backColor();
        // The board as the room sees it: which cells are lit, and how.
        auto boardShown = [&] {
            QStringList board;
            for (int n = 1; n <= 75; ++n)
                board << QString::number(*k.Lbldeme(n).backColor());
            return board;
        };
        for (int x : {12, 48, 75, 31})
            app.drawNumber(x);
        QStringList before = boardShown();
        Label& note = test::label(f, "lbltorikesi");
        QVERIFY(!note.isVisible());
        for (const QString& step : steps.split('|')) {
            const QString what = step.section(':', 0, 0);
            const QString shows = step.section(':', 1);
            if (what == "esc") {
                test::press(f, Qt::Key_Escape);
            } else if (what == "menu") {
                test::trigger(f, "mnusaisyo");
            } else if (what == "undo") {
                test::trigger(f, "mnutorikesi");
                before = boardShown();
            } else if (what == "draw") {
                test::press(f, Qt::Key_Return);
                app.svc.clock.advance(app.svc.clock.untilNext());
            } else if (what == "drawn") {
                if (!f.Timer1.enabled())
                    test::press(f, Qt::Key_Return);
                app.svc.clock.advance(6000);
                before = boardShown();
            } else {
                app.svc.clock.advance(what.toInt());
            }
            const QStringList board = boardShown();
            const bool held = shows.endsWith("held");
            QVERIFY2(note.isVisible() == shows.startsWith("note"), qPrintable(step));
            if (held) {
                QVERIFY2(board == before, qPrintable(step));
                QVERIFY2(!caption(k, "lblkaisuu").isEmpty(), qPrintable(step));
            } else if (shows.endsWith("empty")) {
                QVERIFY2(litCells(k, tile).isEmpty(), qPrintable(step));
                QCOMPARE(caption(k, "lblkaisuu"), QString());
            } else {
                // The game as the main window shows it.
                QCOMPARE(caption(k, "lblkaisuu"), test::label(f, "lblkaisuu").caption());
                QCOMPARE(caption(k, "lblsuuji"), test::label(f, "Label1").caption());
            }
        }
    }

    // A new game undone brings the game back on the display too, as it was at its last draw.
    void followsAnUndoneNewGame()
    {
        App app;
        frmkaijou& k = openVenue(app);
        for (int x : {12, 48, 75, 31})
            app.drawNumber(x);
        const Colour latest = *k.Lbldeme(31).backColor();
        test::press(app.prog.Frmbingo, Qt::Key_Escape);
        app.svc.clock.advance(newGameNoticeMs);
        QCOMPARE(caption(k, "lblkaisuu"), QString());
        test::trigger(app.prog.Frmbingo, "mnutorikesi");
        QCOMPARE(caption(k, "lblsuuji"), QString("31"));
        QCOMPARE(caption(k, "lblkigou"), QString("N"));
        QCOMPARE(caption(k, "lbl3mae"), QString("B-12"));
        QCOMPARE(caption(k, "lblkaisuu"), QString("4"));
        QCOMPARE(*k.Lbldeme(31).backColor(), latest);
        for (int x : {12, 48, 75}) {
            QCOMPARE(k.Lbldeme(x).caption(), QString::number(x));
            QVERIFY(*k.Lbldeme(x).backColor() != latest);
        }
    }

    // Opened in the middle of a game, or reopened after a close, it shows the game so far.
    void showsTheGameSoFarWhenOpened()
    {
        App app;
        for (int x : {12, 48, 75, 31})
            app.drawNumber(x);
        frmkaijou& k = openVenue(app);
        QCOMPARE(caption(k, "lblsuuji"), QString("31"));
        QCOMPARE(caption(k, "lblkigou"), QString("N"));
        QCOMPARE(caption(k, "lbl1mae"), QString("O-75"));
        QCOMPARE(caption(k, "lbl2mae"), QString("G-48"));
        QCOMPARE(caption(k, "lbl3mae"), QString("B-12"));
        QCOMPARE(caption(k, "lblkaisuu"), QString("4"));
        const Colour latest = *k.Lbldeme(31).backColor();
        for (int x : {12, 48, 75}) {
            QCOMPARE(k.Lbldeme(x).caption(), QString::number(x));
            QVERIFY(*k.Lbldeme(x).backColor() != latest);
        }
        QCOMPARE(test::label(k, "lblsuuji").foreColor(), test::label(k, "Lblmoji(2)").foreColor());

        test::requestClose(k);
        QVERIFY(!k.loaded());
        app.drawNumber(2);
        QVERIFY(!k.loaded());
        openVenue(app);
        QCOMPARE(caption(k, "lblsuuji"), QString("2"));
        QCOMPARE(caption(k, "lblkaisuu"), QString("5"));
        QCOMPARE(k.Lbldeme(31).caption(), QString("31"));
        QVERIFY(*k.Lbldeme(31).backColor() != *k.Lbldeme(2).backColor());
    }

    // What presentation remotes send draws exactly as the main window's Enter: the first
    // request of a game prepares the board, and a running roulette is prolonged.
    void drawKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("PageDown") << int(Qt::Key_PageDown);
        QTest::newRow("Right") << int(Qt::Key_Right);
    }
    void drawKeys()
    {
        QFETCH(int, key);
        App app;
        frmkaijou& k = openVenue(app);
        Label& boardCell = app.prog.frmdeme.Lbldeme(40);
        test::press(k, Qt::Key(key));
        QVERIFY(app.prog.Frmbingo.Timer1.enabled());
        QCOMPARE(boardCell.fontSize(), 16.0);
        app.svc.clock.advance(2000);
        test::press(k, Qt::Key(key));
        app.svc.clock.advance(4540 + 305 - 1);
        QCOMPARE(int(app.prog.m.kaisuu), 0);
        app.svc.clock.advance(1);
        QCOMPARE(int(app.prog.m.kaisuu), 1);
        QCOMPARE(caption(k, "lblsuuji"), QString::number(app.prog.m.deme(1)));
        QVERIFY(!k.window()->isFullScreen());
    }

    // At the end of a game the next request from here opens the exit confirmation too.
    void drawKeyAt74OpensTheConfirmation()
    {
        App app;
        app.drawUpTo(74);
        frmkaijou& k = openVenue(app);
        app.svc.modalAnswers.push_back([](Form& f) { test::answer(f, "Command2"); });
        test::press(k, Qt::Key_Space);
        QCOMPARE(app.svc.modalsOpened, QStringList{"frmowari"});
        QCOMPARE(app.svc.ends, 1);
        QCOMPARE(int(app.prog.m.deme(75)), 0);
        QVERIFY(!k.loaded());
    }

    void fullScreenKeys_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::newRow("F11") << "F11";
        QTest::newRow("double click") << "double click";
    }
    void fullScreenKeys()
    {
        QFETCH(QString, toggle);
        App app;
        app.drawUpTo(3);
        frmkaijou& k = openVenue(app);
        auto flip = [&] {
            if (toggle == "F11")
                test::press(k, Qt::Key_F11);
            else
                doubleClick(k);
        };
        flip();
        QVERIFY(k.window()->isFullScreen());
        flip();
        QVERIFY(!k.window()->isFullScreen());
        flip();
        QVERIFY(k.window()->isFullScreen());
        test::press(k, Qt::Key_Escape);
        QVERIFY(!k.window()->isFullScreen());
        // Esc here never starts a new game, in full screen or not.
        test::press(k, Qt::Key_Escape);
        QVERIFY(!k.window()->isFullScreen());
        QCOMPARE(int(app.prog.m.kaisuu), 3);
        QCOMPARE(caption(k, "lblkaisuu"), QString("3"));
        QVERIFY(!app.prog.Frmbingo.Timer1.enabled());
        QVERIFY(k.visible());
    }

    // In full screen the pointer goes after two seconds without moving and comes back with
    // the next move; in a window it stays.
    void pointerHidesInFullScreen()
    {
        App app;
        frmkaijou& k = openVenue(app);
        app.svc.clock.advance(5000);
        QVERIFY(!pointerHidden(k));
        test::press(k, Qt::Key_F11);
        app.svc.clock.advance(1999);
        QVERIFY(!pointerHidden(k));
        app.svc.clock.advance(1);
        QVERIFY(pointerHidden(k));
        moveMouse(k);
        QVERIFY(!pointerHidden(k));
        app.svc.clock.advance(1500);
        moveMouse(k);
        app.svc.clock.advance(1999);
        QVERIFY(!pointerHidden(k));
        app.svc.clock.advance(1);
        QVERIFY(pointerHidden(k));
        test::press(k, Qt::Key_Escape);
        QVERIFY(!pointerHidden(k));
        app.svc.clock.advance(5000);
        QVERIFY(!pointerHidden(k));
    }

    void venueScreen_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<int>("chosen");
        const QRect laptop(0, 0, 1366, 768), projector(1366, 0, 1920, 1080), tv(-3840, 0, 3840, 2160);
        QTest::newRow("one screen") << QList<QRect>{laptop} << QRect(8, 320, 446, 245) << -1;
        QTest::newRow("main on the first") << QList<QRect>{laptop, projector} << QRect(8, 320, 446, 245) << 1;
        QTest::newRow("main on the second") << QList<QRect>{laptop, projector} << QRect(1500, 40, 446, 245) << 0;
        QTest::newRow("mostly on the second") << QList<QRect>{laptop, projector} << QRect(1300, 40, 446, 245) << 0;
        QTest::newRow("off every screen") << QList<QRect>{laptop, projector} << QRect(9000, 40, 446, 245) << 1;
        QTest::newRow("three: the largest other")
            << QList<QRect>{laptop, projector, tv} << QRect(8, 320, 446, 245) << 2;
        QTest::newRow("three, main on the largest") << QList<QRect>{laptop, projector, tv} << QRect(-1000, 9, 446, 245)
                                                    << 1;
    }
    void venueScreen()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, mainWindow);
        QFETCH(int, chosen);
        QCOMPARE(bingo::venueScreen(screens, mainWindow), chosen);
    }

    void shutdownUnloadsIt()
    {
        App app;
        openVenue(app);
        test::requestClose(app.prog.Frmbingo);
        QCOMPARE(app.svc.ends, 1);
        const QStringList log = app.svc.log;
        QVERIFY(log.indexOf("unload frmkaijou") >= 0);
        QVERIFY(log.indexOf("unload frmkaijou") < log.indexOf("end"));
    }
};

BINGO_TEST_MAIN(TestKaijou)
#include "test_kaijou.moc"
