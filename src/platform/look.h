#pragma once

#include "core/colour.h"
#include "platform/design.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include <functional>

class QApplication;

namespace bingo {

// Must run before the application object exists: Qt does not embolden fonts above 64 px
// unless told to, and the big bold number would be drawn regular.
void prepareEnvironment();

// Fusion style (so graphical buttons show their back colour), the system-colour palette,
// the Japanese font substitutes and the default window font.
void applyLook(QApplication& app);

// The installed faces that stand in for a design face, best first: its own substitute, then
// Noto Sans CJK JP, and when neither is installed any face that has Japanese glyphs.
QStringList fontSubstitutes(const QString& designFace);
QStringList fontSubstitutes(const QString& designFace, const std::function<bool(const QString&)>& installed,
                            const QStringList& japaneseFaces);

QColor toQColor(Colour c);

QFont designFont(const FontSpec& spec, const QFont& windowDefault);

// The face of a window whose design names none.
extern const FontSpec defaultWindowFont;

} // namespace bingo
