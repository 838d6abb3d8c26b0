#include "platform/on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace bingo {

void keepOnScreen(QWidget& window, KeepSize keep)
{
    // The platform's window exists from here on, so that its frame is known where it can be.
    window.winId();
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = window.screen();
    const QRect area = screen->availableGeometry();
    const QRect inside = window.geometry();
    const QRect outside = window.frameGeometry();
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    if (keep == KeepSize::No)
        window.resize(window.size().boundedTo(area.size().shrunkBy(frame)));

    const QRect wanted = window.frameGeometry();
    const int dx = std::max(std::min(0, area.right() - wanted.right()), area.left() - wanted.left());
    const int dy = std::max(std::min(0, area.bottom() - wanted.bottom()), area.top() - wanted.top());
    if (dx != 0 || dy != 0)
        window.setGeometry(window.geometry().translated(dx, dy));
}

} // namespace bingo
