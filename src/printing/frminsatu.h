#pragma once

#include "core/game_events.h"
#include "core/module1.h"
#include "core/random.h"
#include "platform/clocks.h"
#include "platform/font_check.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/settings_store.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace bingo {

class frmprint;
class Storage;

struct FrminsatuControls {
    TextBox* Text1;
    Label* Label1;
    CommandButton* Command1;
    CommandButton* Command2;
    Frame* Frame1;
    OptionButton* Option1;
    OptionButton* Option3;
    OptionButton* Option4;
    Label* Label2;
    // Says beside the count box why its text cannot be printed.
    Label* lblerror;
    // The paper and printer chosen for printing, on a line below the design's.
    Label* lblyousi;
};

// The print settings: how many sheets, and how many free cells each carries. "OK" prints.
class frminsatu : public FormOf<FrminsatuControls> {
public:
    // It sets the game's free-cell mode, prints on the print sheet, records every sheet that
    // went out in the ledger and tells the game's listeners of the serials used.
    frminsatu(WindowSystem& windows, Clocks& clocks, Messages& messages, SettingsStore& settings, Printer& printer,
              RandomSource& random, FontCheck& fonts, Module1& game, frmprint& sheet, Storage& storage,
              const GameEvents& events);
    using FormOf::ctl;

    // The serial of the last printed sheet of the current event, which the next run goes on
    // from. Wider than Integer so that it never wraps.
    std::int64_t insatumaime = 0;
    // The card record in which the print run numbers its sheets. Its own, so that printing
    // leaves the big card's record alone; each sheet still differs from the one before.
    CardRecord sheetCard{};

    void Option1_Click();
    void Option3_Click();
    void Option4_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void build(FrminsatuControls& c, QWidget* client) override;
    void Form_Load() override;
    // No close box; a window manager's close request counts as "キャンセル", except while
    // sheets are being printed: the progress window's button stops a run.
    void closeBoxPressed() override;

private:
    void showCountError(const QString& text);
    // Takes up the serials where the current event's last sheet left them; what the operator
    // must hear when that cannot be known.
    QString continueSerials();
    void showPaperChoice();
    // Prints the sheets; what the operator must be told afterwards, if anything.
    std::optional<std::pair<Notice, QString>> printRun(int count);

    Clocks& clocks_;
    Messages& messages_;
    SettingsStore& settings_;
    Printer& printer_;
    RandomSource& random_;
    FontCheck& fonts_;
    Module1& m;
    frmprint& frmprint_;
    Storage& storage_;
    const GameEvents& events_;
    bool printing_ = false;
};

} // namespace bingo
