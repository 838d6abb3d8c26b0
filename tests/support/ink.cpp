#include "ink.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace bingo::test {

namespace {

// How far the pixel lies from back towards fore (0 to 1), or a negative value when it is of
// another colour: an antialiased edge of fore lies on the line between the two colours.
double coverage(QRgb p, QColor fore, QColor back)
{
    if (p == back.rgb())
        return 0;
    const double d[3] = {double(fore.red() - back.red()), double(fore.green() - back.green()),
                         double(fore.blue() - back.blue())};
    const double v[3] = {double(qRed(p) - back.red()), double(qGreen(p) - back.green()),
                         double(qBlue(p) - back.blue())};
    const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (length2 == 0)
        return -1;
    const double c = std::clamp((v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / length2, 0.0, 1.0);
    double off = 0;
    for (int i = 0; i < 3; ++i)
        off = std::max(off, std::abs(v[i] - c * d[i]));
    // Antialiasing and the rounding of blended channels stray a little from the line.
    return off > 48 ? -1 : c;
}

} // namespace

QImage drawnAt(QWidget& w, qreal scale)
{
    QImage image(QSize(int(std::ceil(w.width() * scale)), int(std::ceil(w.height() * scale))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

double inkOf(const QImage& image, QColor fore, QColor back, QRect area)
{
    area &= image.rect();
    double ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            ink += std::max(0.0, coverage(line[x], fore, back));
    }
    return ink;
}

QRect inkBox(const QImage& image, QColor fore, QColor back)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (coverage(line[x], fore, back) >= 0.5)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

} // namespace bingo::test
