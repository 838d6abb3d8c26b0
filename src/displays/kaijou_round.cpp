/*
 * Draws two overlays of the venue display: a band with the round, its pattern and its winners, and
 * a banner announcing one winner. KaijouRound is the outer handle. Its build creates both widgets,
 * so it has to run before the other methods, which go straight to them. Each widget keeps its own
 * copy of what it was last given and sizes its text from its current box when it paints. The same
 * strings feed the painting, the accessible names and the text queries.
 */
#include "displays/kaijou_round.h"

#include "core/colour.h"
#include "platform/look.h"
#include "windows/claim/claim_text.h"
#include "windows/rounds/pattern_picture.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace bingo {

namespace {

// The display's own colours (frmkaijou.cpp): light on dark, readable from the back.
const QColor kHeading(168, 174, 188);
const QColor kPlain(236, 238, 242);
const QColor kTile(36, 40, 52);
const QColor kYellow(255, 214, 64);
const QColor kBannerBack(28, 31, 40);

// Fractions of a pixel are dropped, and the size is held at 1 or more because QFont refuses a
// pixel size of zero or less.
QFont bandFont(double pixels)
{
    QFont f = designFont({"ＨＧｺﾞｼｯｸE-PRO", 12, true}, QFont());
    f.setPixelSize(std::max(1, int(pixels)));
    return f;
}

// The largest pixel size, up to cap, at which text fits in width and height.
double fitting(const QString& text, double width, double height, double cap)
{
    // Text is measured once at 100 pixels and scaled from there. Text 400 wide at that size in a
    // width of 200 gives 50, before the height and the cap are applied. The result is never below
    // 1, so in a tiny box the text may still overflow.
    QFont f = bandFont(100);
    const QFontMetricsF fm(f);
    const double byWidth = width / std::max(1.0, fm.horizontalAdvance(text)) * 100;
    const double byHeight = height / fm.height() * 100;
    return std::max(1.0, std::floor(std::min({byWidth, byHeight, cap})));
}

// "18 番（1 等 自転車）": a winner by its serial, with its prize.
QString winnerText(const RoundWinner& w)
{
    return QCoreApplication::translate("frmkaijou", "%1 番").arg(w.serial) + prizeNote(w.prize);
}

QString headingText()
{
    return QCoreApplication::translate("frmkaijou", "当選");
}

// The share of the band's width that the round, the pattern and the heading may take: the
// rest is the winners'.
constexpr double kFixedShare = 0.6;

} // namespace

// One font serves every part of the band, so its size is settled first and the boxes are then laid
// from left to right using its real widths. The winners get whatever width remains.
KaijouBandLayout kaijouBandLayout(QSize band, const GameRound& round)
{
    KaijouBandLayout l;
    const double h = std::max(1, band.height());
    const double w = std::max(1, band.width());
    const QString caption = roundCaption(round.number);
    const QString name = patternCaption(round.pattern);
    // At a size of 100 pixels: the texts' widths, and the gaps between the parts as a share
    // of the height.
    const QFontMetricsF at100(bandFont(100));
    const double texts = at100.horizontalAdvance(caption) + at100.horizontalAdvance(name) +
                         at100.horizontalAdvance(headingText());
    const double gapShare = 0.25;
    // Room for the picture (as high as the band) and the gaps, three of them whole and one half.
    const double room = kFixedShare * w - h - 3.5 * gapShare * h;
    // In a very narrow band the picture and the gaps alone use up the fixed share. The room is
    // then zero or negative, and the font falls to its minimum of 1 pixel.
    const double byWidth = room > 0 ? room / texts * 100 : 1;
    const double byHeight = h * 0.62;
    // For a band of 1000 by 50 the room is 600 - 50 - 43.75 = 506.25. If the texts take 1500 at
    // 100 pixels, the width allows 33.75 and the height 31, so the font is 30.
    const double pixels = std::max(1.0, std::floor(std::min(byWidth, byHeight) * 0.98));
    l.font = bandFont(pixels);
    const QFontMetricsF fm(l.font);
    const double gap = std::max(2.0, gapShare * h);
    double x = 0;
    // Each call moves x past the box it returns, so the order of the calls below is the order on
    // screen.
    auto next = [&](double width, double after) {
        const QRectF box(x, 0, width, h);
        x += width + after;
        return box;
    };
    l.caption = next(fm.horizontalAdvance(caption) + 2, gap);
    l.picture = next(h, gap / 2);
    l.name = next(fm.horizontalAdvance(name) + 2, gap);
    l.heading = next(fm.horizontalAdvance(headingText()) + 2, gap);
    // The width is clamped at zero, since the minimum font can push x past the end of the band.
    l.winners = QRectF(x, 0, std::max(0.0, w - x), h);
    return l;
}

