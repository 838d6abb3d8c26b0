#pragma once

#include "core/game_events.h"
#include "platform/form.h"
#include "platform/phone_module.h"
#include "platform/phone_page.h"
#include "platform/settings_store.h"
#include "platform/window_system.h"
#include "windows/web/phone_game.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace bingo {

class Game;
class Storage;
class frmkaijou;

struct FrmwebControls {
    // "公開する": the page on the local network, or not.
    CheckBox* Check1;
    // "次回も公開する": on again at the next start.
    CheckBox* Check2;
    Label* lblurl;
    // The LAN addresses, where there is more than one to choose from.
    Label* Label1;
    ComboBox* Combo1;
    QrPicture* picqr;
    // The phones that follow the game, or what keeps the page from them.
    Label* lbljoutai;
    CommandButton* Command1;
    CommandButton* Command2;
};

// The players' page: turned on and off here, with its address and QR code, which the venue
// display shows too while the page is on. While on, every draw and new game goes to the
// phones at once. It stays on with this window closed.
class frmweb : public FormOf<FrmwebControls>, public GameListener {
public:
    // It serves the game's draws and the sheets of the ledger through the page, keeps its
    // address and choices in the settings, and puts its address on the venue display.
    frmweb(WindowSystem& windows, SettingsStore& settings, PhonePage& phones, const Game& game, Storage& storage,
           frmkaijou& venue);
    using FormOf::ctl;

    // Once the program is up: on again where the operator asked for it at the next start.
    void startUp();
    bool pageOn() const { return on_; }

    void Check1_Click();
    void Check2_Click();
    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();

    void drawn(int number) override;
    void newGame() override;
    void gameRestored() override;
    void roundChanged() override;
    void winnerConfirmed(const RoundWinner& winner) override;
    void winnerWithdrawn(const RoundWinner& winner) override;
    void sheetsPrinted(std::int64_t lastSerial) override;
    void eventStarted() override;

protected:
    void build(FrmwebControls& c, QWidget* client) override;
    void Form_Load() override;

private:
    void turnOn();
    void turnOff();
    void publish();
    void stateChanged(const PhoneServerState& state);
    // The page's state on this window's controls, where it is loaded.
    void showState();
    // The secret part of the page's address: the current event's, kept between runs, or a new
    // one.
    QByteArray token(bool renew);

    // Whether the program has ended, when the page's state comes late.
    const WindowSystem& system_;
    SettingsStore& settings_;
    PhonePage& phones_;
    const Game& game_;
    Storage& storage_;
    frmkaijou& venue_;
    bool on_ = false;
    PhoneServerState state_;
    // Told to the operator until the server's next word.
    QString note_;
    std::shared_ptr<const PhoneSheets> sheets_;
};

} // namespace bingo
