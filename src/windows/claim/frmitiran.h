#pragma once

#include "core/game_events.h"
#include "core/winners.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "storage/journal.h"
#include "storage/ledger.h"
#include "windows/claim/winner_rows.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bingo {

class Game;
struct Module1;
class Storage;

struct FrmitiranControls {
    Label* Label1;
    // The current event, then the older ones, the newest first.
    ComboBox* Combo1;
    Label* lblbingo;
    Label* lblreach;
    // Every sheet at bingo, by the call at which it completed, the round's winners marked.
    ListBox* List1;
};

// The winners list: for one event, every sheet complete in the round's pattern in this game,
// with the round's confirmed winners and their prizes marked, and the counts at bingo and at
// reach, kept draw by draw while it is open. Its rows are WinnerRows; List1 only draws them.
// The journal keeps the event chosen.
class frmitiran : public FormOf<FrmitiranControls>, public GameListener, public KeptWindow {
public:
    // It reads the game's draws and round, and the ledger of printed sheets.
    frmitiran(WindowSystem& windows, Messages& messages, const Game& game, Storage& storage);
    using FormOf::ctl;

    void Combo1_Click();

    // The rows shown, as data.
    const WinnerRows& rows() const { return rows_; }

    void drawn(int number) override;
    void newGame() override;
    void gameRestored() override;
    void eventStarted() override;
    void roundChanged() override;
    void winnerConfirmed(const RoundWinner& winner) override;
    void winnerWithdrawn(const RoundWinner& winner) override;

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
    // The rows afresh: the tracker judges again from the first draw.
    void clearRows();
    void showWinners();
    // Tells the operator, once while the window is open, what keeps the list from the ledger.
    void tellFailure(const QString& reason);

    Messages& messages_;
    const Game& game_;
    const Module1& m;
    Storage& storage_;
    std::vector<Event> events_;
    std::optional<std::int64_t> chosen_;
    // The event followed, once its sheets are read.
    std::int64_t followed_ = 0;
    std::unique_ptr<WinnersTracker> tracker_;
    WinnerRows rows_;
    bool failureTold_ = false;
};

} // namespace bingo
