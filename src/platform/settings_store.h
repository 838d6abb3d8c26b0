#pragma once

#include <memory>

class QSettings;
class QString;
class QVariant;

namespace bingo {

// What the program keeps between its runs (the choice of printer and paper, the sound): the
// desktop's place for an application's settings, ~/.config/marlop-bingo/marlop-bingo.conf;
// a file of the test's own in tests.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Each use opens them afresh, since a settings object keeps the first error it met and
    // would report it for every later write.
    virtual std::unique_ptr<QSettings> openSettings() = 0;
    // Keeps one choice of the operator's at once, so that a program killed later still
    // remembers it.
    void keep(const QString& key, const QVariant& value);
};

} // namespace bingo
