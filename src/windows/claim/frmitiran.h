#pragma once

#include "core/game_events.h"
#include "core/winners.h"
#include "platform/form.h"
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
    // The print sessions, the newest first.
    ComboBox* Combo1;
    Label* lblbingo;
    Label* lblreach;
    // Every sheet at bingo, by the call at which it completed.
    ListBox* List1;
};

// The winners list: for one print session, every sheet with a complete line in this game and
// the counts at bingo and at reach, kept draw by draw while it is open.
class frmitiran : public FormOf<FrmitiranControls>, public GameListener {
public:
    // It reads the game's draws and the ledger of printed sheets.
    frmitiran(Services& services, const Module1& game, Storage& storage);
    using FormOf::ctl;

    void Combo1_Click();

    void drawn(int number) override;
    void newGame() override;

protected:
    void build(FrmitiranControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    // Reads the sessions and follows the chosen one, or the newest when none was chosen.
    void readSessions();
    // The sheets of sessions_[index], followed from the draws of the game so far.
    void follow(std::size_t index);
    // Whether the ledger's sessions are no longer those listed (a run was printed since).
    bool sessionsChanged() const;
    void showWinners();
    // Tells the operator, once while the window is open, what keeps the list from the ledger.
    void tellFailure(const QString& reason);

    const Module1& m;
    Storage& storage_;
    std::vector<PrintSession> sessions_;
    std::optional<std::int64_t> chosen_;
    std::unique_ptr<WinnersTracker> tracker_;
    // The lines of each winner as List1 shows them.
    std::vector<LineSet> listed_;
    bool failureTold_ = false;
};

} // namespace bingo
