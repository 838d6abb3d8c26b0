#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace bingo {

// The desktop's own dialogs that the common dialog shows: the font dialog and the help.
class DesktopDialogs {
public:
    virtual ~DesktopDialogs() = default;
    // The font dialog, listing the screen's fonts (flags 1) or the printer's (flags 2): the
    // font chosen, or nothing when the operator cancels.
    virtual std::optional<QFont> chooseFont(int flags) = 0;
    // Opens one of the program's own help files by its bare name, at the topic asked for.
    virtual void showHelp(const QString& file, int command) = 0;
};

} // namespace bingo
