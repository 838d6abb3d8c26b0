#pragma once

#include "core/claim_request.h"
#include "core/draw_request.h"
#include "core/game_events.h"
#include "core/sheet_counts.h"
#include "displays/kaijou_layout.h"
#include "displays/kaijou_round.h"
#include "platform/form.h"
#include "platform/settings_store.h"
#include "platform/timer.h"
#include "storage/journal.h"

#include <array>
#include <optional>

namespace bingo {

class Game;
struct Module1;

struct FrmkaijouControls {
    Label* lblsuuji;
    Label* lblkigou;
    Label* Label3; // "１回前"
    Label* Label4; // "２回前"
    Label* Label5; // "３回前"
    Label* lbl1mae;
    Label* lbl2mae;
    Label* lbl3mae;
    Label* Label2; // "回数"
    Label* lblkaisuu;
    Label* Label6; // "自動" while the draw is automatic
    Label* lblnokori; // the seconds until its next draw
    // The board's row headers B, I, N, G, O, and the fixed cell of each number 1–75.
    std::array<Label*, 5> Lblmoji;
    std::array<Label*, 75> Lbldeme;
    // The players' page while it is on: its QR code and its address.
    QrPicture* picqr;
    Label* lblurl;
    // "リーチ 46 枚　ビンゴ 3 枚", when the operator has it shown.
    Label* lblreach;
};

// The display for the room: the number on show with its letter, the three before it, the
// count and the board of every number drawn, and the round with its pattern and winners, all
// scaled to the window, in colours that stay readable on a projector. It follows the game, and
// its keys ask for the next number as the main window's Enter does, and for the last call read
// again as its R does. The journal keeps its screen and whether it is full screen.
class frmkaijou : public FormOf<FrmkaijouControls>, public GameListener, public KeptWindow {
public:
    // It shows the draws and the round of the game it is given and asks for the next number or
    // the last call read again; the digits of a serial typed on it open the claim check; it can
    // show the counts of the event's sheets at reach and at bingo. It opens on a screen away
    // from the operator's window, or where the settings kept it.
    frmkaijou(WindowSystem& windows, SettingsStore& settings, const Game& game, DrawRequest& draws, ReadAgainRequest& readAgain,
              ClaimRequest& claims, SheetCountSource& counts, Form& operatorWindow);
    using FormOf::ctl;

    // "会場にリーチ数を出す": off until the operator turns it on, which is remembered between runs.
    bool showsReach() const { return showsReach_; }
    void setShowsReach(bool on);

    Label& Lbldeme(int n);

    // The end of the program: unloaded, its place kept with whether it was on show, so that
    // the next start opens it again (openAtEnd) where it was.
    void unloadAtEnd();
    bool openAtEnd();

    // Hides the mouse pointer once it has been still for a while in full screen.
    Timer Timer1;
    void Timer1_Timer();
    // Ends the announcement of a winner just confirmed, a few seconds after it.
    Timer Timer2;
    void Timer2_Timer();
    // The round's band and banner.
    const KaijouRound& round() const { return round_; }
    // While it runs, a new game that can still be undone leaves the game before it on show.
    Timer Timer3;
    void Timer3_Timer();
    void Form_KeyDown(Qt::Key key);
    void Form_DblClick();
    void Form_MouseMove();
    void Form_Resize();

    // The corner with the players' page's address and its code, or none.
    void showPhoneAddress(const QString& url, const QrCode& qr);
    void hidePhoneAddress();

    void rouletteTick(int shown) override;
    void drawn(int number) override;
    void clearing() override;
    void newGame() override;
    void gameRestored() override;
    void roundChanged() override;
    void winnerConfirmed(const RoundWinner& winner) override;
    void winnerWithdrawn(const RoundWinner& winner) override;
    void sheetsPrinted(std::int64_t lastSerial) override;
    void eventStarted() override;

    // The draw is automatic, with the seconds until the next one; or it is not.
    void showCountdown(std::optional<int> seconds);

    QString windowName() const override { return name(); }
    WindowPlace place() override;
    void restorePlace(const WindowPlace& place) override;

protected:
    void build(FrmkaijouControls& c, QWidget* client) override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_KeyPress(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On the screen away from the operator's, full screen there; or where it was kept.
    void placeOnScreen();
    void setFullScreen(bool on);
    // Whatever the game holds now: the latest call, the three before it, the count and every
    // call lit on the board, the latest in white.
    void showGame();
    void showCorner();
    // The round's band and banner, built if need be.
    KaijouRound& band();
    // The round's band, shown or not, with the board laid out for it.
    void showRound();
    // The game cleared shows from now on, if a game before it was left on show.
    void endHold();
    // The counts of sheets as they stand, when they are shown.
    void showReach();

    SettingsStore& settings_;
    const Game& game_;
    const Module1& m;
    DrawRequest& draws_;
    ReadAgainRequest& readAgain_;
    ClaimRequest& claims_;
    SheetCountSource& counts_;
    Form& operatorWindow_;
    bool showsReach_;
    // The faces never change, so they are measured once for the run.
    std::optional<KaijouMetrics> metrics_;
    std::optional<int> countdown_;
    // Where the display goes back to at its next load: a screen by name, and full screen.
    std::optional<std::pair<QString, bool>> keptPlace_;
    bool atEnd_ = false;
    QString phoneUrl_;
    QrCode phoneQr_;
    KaijouRound round_;
    // The new game about to begin clears a game that an undo can bring back.
    bool holdNext_ = false;
};

} // namespace bingo
