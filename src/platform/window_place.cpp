#include "platform/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace bingo {

namespace {

QString key(const QString& window, const char* item)
{
    return QStringLiteral("windows/%1/%2").arg(window, QLatin1String(item));
}

} // namespace

std::optional<KeptPlace> readKeptPlace(QSettings& settings, const QString& window)
{
    const QRect frame = settings.value(key(window, "frame")).toRect();
    if (!frame.isValid())
        return std::nullopt;
    return KeptPlace{.screen = settings.value(key(window, "screen")).toString(),
                     .frame = frame,
                     .fullScreen = settings.value(key(window, "fullScreen"), false).toBool(),
                     .open = settings.value(key(window, "open"), false).toBool()};
}

void writeKeptPlace(QSettings& settings, const QString& window, const KeptPlace& place)
{
    settings.setValue(key(window, "screen"), place.screen);
    settings.setValue(key(window, "frame"), place.frame);
    settings.setValue(key(window, "fullScreen"), place.fullScreen);
    settings.setValue(key(window, "open"), place.open);
    settings.sync();
}

KeptPlace placeOf(const QWidget& window, bool open)
{
    const QScreen* screen = window.screen();
    // A full-screen window's own frame is its screen: the place it goes back to is the normal one.
    const QRect frame = window.isFullScreen() ? window.normalGeometry() : window.geometry();
    return {.screen = screen ? screen->name() : QString(), .frame = frame, .fullScreen = window.isFullScreen(),
            .open = open};
}

QScreen* screenNamed(const QString& name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

bool restoreKeptPlace(QWidget& window, const KeptPlace& place)
{
    QScreen* screen = screenNamed(place.screen);
    if (!screen)
        return false;
    const QRect room = screen->availableGeometry();
    QRect frame(place.frame.topLeft(), place.frame.size().boundedTo(room.size()).expandedTo(window.minimumSize()));
    frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height() + 1)));
    window.setScreen(screen);
    window.setGeometry(frame);
    return true;
}

} // namespace bingo
