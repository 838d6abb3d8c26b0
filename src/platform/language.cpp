#include "platform/language.h"

#include "platform/logging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace bingo {

namespace {

// Every text of Qt's widgets is in its base catalogue.
const char* const kQtCatalogue = "qtbase";
// The program's own catalogues, built into it: bingo_en.qm.
const char* const kCatalogues = ":/i18n";

const QString kChoiceKey = QStringLiteral("language/choice");

std::unique_ptr<QTranslator> installed;
const ProgramTexts* spoken = nullptr;

bool english(const QLocale& language)
{
    return language.language() == QLocale::English;
}

} // namespace

LanguageChoice readLanguageChoice(QSettings& settings)
{
    const QString kept = settings.value(kChoiceKey).toString();
    if (kept == QLatin1String("ja"))
        return LanguageChoice::Japanese;
    if (kept == QLatin1String("en"))
        return LanguageChoice::English;
    return LanguageChoice::Desktop;
}

void writeLanguageChoice(QSettings& settings, LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Desktop:
        settings.remove(kChoiceKey);
        break;
    case LanguageChoice::Japanese:
        settings.setValue(kChoiceKey, QStringLiteral("ja"));
        break;
    case LanguageChoice::English:
        settings.setValue(kChoiceKey, QStringLiteral("en"));
        break;
    }
    settings.sync();
}

QLocale programLanguage(LanguageChoice choice, const QLocale& desktop)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QLocale inEnglish(QLocale::English, QLocale::UnitedStates);
    switch (choice) {
    case LanguageChoice::Japanese:
        return japanese;
    case LanguageChoice::English:
        return inEnglish;
    case LanguageChoice::Desktop:
        break;
    }
    // The desktop's languages in the order it prefers them (LANGUAGE first, then the locale):
    // the first the program speaks wins.
    for (const QString& name : desktop.uiLanguages()) {
        const QLocale asked(name);
        if (asked.language() == QLocale::Japanese)
            return japanese;
        if (english(asked))
            return inEnglish;
    }
    return japanese;
}

ProgramTexts::ProgramTexts(const QLocale& language) : language_(QLocale(QLocale::Japanese, QLocale::Japan))
{
    spoken = this;
    if (!english(language))
        return;
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(QStringLiteral("bingo_en"), QString::fromLatin1(kCatalogues))) {
        qCWarning(lcDesktop, "The program speaks Japanese: its English catalogue is missing from %s", kCatalogues);
        return;
    }
    QCoreApplication::installTranslator(catalogue.get());
    catalogue_ = std::move(catalogue);
    language_ = language;
}

ProgramTexts::~ProgramTexts()
{
    if (spoken == this)
        spoken = nullptr;
    if (catalogue_)
        QCoreApplication::removeTranslator(catalogue_.get());
}

QLocale spokenLanguage()
{
    return spoken ? spoken->language() : QLocale(QLocale::Japanese, QLocale::Japan);
}

void installTranslations(const QLocale& language)
{
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (english(language))
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto qt = std::make_unique<QTranslator>();
    if (!qt->load(language, QString::fromLatin1(kQtCatalogue), QStringLiteral("_"), folder)) {
        qCWarning(lcDesktop, "Qt's own dialogs speak English: no translation %s_%s in %s (Debian package "
                             "qt6-translations-l10n)",
                  kQtCatalogue, qPrintable(language.name()), qPrintable(folder));
        return;
    }
    QCoreApplication::installTranslator(qt.get());
    installed = std::move(qt);
}

} // namespace bingo
