#pragma once

#include "core/game_events.h"
#include "core/winners.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "storage/journal.h"
#include "storage/ledger.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bingo {

struct Module1;
class Storage;

struct FrmitiranControls {
    Label* Label1;
    // The current event, then the older ones, the newest first.
    ComboBox* Combo1;
    Label* lblbingo;
    Label* lblreach;
    // Every sheet at bingo, by the call at which it completed.
    ListBox* List1;
};

// The winners list: for one event, every sheet complete in the pattern in this game and the
// counts at bingo and at reach, kept draw by draw while it is open. The journal keeps the
// event chosen.
class frmitiran : public FormOf<FrmitiranControls>, public GameListener, public KeptWindow {
public:
    // It reads the game's draws and the ledger of printed sheets.
    frmitiran(WindowSystem& windows, Messages& messages, const Module1& game, Storage& storage);
    using FormOf::ctl;

    void Combo1_Click();

    // The pattern the list judges by, from now on and for the draws so far: one line until
    // a round is played for another.
    void setPattern(const Pattern& pattern);

    void drawn(int number) override;
    void newGame() override;
    void gameRestored() override;
    void eventStarted() override;

    QString windowName() const override { return name(); }
    // The event chosen, when the operator chose one other than the current one.
    WindowPlace place() override;
    void restorePlace(const WindowPlace& place) override;

protected:
    void build(FrmitiranControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    // Reads the events and follows the chosen one, or the current one when none was chosen.
    void readEvents();
    // The sheets of events_[index], followed from the draws of the game so far.
    void follow(std::size_t index);
    // Whether the ledger's events are no longer those listed (a run was printed since).
    bool eventsChanged() const;
    void showWinners();
    // Tells the operator, once while the window is open, what keeps the list from the ledger.
    void tellFailure(const QString& reason);

    Messages& messages_;
    const Module1& m;
    Storage& storage_;
    std::vector<Event> events_;
    std::optional<std::int64_t> chosen_;
    Pattern pattern_;
    std::unique_ptr<WinnersTracker> tracker_;
    // The lines of each winner as List1 shows them.
    std::vector<LineSet> listed_;
    bool failureTold_ = false;
};

} // namespace bingo
