#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QScreen;
class QSettings;
class QWidget;

namespace bingo {

// Where a window was when the program last put it away, kept between runs: the screen by its
// name, the window's frame on it and whether it filled it.
struct KeptPlace {
    QString screen;
    QRect frame;
    bool fullScreen = false;
    bool open = false;
};

std::optional<KeptPlace> readKeptPlace(QSettings& settings, const QString& window);
void writeKeptPlace(QSettings& settings, const QString& window, const KeptPlace& place);

// The place of a window on screen now; open says whether it is on show.
KeptPlace placeOf(const QWidget& window, bool open);

// The screen of that name, or none when it has gone (a projector unplugged since).
QScreen* screenNamed(const QString& name);

// Puts the window back at the kept place when its screen is still there, the frame moved inside
// the screen's available area: true when it did, false when the window stays as it is.
bool restoreKeptPlace(QWidget& window, const KeptPlace& place);

} // namespace bingo
