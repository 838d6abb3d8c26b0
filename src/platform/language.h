#pragma once

#include <QLocale>

namespace bingo {

// The language the program speaks: Japanese, the language its own texts are written in.
QLocale programLanguage();

// Makes Qt's own texts (the buttons and labels of its dialogs, such as the font dialog and the
// message boxes, and a text box's menu) speak language, from the translations that Qt ships,
// in place of those installed before. Without Qt's translations its texts stay English, which
// is no reason not to go on: then it says so once on standard error.
void installTranslations(const QLocale& language);

} // namespace bingo
