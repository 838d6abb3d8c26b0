#pragma once

// Where the venue display puts its captions, worked out from the size of its window alone:
// it has to fill whatever screen the hall has, so it has no design size to keep.

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace bingo {

// A caption's box and the pixel size of its font. Captions are drawn from the top of their
// box, centred across it, so the box is placed to put the letters in the middle of the room
// meant for them.
struct KaijouItem {
    QRect box;
    double pixels = 0;
};

struct KaijouLayout {
    KaijouItem suuji;  // the number on show
    KaijouItem kigou;  // its letter
    std::array<KaijouItem, 3> mae;         // one, two and three before
    std::array<KaijouItem, 3> maeHeading;  // "１回前" … "３回前"
    KaijouItem kaisuu;
    KaijouItem kaisuuHeading;              // "回数"
    KaijouItem nokori;                     // the seconds left until the next automatic draw
    KaijouItem jidouHeading;               // "自動"
    std::array<KaijouItem, 5> moji;        // the board's row headers B to O
    std::array<KaijouItem, 76> deme;       // the board's cell of each number 1–75; 0 is unused
    QRect round;   // a band along the bottom: the round, its pattern and its winners; empty without it
    QRect banner;  // over the number and its letter: a winner confirmed just now
    KaijouItem reach;  // "リーチ 46 枚　ビンゴ 3 枚" above the board, when it is shown
};

// The face of the number, its letter, the history and the count, which float on the
// background; and the face of the headings and of the board, whose cells are tiles.
struct KaijouFaces {
    QFont large;
    QFont small;
};

// What the layout needs to know of a face for a set of captions, per pixel of font size:
// how far the ink reaches above and below the baseline (inkTop is negative, above it), and
// the width that centres the widest caption with its ink inside the box.
struct KaijouMeasure {
    double ascent = 0;
    double inkTop = 0;
    double inkBottom = 0;
    double width = 0;
};

// The faces measured for every kind of caption; they do not depend on the size, and
// measuring takes longer than laying out.
struct KaijouMetrics {
    KaijouMeasure number;  // 1–75 in the large face
    KaijouMeasure letter;  // B, I, N, G, O in the large face
    KaijouMeasure call;    // B-1 … O-75 in the large face
    KaijouMeasure count;   // 1–74 in the large face
    KaijouMeasure seconds; // 1–60 in the large face
    std::array<KaijouMeasure, 5> headings; // "１回前" … "３回前", "回数", "自動"
    KaijouMeasure cell;    // 1–75 in the small face
    KaijouMeasure header;  // B, I, N, G, O in the small face
    KaijouMeasure reach;   // the counts of sheets up to five digits each, in the small face
};

KaijouMetrics kaijouMetrics(const KaijouFaces& faces);

// A call as the history writes it, its letter first: "O-75".
QString writtenCall(int x);

// Wider than tall: the number with its letter beside it, at the side the history one call a
// row and the count beside the automatic draw's seconds, the board underneath. Taller than
// wide: the letter, the number, the history, the count beside the seconds, then the board,
// one above the other. With the round's band along the bottom, the board as large as without
// it and the rest in the room left above. With reach, a line of the counts of sheets right
// above the board, which gives up the room. Every caption's widest text fits its box at the
// font given, no two boxes overlap, and the board keeps its proportions at every size.
KaijouLayout kaijouLayout(QSize size, const KaijouMetrics& metrics, bool roundBand = false, bool reach = false);

// The line of the counts as the room reads it.
QString reachCaption(int reach, int bingo);

// The corner of the players' page while it is on: its QR code, large enough to be read from
// the middle of the hall, with its address in two lines, in a strip at the right of a wide
// window (the address under the code) or at the bottom of another (the address beside it);
// the display keeps the rest of the window for itself.
struct KaijouCorner {
    QRect strip;
    QRect qr;
    KaijouItem url;
};

// urlWidth: the width of the address's longer line per pixel of font size.
KaijouCorner kaijouCorner(QSize size, double urlWidth);

// The screen that a display for the room belongs on: one that does not hold the main window,
// the largest if there are several; -1 with a single screen.
int venueScreen(const QList<QRect>& screens, const QRect& mainWindow);

} // namespace bingo
