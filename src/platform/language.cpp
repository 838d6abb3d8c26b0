#include "platform/language.h"

#include "platform/logging.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace bingo {

namespace {

// Every text of Qt's widgets is in its base catalogue.
const char* const kQtCatalogue = "qtbase";

std::unique_ptr<QTranslator> installed;

} // namespace

QLocale programLanguage()
{
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

void installTranslations(const QLocale& language)
{
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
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
