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

// What to tell the operator when no installed face draws Japanese, so that every caption
// and every printed card would be empty boxes; empty when a face does. The first form asks
// the font database once and keeps the answer.
QString japaneseFontProblem();
QString japaneseFontProblem(const std::function<bool(const QString&)>& installed, const QStringList& japaneseFaces);

// A font lists the face it was given last, after the installed families that draw it. Qt
// then matches the font at once instead of first searching every installed font for a face
// that is not there (the design's faces are not installed), while the face stays the one
// the design or the operator named.
void setFace(QFont& font, const QString& face);
QString faceOf(const QFont& font);

QColor toQColor(Colour c);

// The font of a design's control: its face (through the stand-ins), size, bold and italic, or
// the window's font where the design names no face. Glyphs are not looked for in other faces.
QFont designFont(const FontSpec& design, const QFont& windowDefault);

// The face of a window whose design names none.
extern const FontSpec defaultWindowFont;

} // namespace bingo
