// Painting the captions the roulette repaints at every tick, as a screen of each scale factor
// paints them: the big number window's number, and the main window's number with its bold.
// Each label is drawn into an image of the screen's device pixel ratio with every number
// 1–75 in turn; a row gives the time of one paint.

#include "drive.h"
#include "harness.h"
#include "report.h"

#include <QApplication>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::Clock;

std::vector<double> paintTimes(bingo::Label& label, qreal scale, int rounds)
{
    QImage image(QSize(int(std::ceil(label.width() * scale)), int(std::ceil(label.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    std::vector<double> us;
    for (int r = 0; r < rounds; ++r)
        for (int n = 1; n <= 75; ++n) {
            label.setCaption(QString::number(n));
            const Clock::time_point t0 = Clock::now();
            label.render(&image);
            us.push_back(bench::usSince(t0));
        }
    return us;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::ProgramApplication qapp(argc, argv);

    const int rounds = bench::quick() ? 4 : 20;
    bingo::test::App app;
    const struct {
        const char* name;
        bingo::Form& window;
        const char* label;
    } labels[] = {
        {"frmbig Label2", app.prog.frmbig, "Label2"},
        {"Frmbingo Label1 (bold)", app.prog.Frmbingo, "Label1"},
    };
    for (const auto& l : labels) {
        bingo::Label& label = bingo::test::label(l.window, QString::fromLatin1(l.label));
        for (qreal scale : {1.0, 2.0}) {
            // The first paint of each size fills the font caches.
            paintTimes(label, scale, 1);
            const bench::Summary s = bench::summarise(paintTimes(label, scale, rounds));
            bench::row(std::string("paint ") + l.name + " at scale " + bench::format("%g", scale),
                       bench::medianRange(s, "%.0f", "µs"), "—", "—", "report only", "—");
        }
    }
    return 0;
}
