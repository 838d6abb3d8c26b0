#include "displays/kaijou_layout.h"

#include "core/numbers.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <tuple>
#include <vector>

namespace bingo {

namespace {

// Fonts are measured once at this size and scaled: outlines scale with the size, and the
// layout keeps a margin for the little that hinting changes.
constexpr double kReference = 512;

using Measure = KaijouMeasure;

Measure measure(const QFont& face, const QStringList& captions)
{
    QFont f = face;
    f.setPixelSize(int(kReference));
    const QFontMetricsF fm(f);
    Measure m;
    m.ascent = fm.ascent() / kReference;
    for (const QString& text : captions) {
        const QRectF ink = fm.tightBoundingRect(text);
        const qreal advance = fm.horizontalAdvance(text);
        m.inkTop = std::min(m.inkTop, ink.top() / kReference);
        m.inkBottom = std::max(m.inkBottom, ink.bottom() / kReference);
        const qreal width = std::max({advance, advance - 2 * ink.left(), 2 * ink.right() - advance});
        m.width = std::max(m.width, width / kReference);
    }
    return m;
}

QStringList numbers(int last)
{
    QStringList all;
    for (int n = 1; n <= last; ++n)
        all << QString::number(n);
    return all;
}

const QStringList kLetters = {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("G"),
                              QStringLiteral("O")};

QStringList calls()
{
    QStringList all;
    for (int n = 1; n <= 75; ++n)
        all << writtenCall(n);
    return all;
}

// Splits a length into parts by weight with a gap between them; the ends are rounded so that
// the parts tile the length exactly.
std::vector<std::pair<int, int>> split(int start, int length, const std::vector<double>& weights, int gap)
{
    const int parts = int(weights.size());
    double total = 0;
    for (double w : weights)
        total += w;
    const double room = std::max(0, length - gap * (parts - 1));
    std::vector<std::pair<int, int>> spans;
    double at = 0;
    for (int i = 0; i < parts; ++i) {
        const int from = start + int(std::lround(at)) + gap * i;
        at += room * weights[std::size_t(i)] / total;
        const int to = start + int(std::lround(at)) + gap * i;
        spans.emplace_back(from, std::max(0, to - from));
    }
    return spans;
}

std::vector<QRect> columns(const QRect& r, const std::vector<double>& weights, int gap)
{
    std::vector<QRect> out;
    for (const auto& [x, w] : split(r.left(), r.width(), weights, gap))
        out.emplace_back(x, r.top(), w, r.height());
    return out;
}

std::vector<QRect> rows(const QRect& r, const std::vector<double>& weights, int gap)
{
    std::vector<QRect> out;
    for (const auto& [y, h] : split(r.top(), r.height(), weights, gap))
        out.emplace_back(r.left(), y, r.width(), h);
    return out;
}

// The room a caption drawn from the top of its box needs for its ink to sit in the middle
// of it, per pixel of font size: the gap above the ink is there anyway, the same again below.
double middleEm(const Measure& m)
{
    return 2 * m.ascent + m.inkTop + m.inkBottom;
}

// The largest font that puts the widest caption inside the slot, with its ink in the middle
// of the slot, and no larger than the cap.
double fitPixels(const QRect& slot, const Measure& m, double widthShare, double cap)
{
    const double byHeight = slot.height() / middleEm(m);
    const double byWidth = slot.width() * widthShare / m.width;
    // Hinting may make a glyph a pixel taller or wider than its scaled outline.
    return std::max(1.0, std::floor(std::min({byHeight, byWidth, cap}) * 0.98));
}

// A caption on the background: a box as wide as the slot, from the top that puts the ink in
// the middle of the slot to just below the ink.
KaijouItem floating(const QRect& slot, const Measure& m, double pixels)
{
    const double inkHeight = (m.inkBottom - m.inkTop) * pixels;
    const double inkAt = slot.top() + (slot.height() - inkHeight) / 2;
    int top = int(std::floor(inkAt - (m.ascent + m.inkTop) * pixels));
    int bottom = int(std::ceil(inkAt + inkHeight)) + 2;
    top = std::max(top, slot.top());
    bottom = std::min(bottom, slot.top() + slot.height());
    return {QRect(slot.left(), top, slot.width(), std::max(1, bottom - top)), pixels};
}

// A tile of the board: no taller than its ink in the middle needs, and not so wide that the
// rows read as bars.
KaijouItem tile(const QRect& slot, const Measure& m, double pixels)
{
    const int height = std::min(slot.height(), int(std::ceil(middleEm(m) * pixels)) + 1);
    const int width = std::min(slot.width(), int(std::lround(height * 1.8)));
    const QRect box(slot.left() + (slot.width() - width) / 2, slot.top() + (slot.height() - height) / 2, width,
                    height);
    return {box, pixels};
}

constexpr double kNoCap = std::numeric_limits<double>::max();

// A heading and its value side by side in one slot, the heading the narrower.
std::pair<QRect, QRect> besides(const QRect& slot, double headingShare, int gap)
{
    const auto parts = columns(slot, {headingShare, 1 - headingShare}, gap);
    return {parts[0], parts[1]};
}

} // namespace

QString writtenCall(int x)
{
    return QStringLiteral("%1-%2").arg(letterOf(x)).arg(x);
}

KaijouMetrics kaijouMetrics(const KaijouFaces& faces)
{
    KaijouMetrics m;
    m.number = measure(faces.large, numbers(75));
    m.letter = measure(faces.large, kLetters);
    m.call = measure(faces.large, calls());
    m.count = measure(faces.large, numbers(74));
    m.seconds = measure(faces.large, numbers(60));
    // The window's own captions, in the program's language.
    const char* const headings[] = {QT_TRANSLATE_NOOP("frmkaijou", "１回前"), QT_TRANSLATE_NOOP("frmkaijou", "２回前"),
                                    QT_TRANSLATE_NOOP("frmkaijou", "３回前"), QT_TRANSLATE_NOOP("frmkaijou", "回数"),
                                    QT_TRANSLATE_NOOP("frmkaijou", "自動")};
    for (std::size_t i = 0; i < 5; ++i)
        m.headings[i] = measure(faces.small, {QCoreApplication::translate("frmkaijou", headings[i])});
    m.cell = measure(faces.small, numbers(75));
    m.header = measure(faces.small, kLetters);
    QStringList counts;
    for (int digit = 0; digit <= 9; ++digit) {
        const int five = 11111 * digit;
        counts << reachCaption(five, five);
    }
    m.reach = measure(faces.small, counts);
    return m;
}

QString reachCaption(int reach, int bingo)
{
    return QCoreApplication::translate("frmkaijou", "リーチ %1 枚　ビンゴ %2 枚").arg(reach).arg(bingo);
}

KaijouLayout kaijouLayout(QSize size, const KaijouMetrics& metrics, bool roundBand, bool reach)
{
    const int width = std::max(1, size.width());
    const int height = std::max(1, size.height());
    const int gap = std::max(2, int(std::lround(0.018 * std::min(width, height))));
    const int small = std::max(1, gap / 2);
    const int boardGap = std::max(1, int(std::lround(gap * 0.35)));
    const QRect inner(gap, gap, std::max(1, width - 2 * gap), std::max(1, height - 2 * gap));
    // The round's band along the bottom: about as tall as a line of the board, and no taller
    // than a narrow screen's width leaves its words; a share of the screen like every other
    // part, so that the board keeps its proportions at every size.
    const int roundHeight =
        roundBand ? std::max(1, int(std::lround(std::min(0.065 * inner.height(), 0.055 * inner.width())))) : 0;
    auto bandBelow = [&](QRect& above) {
        if (!roundBand)
            return QRect();
        const QRect band(above.left(), above.bottom() + 1 - roundHeight, above.width(), roundHeight);
        above.setHeight(std::max(1, above.height() - roundHeight - gap));
        return band;
    };
    // The line of the counts, a little taller than a row of the board.
    int reachHeight = reach ? std::max(1, int(std::lround(0.08 * inner.height()))) : 0;
    QRect reachSlot;

    const Measure& number = metrics.number;
    const Measure& letter = metrics.letter;
    const Measure& count = metrics.count;
    const Measure& boardNumber = metrics.cell;
    const Measure& boardLetter = metrics.header;

    QRect letterSlot, numberSlot, board;
    // The three before, the count, then the automatic draw's seconds.
    std::array<QRect, 5> headingSlots;
    std::array<QRect, 5> valueSlots;
    QRect rest = inner;
    const QRect round = bandBelow(rest);
    if (width >= height) {
        // The board as large as without the band, above it; the number and the history give
        // up the band's room.
        const auto band = rows(inner, {0.58, 0.42}, gap);
        board = band[1];
        QRect upper = band[0];
        if (roundBand) {
            board.moveBottom(rest.bottom());
            upper.setBottom(std::max(upper.top(), board.top() - gap - 1));
        }
        if (reach) {
            reachSlot = QRect(board.left(), board.top(), board.width(), reachHeight);
            board.setTop(std::min(board.bottom(), board.top() + reachHeight + gap));
        }
        const auto top = columns(upper, {0.19, 0.46, 0.35}, gap);
        letterSlot = top[0];
        numberSlot = top[1];
        // A call a row, its heading before it; the count and the seconds share the last row.
        const auto side = rows(top[2], {1, 1, 1, 1}, small);
        for (std::size_t i = 0; i < 3; ++i)
            std::tie(headingSlots[i], valueSlots[i]) = besides(side[i], 0.32, small);
        const auto last = columns(side[3], {1, 1}, small);
        for (std::size_t i = 3; i < 5; ++i)
            std::tie(headingSlots[i], valueSlots[i]) = besides(last[i - 3], 0.42, small);
    } else {
        // The board's cells as tall as a little more than they are wide; the rest above it.
        const double cellWidth = (rest.width() - 15.0 * boardGap) / 16;
        const double boardHeight = std::min(0.45 * rest.height(), 5 * cellWidth * 1.1 + 4.0 * boardGap);
        const int boardTop = rest.top() + rest.height() - int(std::lround(boardHeight));
        board = QRect(rest.left(), boardTop, rest.width(), rest.top() + rest.height() - boardTop);
        // The board's rows are as tall as its cells are wide here, and the line no taller,
        // since every pixel of it is taken from the number and the history above.
        reachHeight = std::min(reachHeight, std::max(1, int(std::lround(cellWidth * 1.1))));
        // With the round's band as well the number and the history have given up enough: the
        // line takes its room from the board then, as on a wide screen.
        const bool fromBoard = reach && roundBand;
        const int above = reach && !fromBoard ? boardTop - gap - reachHeight : boardTop;
        if (fromBoard) {
            reachSlot = QRect(rest.left(), boardTop, rest.width(), reachHeight);
            board.setTop(std::min(board.bottom(), boardTop + reachHeight + gap));
        } else if (reach) {
            reachSlot = QRect(rest.left(), above, rest.width(), reachHeight);
        }
        const QRect upper(rest.left(), rest.top(), rest.width(), std::max(1, above - gap - rest.top()));
        const auto stack = rows(upper, {0.2, 0.45, 0.35}, gap);
        letterSlot = stack[0];
        numberSlot = stack[1];
        const auto side = rows(stack[2], {0.35, 1, 0.35, 1}, small);
        const auto heads = columns(side[0], {1, 1, 1}, small);
        const auto values = columns(side[1], {1, 1, 1}, small);
        for (std::size_t i = 0; i < 3; ++i) {
            headingSlots[i] = heads[i];
            valueSlots[i] = values[i];
        }
        const auto lastHeads = columns(side[2], {1, 1}, small);
        const auto lastValues = columns(side[3], {1, 1}, small);
        for (std::size_t i = 3; i < 5; ++i) {
            headingSlots[i] = lastHeads[i - 3];
            valueSlots[i] = lastValues[i - 3];
        }
    }

    KaijouLayout l;
    l.round = round;
    l.banner = letterSlot.united(numberSlot);
    const double numberPixels = fitPixels(numberSlot, number, 0.94, kNoCap);
    l.suuji = floating(numberSlot, number, numberPixels);
    // The letter stays smaller than the number, so that the number reads first.
    l.kigou = floating(letterSlot, letter, fitPixels(letterSlot, letter, 0.94, 0.8 * numberPixels));

    // The history, the count and the seconds share one size, and their headings a smaller one.
    const Measure* const values[] = {&metrics.call, &metrics.call, &metrics.call, &count, &metrics.seconds};
    double valuePixels = 0.5 * numberPixels;
    for (std::size_t i = 0; i < 5; ++i)
        valuePixels = std::min(valuePixels, fitPixels(valueSlots[i], *values[i], 0.9, kNoCap));
    double headingPixels = 0.45 * valuePixels;
    for (std::size_t i = 0; i < 5; ++i)
        headingPixels = std::min(headingPixels,
                                 fitPixels(headingSlots[i], metrics.headings[i], 0.9, kNoCap));
    for (std::size_t i = 0; i < 3; ++i) {
        l.mae[i] = floating(valueSlots[i], metrics.call, valuePixels);
        l.maeHeading[i] = floating(headingSlots[i], metrics.headings[i], headingPixels);
    }
    l.kaisuu = floating(valueSlots[3], count, valuePixels);
    l.kaisuuHeading = floating(headingSlots[3], metrics.headings[3], headingPixels);
    l.nokori = floating(valueSlots[4], metrics.seconds, valuePixels);
    l.jidouHeading = floating(headingSlots[4], metrics.headings[4], headingPixels);

    if (reach)
        l.reach = floating(reachSlot, metrics.reach, fitPixels(reachSlot, metrics.reach, 0.94, valuePixels));

    // Five rows of a header and fifteen cells, every cell the same size.
    const auto boardRows = rows(board, {1, 1, 1, 1, 1}, boardGap);
    std::vector<std::vector<QRect>> slots;
    QSize smallest(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    for (const QRect& row : boardRows) {
        slots.push_back(columns(row, std::vector<double>(16, 1.0), boardGap));
        for (std::size_t c = 1; c < 16; ++c)
            smallest = smallest.boundedTo(slots.back()[c].size());
    }
    const QRect cellSlot(QPoint(0, 0), smallest);
    const double cellPixels = fitPixels(cellSlot, boardNumber, 0.86, kNoCap);
    const double headerPixels = fitPixels(slots[0][0], boardLetter, 0.9, 1.15 * cellPixels);
    for (std::size_t r = 0; r < 5; ++r) {
        l.moji[r] = floating(slots[r][0], boardLetter, headerPixels);
        for (std::size_t c = 1; c < 16; ++c) {
            const QRect& s = slots[r][c];
            const QRect centred(s.left() + (s.width() - smallest.width()) / 2,
                                s.top() + (s.height() - smallest.height()) / 2, smallest.width(), smallest.height());
            l.deme[r * 15 + c] = tile(centred, boardNumber, cellPixels);
        }
    }
    return l;
}

KaijouCorner kaijouCorner(QSize size, double urlWidth)
{
    // The address's lines keep clear of the box's sides, where hinting would wrap them.
    constexpr double kUrlRoom = 0.9;
    // A third of the shorter side: a code of some forty modules at this size is read from
    // about ten times its width away, the middle of a hall in front of a projector's screen.
    // The strip runs along the longer side, so that what is left keeps the window's shape.
    const bool wide = size.width() >= size.height() * 6 / 5;
    const int across = wide ? size.height() : size.width();
    const int along = wide ? size.width() : size.height();
    const int depth = std::min(int(std::lround(across * 0.34)), along / 3);
    const int margin = std::max(4, depth / 16);
    const int side = depth - 2 * margin;
    KaijouCorner c;
    if (wide) {
        // At the right: the code at the top, the address under it.
        c.strip = QRect(size.width() - depth, 0, depth, size.height());
        c.qr = QRect(c.strip.left() + margin, margin, side, side);
        c.url.pixels = std::max(1.0, std::min(side * kUrlRoom / std::max(urlWidth, 1.0), size.height() * 0.04));
        c.url.box = QRect(c.strip.left() + margin, c.qr.bottom() + 1 + margin / 2, side,
                          int(std::ceil(c.url.pixels * 3.6)));
    } else {
        // At the bottom: the code at the left, the address beside it.
        c.strip = QRect(0, size.height() - depth, size.width(), depth);
        c.qr = QRect(margin, c.strip.top() + margin, side, side);
        const int room = size.width() - side - 3 * margin;
        c.url.pixels = std::max(1.0, std::min(room * kUrlRoom / std::max(urlWidth, 1.0), size.height() * 0.03));
        const int height = int(std::ceil(c.url.pixels * 3.6));
        c.url.box = QRect(c.qr.right() + 1 + margin, c.qr.center().y() - height / 2, room, height);
    }
    return c;
}

int venueScreen(const QList<QRect>& screens, const QRect& mainWindow)
{
    if (screens.size() < 2)
        return -1;
    auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    // The main window is on the screen that shows most of it; off every screen, on the first.
    qsizetype holder = 0;
    qint64 shown = 0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const qint64 a = area(screens[i].intersected(mainWindow));
        if (a > shown) {
            shown = a;
            holder = i;
        }
    }
    int best = -1;
    for (qsizetype i = 0; i < screens.size(); ++i)
        if (i != holder && (best < 0 || area(screens[i]) > area(screens[best])))
            best = int(i);
    return best;
}

} // namespace bingo
