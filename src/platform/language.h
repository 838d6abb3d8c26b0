#pragma once

#include <QLocale>

#include <memory>

class QSettings;
class QTranslator;

namespace bingo {

// The operator's choice of 「言語」: the desktop's language, or one of the program's own.
enum class LanguageChoice { Desktop, Japanese, English };

// The choice kept between runs; the desktop's where none was ever made.
LanguageChoice readLanguageChoice(QSettings& settings);
void writeLanguageChoice(QSettings& settings, LanguageChoice choice);

// The language the program speaks: Japanese, the language its own texts are written in, unless
// English is chosen, or the desktop's is followed and asks for English before Japanese. A
// desktop that asks for neither (C included) gets Japanese, as it would without translations.
QLocale programLanguage(LanguageChoice choice, const QLocale& desktop = QLocale());

// The program's own texts in language for as long as it exists: nothing to load for Japanese,
// the English catalogue built into the program for English.
class ProgramTexts {
public:
    explicit ProgramTexts(const QLocale& language);
    ~ProgramTexts();
    ProgramTexts(const ProgramTexts&) = delete;
    ProgramTexts& operator=(const ProgramTexts&) = delete;

    const QLocale& language() const { return language_; }

private:
    QLocale language_;
    std::unique_ptr<QTranslator> catalogue_;
};

// The language the program speaks in this run: that of the texts in place, Japanese without.
QLocale spokenLanguage();

// Makes Qt's own texts (the buttons and labels of its dialogs, such as the font dialog and the
// message boxes, and a text box's menu) speak language, from the translations that Qt ships,
// in place of those installed before. Without Qt's translations its texts stay English, which
// is no reason not to go on: then it says so once on standard error. Qt's texts are English
// already, so for English nothing is loaded.
void installTranslations(const QLocale& language);

} // namespace bingo
