#include "first_paint.h"

#include "report.h"

#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bench {

namespace {

long peakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = -1;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return kb;
}

} // namespace

FirstPaintApplication::FirstPaintApplication(int& argc, char** argv, QString windowName)
    : QApplication(argc, argv), windowName_(std::move(windowName))
{
}

bool FirstPaintApplication::notify(QObject* receiver, QEvent* event)
{
    if (!painted_ && event->type() == QEvent::Paint && receiver->isWidgetType()) {
        auto* w = static_cast<QWidget*>(receiver);
        if (w->isWindow() && w->objectName() == windowName_)
            painted_ = w;
    }
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    // The outermost event that led to the first paint has run its course.
    if (painted_ && depth_ == 0)
        report();
    return result;
}

void FirstPaintApplication::report()
{
    const long long now = monotonicNs();
    std::printf("paint %lld hwm %ld\n", now, peakResidentKb());
    std::fflush(stdout);
    _exit(0);
}

} // namespace bench