namespace {

// The band as a screen reader reads it: static text, its words in its name; the banner as
// news that appears, as a drawn number is announced.
QAccessibleInterface* accessibleOf(const QString& className, QObject* object)
{
    // The names must match the classes' meta-object names, namespace included, so renaming a class
    // means changing it here too. Returning null for other classes leaves them to Qt's other
    // factories.
    if (className == QLatin1String("bingo::KaijouBand"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    if (className == QLatin1String("bingo::KaijouBanner"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

class KaijouBand : public QWidget {
    Q_OBJECT

public:
    explicit KaijouBand(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("picgame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The words are only painted, so the accessible name has to be renewed with each round for a
    // screen reader to find them.
    void setRound(const GameRound& round)
    {
        round_ = round;
        setAccessibleName(text());
        update();
    }

    // Lists all the winners, whereas the painted line drops the oldest when they don't fit.
    QString text() const
    {
        QString t = roundCaption(round_.number) + QStringLiteral("　") + patternCaption(round_.pattern);
        if (!round_.winners.empty())
            t += QStringLiteral("　") + headingText() + QStringLiteral("　") + winners();
        return t;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Worked out afresh at each paint, so a resize or a new round needs no stored layout to be
        // refreshed.
        const KaijouBandLayout l = kaijouBandLayout(size(), round_);
        p.setFont(l.font);
        auto caption = [&p](const QRectF& box, const QString& text, const QColor& ink) {
            p.setPen(ink);
            p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        };
        caption(l.caption, roundCaption(round_.number), kPlain);
        paintPattern(p, l.picture, round_.pattern,
                     {.taken = kYellow, .free = kTile, .example = kYellow.darker(180), .grid = kTile.darker(150)});
        caption(l.name, patternCaption(round_.pattern), kYellow);
        if (round_.winners.empty())
            return;
        caption(l.heading, headingText(), kHeading);
        // The newest winners are the ones the room waits to see: the oldest give way.
        const QString shown = QFontMetricsF(l.font).elidedText(winners(), Qt::ElideLeft, l.winners.width());
        caption(l.winners, shown, kPlain);
    }

private:
    QString winners() const
    {
        QStringList all;
        for (const RoundWinner& w : round_.winners)
            all << winnerText(w);
        return all.join(QStringLiteral("　"));
    }

    GameRound round_;
};

class KaijouBanner : public QWidget {
    Q_OBJECT

public:
    explicit KaijouBanner(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("picbingo"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // An explicit hide keeps the banner from appearing along with its parent when the window
        // is first shown.
        QWidget::hide();
    }

    // The winner and the accessible name are set before the alert goes out, so that a reader
    // responding to it finds the new words. Raising puts the banner above its sibling widgets.
    void announce(const RoundWinner& w)
    {
        winner_ = w;
        setAccessibleName(text());
        QWidget::show();
        raise();
        update();
        QAccessibleEvent shown(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }

    const RoundWinner& winner() const { return winner_; }

    QString text() const { return QCoreApplication::translate("frmkaijou", "ビンゴ！ 通し番号 %1").arg(winner_.serial) + prizeNote(winner_.prize); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        const double border = std::max(2.0, std::min(width(), height()) * 0.02);
        p.setPen(QPen(kYellow, border));
        p.setBrush(kBannerBack);
        p.drawRoundedRect(box, border * 4, border * 4);
        // "ビンゴ！" on top, the serial below, the prize under it when there is one.
        const QString bingo = QCoreApplication::translate("frmkaijou", "ビンゴ！");
        const QString serial = QCoreApplication::translate("frmkaijou", "通し番号 %1").arg(winner_.serial);
        const double room = box.width() * 0.9;
        const double lines = winner_.prize.isEmpty() ? 2 : 3;
        // The lines share nine tenths of the box, with a twentieth left free above and below. In a
        // box 300 high that is 135 for each of two lines, or 90 for each of three.
        const double lineHeight = box.height() * 0.9 / lines;
        double y = box.top() + box.height() * 0.05;
        auto line = [&](const QString& text, const QColor& ink, double cap) {
            const QFont f = bandFont(fitting(text, room, lineHeight, cap));
            p.setFont(f);
            p.setPen(ink);
            p.drawText(QRectF(box.left(), y, box.width(), lineHeight), Qt::AlignCenter | Qt::TextSingleLine, text);
            y += lineHeight;
        };
        // The size fitted to the top line caps the others, so the serial is never set larger than
        // it.
        const double big = fitting(bingo, room, lineHeight, 1e6);
        line(bingo, kYellow, big);
        line(serial, kPlain, big);
        if (!winner_.prize.isEmpty())
            line(winner_.prize, kPlain, big * 0.7);
    }

private:
    RoundWinner winner_;
};

void KaijouRound::build(QWidget* client)
{
    // The static's initialiser runs on the first build only, so further displays do not install
    // the factory again.
    static const bool readable = (QAccessible::installFactory(accessibleOf), true);
    (void)readable;
    band_ = new KaijouBand(client);
    banner_ = new KaijouBanner(client);
}

void KaijouRound::place(const QRect& band, const QRect& banner)
{
    band_->setGeometry(band);
    // An empty rectangle means no band and hides it. The banner only moves here, so an
    // announcement on show survives a new layout.
    band_->setVisible(!band.isEmpty());
    banner_->setGeometry(banner);
}

bool KaijouRound::bandShown() const
{
    // Tests the widget's own hidden flag, so the answer does not depend on whether the window
    // itself is on screen.
    return !band_->isHidden();
}

void KaijouRound::show(const GameRound& round)
{
    band_->setRound(round);
}

void KaijouRound::announce(const RoundWinner& winner)
{
    banner_->announce(winner);
}

void KaijouRound::hideBanner()
{
    banner_->hide();
}

bool KaijouRound::announcing(const RoundWinner& winner) const
{
    // A hidden banner still holds its last winner, so the comparison alone is not enough.
    return !banner_->isHidden() && banner_->winner() == winner;
}

QString KaijouRound::bandText() const
{
    return band_->isHidden() ? QString() : band_->text();
}

QString KaijouRound::bannerText() const
{
    return banner_->isHidden() ? QString() : banner_->text();
}

} // namespace bingo

#include "kaijou_round.moc"
