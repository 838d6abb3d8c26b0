// The venue display at 3840 × 2160 in the middle of a game: a whole repaint, rendered into an
// image of that size as the window's backing store is, against the floor of a bare window of
// the same size and background, which only fills its pixels. The machine's speed and load weigh
// on both alike, so the goal is their ratio: 8 ms where the floor is 1.73 ms (an idle machine),
// 4.6 times the floor. Then the repaint that one draw asks for: the boxes the draw changed,
// painted into the same image.

#include "drive.h"
#include "harness.h"
#include "report.h"

#include <QApplication>
#include <QPalette>

#include <cstdio>
#include <vector>

namespace {

using bench::Clock;

constexpr QSize kSize(3840, 2160);

double timeRender(QWidget& w, QImage& image)
{
    const Clock::time_point t0 = Clock::now();
    w.render(&image);
    return bench::msSince(t0);
}

} // namespace

int main(int argc, char* argv[])
{
    bench::ProgramApplication qapp(argc, argv);

    const int runs = bench::quick() ? 20 : 100;
    bingo::test::App app(11);
    app.drawUpTo(30);
    app.prog.Frmbingo.mnukaijou_Click();
    QWidget& venue = *app.prog.frmkaijou.window();
    venue.resize(kSize);
    QApplication::processEvents();
    if (venue.size() != kSize) {
        std::fprintf(stderr, "venue: the display is %dx%d, not %dx%d\n", venue.width(), venue.height(),
                     kSize.width(), kSize.height());
        return 1;
    }

    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    QWidget bare;
    bare.setAutoFillBackground(true);
    bare.setPalette(venue.palette());
    bare.resize(kSize);
    // Side by side, so that whatever else the machine does weighs on both alike.
    std::vector<double> whole, floor;
    for (int i = -3; i < runs; ++i) {
        const double v = timeRender(venue, image);
        const double b = timeRender(bare, image);
        if (i >= 0) {
            whole.push_back(v);
            floor.push_back(b);
        }
    }

    const bench::Summary s = bench::summarise(whole), f = bench::summarise(floor);
    const double ratio = s.median / f.median;
    bench::row("venue display repaint (3840×2160, " + std::to_string(runs) + " runs)",
               bench::medianRange(s, "%.2f", "ms"), bench::medianRange(f, "%.2f", "ms"), bench::format("%.1f×", ratio),
               "median ≤ 4.6× the floor", bench::yesNo(ratio <= 4.6));

    // A draw changes the number, its letter, the history, the count and two cells; what it
    // leaves to repaint is the union of those boxes.
    std::vector<double> afterDraw;
    for (int d = 0; d < runs && app.prog.m.kaisuu < 74; ++d) {
        const QStringList boxes = {"lblsuuji", "lblkigou", "lbl1mae", "lbl2mae", "lbl3mae", "lblkaisuu"};
        const int before = app.prog.m.deme(app.prog.m.kaisuu);
        app.draw();
        const int x = app.prog.m.deme(app.prog.m.kaisuu);
        QRegion changed;
        for (const QString& name : boxes)
            changed += bingo::test::label(app.prog.frmkaijou, name).geometry();
        changed += app.prog.frmkaijou.Lbldeme(x).geometry();
        if (before > 0)
            changed += app.prog.frmkaijou.Lbldeme(before).geometry();
        const Clock::time_point t0 = Clock::now();
        venue.render(&image, QPoint(), changed);
        afterDraw.push_back(bench::msSince(t0));
    }
    bench::row("venue display repaint after a draw (3840×2160, " + std::to_string(afterDraw.size()) + " draws)",
               bench::medianRange(bench::summarise(afterDraw), "%.2f", "ms"), "—", "—", "report only", "—");
    return 0;
}
