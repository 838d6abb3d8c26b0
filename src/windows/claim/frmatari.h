#pragma once

#include "core/claim_request.h"
#include "core/game_events.h"
#include "core/round.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "storage/journal.h"
#include "storage/ledger.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bingo {

class Game;
struct Module1;
class Storage;

struct FrmatariControls {
    Label* Label1;
    TextBox* Text1;
    CommandButton* Command1;
    // "当選にする": the sheet shown is a winner of the round.
    CommandButton* Command2;
    // "当選の取り消し": the round's last confirmation taken back.
    CommandButton* Command4;
    // "閉じる".
    CommandButton* Command3;
    // The events that have the serial, when there is more than one, the current first.
    ComboBox* Combo1;
    // When one event has it: which one.
    Label* lblinsatu;
    std::array<Label*, 5> Lblmoji;
    // Lblcard(1) … Lblcard(25), the cells in card order, at 0 … 24.
    std::array<Label*, 25> Lblcard;
    Label* lblkekka;
    // The round judged by, and its pattern: "第 3 ゲーム・四すみ".
    Label* lblkai;
};

// The claim check: a printed sheet found by its serial, shown as it was printed, with the
// cells drawn in this game marked and the result in the round's pattern; a sheet complete in
// it can be confirmed as a winner of the round, and the last confirmation taken back. It
// stays open during the game and follows every draw, new game, change of the round and game
// that comes back. The journal keeps the serial last checked, and the event of the sheet
// shown.
class frmatari : public FormOf<FrmatariControls>, public GameListener, public KeptWindow, public SheetRequest {
public:
    // It reads the game's draws and round, confirms its winners, and reads the ledger of
    // printed sheets.
    frmatari(WindowSystem& windows, Messages& messages, Game& game, Storage& storage);
    using FormOf::ctl;

    Label& Lblcard(int k) { return *ctl().Lblcard.at(std::size_t(k - 1)); }

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Combo1_Click();

    // Digits of a serial typed on another window: shown with them in the box, which takes the
    // keyboard for the rest of the serial and Enter.
    void typeSerial(const QString& typed);
    // A sheet chosen in ビンゴ一覧: shown and checked, on its event.
    void checkSheet(std::int64_t serial, std::int64_t event) override;

    void drawn(int number) override;
    void newGame() override;
    void gameRestored() override;
    void eventStarted() override;
    void roundChanged() override;
    void winnerConfirmed(const RoundWinner& winner) override;
    void winnerWithdrawn(const RoundWinner& winner) override;

    // Open on a sheet found by its serial.
    bool showsSheet() const { return visible() && shown_ >= 0; }

    QString windowName() const override { return name(); }
    WindowPlace place() override;
    void restorePlace(const WindowPlace& place) override;

protected:
    void build(FrmatariControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyPress(const QString& text) override;
    void clientScrolls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The serial typed, looked up in the ledger: the sheet of the event given (a window put
    // back) or of the one the operator chose for this serial, if that has the serial, else the
    // newest, or the reason there is none.
    void check(std::optional<std::int64_t> event);
    // The chosen sheet with its marks and result, as the draws and the round stand now; note,
    // when given, says what was just done with it instead of its standing in the round.
    void showSheet(const QString& note = {});
    // Whatever shows, as the game stands now: the sheet, the round, the buttons.
    void showGame();
    // The round judged by, and which of its commands can be given.
    void showRound();
    // The events of the sheets found, as the chooser or its label names them.
    void showEvents();
    // No sheet shown: the cells empty, no event, the reason in the result.
    void refuse(const QString& why);

    Messages& messages_;
    Game& game_;
    const Module1& m;
    Storage& storage_;
    // The sheets with the serial checked, one per event, the newest first; the one shown.
    std::vector<SerialMatch> matches_;
    int shown_ = -1;
    // The serial as last checked, as typed.
    QString checked_;
    // Whether the sheet shown is complete in the round's pattern, with what completed it.
    bool complete_ = false;
    RoundWinner claim_;
    // The event the operator chose for a serial, which a check of that serial again keeps.
    struct Choice {
        std::int64_t serial = 0;
        std::int64_t event = 0;
    };
    std::optional<Choice> chosen_;
    // Digits typed elsewhere are going into the box: those that reach another window before
    // this one has the keyboard carry the serial on instead of starting it again, until the
    // operator types here or leaves the window.
    bool typing_ = false;
};

} // namespace bingo
