#pragma once

#include "core/game_events.h"
#include "platform/clocks.h"
#include "platform/form.h"
#include "platform/messages.h"

namespace bingo {

class Storage;
class frminsatu;

struct FrmtaikaiControls {
    Label* Label1;
    CommandButton* Command1;
    CommandButton* Command2;
};

// The question before a new event: it names the serials printed for the current one, which
// stay to be checked as an older event's, and says that the next serial is 1 again.
class frmtaikai : public FormOf<FrmtaikaiControls> {
public:
    // It starts the event in the ledger, sets the print run's serials back and tells the
    // game's listeners.
    frmtaikai(WindowSystem& windows, Clocks& clocks, Messages& messages, Storage& storage, frminsatu& printRun,
              const GameEvents& events);
    using FormOf::ctl;

    void Command1_Click();
    void Command2_Click();

protected:
    void build(FrmtaikaiControls& c, QWidget* client) override;
    void Form_Load() override;
    // No close box; a window manager's close request keeps the event, as "キャンセル" does.
    void closeBoxPressed() override { Command2_Click(); }

private:
    QString question();

    Clocks& clocks_;
    Messages& messages_;
    Storage& storage_;
    frminsatu& frminsatu_;
    const GameEvents& events_;
};

} // namespace bingo
