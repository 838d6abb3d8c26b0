#pragma once

#include "core/claim_request.h"
#include "core/game_events.h"
#include "core/winners.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "storage/journal.h"
#include "storage/ledger.h"
#include "windows/claim/winner_rows.h"
#include "windows/claim/winners_table.h"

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
    // Copies the table as text, as Ctrl+C on it does.
    CommandButton* Command1;
    // Every sheet at bingo, by the call at which it completed until sorted otherwise, the
    // round's winners marked.
    Grid* Grid1;
};

// The winners list: for one event, every sheet complete in the round's pattern in this game,
// as a table that sorts by any column, with the round's confirmed winners and their prizes
// marked, and the counts at bingo and at reach, kept draw by draw and print run by print run
// while it is open. Its rows are WinnerRows; Grid1 shows them through WinnersTable.
// The journal keeps the event chosen.
class frmitiran : public FormOf<FrmitiranControls>, public GameListener, public KeptWindow {
public:
    // It reads the game's draws and round, and the ledger of printed sheets; a sheet
    // double-clicked is shown in the claim check.
    frmitiran(WindowSystem& windows, Messages& messages, const Game& game, Storage& storage, SheetRequest& sheets);
    using FormOf::ctl;

    void Combo1_Click();
    void Command1_Click();
    // The sheet of the row chosen, in 当たり確認.
    void Grid1_DblClick();

    // The rows as Grid1 shows them.
    const WinnersTable& table() const { return table_; }

    // The rows shown, as data.
    const WinnerRows& rows() const { return rows_; }

    void drawn(int number) override;
    void newGame() override;
    void gameRestored() override;
    void sheetsPrinted(std::int64_t lastSerial) override;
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
    SheetRequest& sheets_;
    std::vector<Event> events_;
    std::optional<std::int64_t> chosen_;
    // The event followed, once its sheets are read.
    std::int64_t followed_ = 0;
    std::unique_ptr<WinnersTracker> tracker_;
    WinnerRows rows_;
    WinnersTable table_;
    bool failureTold_ = false;
};

} // namespace bingo
