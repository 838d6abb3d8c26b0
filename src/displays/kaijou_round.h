#pragma once

#include "core/round.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace bingo {

// Where the band puts its parts, left to right, from its size alone: the round, its pattern's
// picture and name, the heading of the winners and the winners, in one font that fits the
// height, and fits the round, the pattern and the heading into part of the width.
struct KaijouBandLayout {
    QFont font;
    QRectF caption;
    QRectF picture;
    QRectF name;
    QRectF heading;
    QRectF winners;
};

KaijouBandLayout kaijouBandLayout(QSize band, const GameRound& round);

class KaijouBand;
class KaijouBanner;

// The round on the venue display, apart from the rest of it: a band that shows the round
// (第 3 ゲーム), its pattern as a small 5×5 picture with its name, and the winners confirmed
// so far with their prizes; and a banner over the number, "ビンゴ！ 通し番号 18", while a
// winner just confirmed is announced. Both paint themselves, scaled to the boxes they are
// given; the display times the banner.
class KaijouRound {
public:
    // Made on the display's inside, under nothing and over everything else.
    void build(QWidget* client);
    // An empty band hides it.
    void place(const QRect& band, const QRect& banner);
    bool bandShown() const;

    // The round as it stands.
    void show(const GameRound& round);
    // The banner for this winner, until hideBanner.
    void announce(const RoundWinner& winner);
    void hideBanner();
    // Whether the banner announces this winner now.
    bool announcing(const RoundWinner& winner) const;

    // What the band and the banner say, as a screen reader reads them; empty while hidden.
    QString bandText() const;
    QString bannerText() const;

private:
    KaijouBand* band_ = nullptr;
    KaijouBanner* banner_ = nullptr;
};

} // namespace bingo
