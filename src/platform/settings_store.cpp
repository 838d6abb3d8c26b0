#include "platform/settings_store.h"

#include <QSettings>

namespace bingo {

void SettingsStore::keep(const QString& key, const QVariant& value)
{
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(key, value);
    settings->sync();
}

} // namespace bingo
