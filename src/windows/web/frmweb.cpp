/*
 * Publishes the game as a page for phones and runs the window that controls it; the publishing
 * does not need the window to be loaded. turnOn and turnOff drive the phone page, which reports
 * back through stateChanged; that keeps the report in state_ and passes a changed address on to
 * venue_. While on_ is set, game events send a fresh view of the game through publish. What the
 * window shows of all this is drawn by showState from on_, state_ and note_, so code that changes
 * one of them has to call it afterwards.
 */
#include "windows/web/frmweb.h"

#include "core/game.h"
#include "displays/frmkaijou.h"
#include "storage/storage.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSettings>

#include <string_view>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmweb",
    .caption = QT_TRANSLATE_NOOP("frmweb", "スマートフォンで見る"),
    .left = 4200, .top = 1500, .width = 6000, .height = 7080,
    .maxButton = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};

const CheckSpec kCheck1{.name = "Check1", .caption = QT_TRANSLATE_NOOP("frmweb", "公開する"), .left = 240, .top = 180, .width = 2520, .height = 375,
                        .font = {.face = "ＭＳ Ｐゴシック", .size = 12, .bold = true}};
const CheckSpec kCheck2{.name = "Check2", .caption = QT_TRANSLATE_NOOP("frmweb", "次回も公開する"), .left = 2880, .top = 180, .width = 2880,
                        .height = 375, .font = kGothic1125};
// Two lines, where a long address has to wrap.
const LabelSpec kLblurl{.name = "lblurl", .caption = QT_TRANSLATE_NOOP("frmweb", "公開していません"), .left = 240, .top = 720, .width = 5520,
                        .height = 600, .font = {"ＭＳ ゴシック", 11.25}, .align = Align::Center};
const LabelSpec kLabel1{.name = "Label1", .caption = QT_TRANSLATE_NOOP("frmweb", "アドレス"), .left = 240, .top = 1440, .width = 1200,
                        .height = 300, .font = kGothic1125, .visible = false};
const ComboBoxSpec kCombo1{.name = "Combo1", .left = 1440, .top = 1380, .width = 4320, .height = 360,
                           .font = kGothic1125, .visible = false};
const PictureSpec kPicqr{.name = "picqr", .left = 1230, .top = 1860, .width = 3540, .height = 3540};
const LabelSpec kLbljoutai{.name = "lbljoutai", .left = 240, .top = 5520, .width = 5520, .height = 780,
                           .font = kGothic1125, .align = Align::Center};
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmweb", "新しいアドレス"), .left = 240, .top = 6465, .width = 2520,
                           .height = 435};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmweb", "閉じる"), .left = 3240, .top = 6465, .width = 2520,
                           .height = 435};

// A problem stands out from the count of phones.
constexpr Colour kProblem = 0x0000C0;

const QString kKeepOnKey = QStringLiteral("phonePage/keepOn");
const QString kTokenKey = QStringLiteral("phonePage/token");
const QString kAddressKey = QStringLiteral("phonePage/address");
// The event the stored token was made for. token() writes both together when the event can be
// read, and compares this one with the current event.
const QString kTokenEventKey = QStringLiteral("phonePage/tokenEvent");

// Letters and digits that no one misreads from a screen (no 0 and o, no 1 and l); 16 of them
// are 80 bits, which no one guesses over a hall's network.
constexpr char kTokenAlphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
constexpr int kTokenLength = 16;

// A stored value is accepted only if newToken could have made it. An empty one, as before the
// first token is stored, fails on its length.
bool isToken(const QByteArray& t)
{
    if (t.size() != kTokenLength)
        return false;
    for (char c : t)
        if (std::string_view(kTokenAlphabet).find(c) == std::string_view::npos)
            return false;
    return true;
}

QByteArray newToken()
{
    QByteArray t;
    // The size of the array counts its terminating null, so one is taken off: 33 - 1 gives indexes
    // from 0 to 31. The system generator draws from the operating system's source of randomness.
    for (int i = 0; i < kTokenLength; ++i)
        t += kTokenAlphabet[QRandomGenerator::system()->bounded(int(sizeof kTokenAlphabet - 1))];
    return t;
}

} // namespace

frmweb::frmweb(WindowSystem& windows, SettingsStore& settings, PhonePage& phones, const Game& game, Storage& storage,
               frmkaijou& venue)
    : FormOf(windows, kForm), system_(windows), settings_(settings), phones_(phones), game_(game), storage_(storage),
      venue_(venue)
{
}

void frmweb::build(FrmwebControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Check1 = new CheckBox(client, kCheck1, font);
    c.Check2 = new CheckBox(client, kCheck2, font);
    c.lblurl = new Label(client, kLblurl);
    c.Label1 = new Label(client, kLabel1);
    c.Combo1 = new ComboBox(client, kCombo1, font);
    c.picqr = new QrPicture(client, kPicqr);
    c.lbljoutai = new Label(client, kLbljoutai);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    bindKeys(nullptr, c.Command2);

    onClick(c.Check1, [this] { Check1_Click(); });
    onClick(c.Check2, [this] { Check2_Click(); });
    // activated is sent for a choice by the user and not for changes made in code, so showState
    // can refill the list without coming back here.
    connect(c.Combo1, &QComboBox::activated, this, [this] { guarded([this] { Combo1_Click(); }); });
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
}

void frmweb::Form_Load()
{
    FrmwebControls& c = ctl();
    c.Check2->setChecked(settings_.openSettings()->value(kKeepOnKey, false).toBool());
    // Publishing may have begun in startUp, before there were controls to show it.
    showState();
}

void frmweb::startUp()
{
    if (settings_.openSettings()->value(kKeepOnKey, false).toBool())
        turnOn();
}

void frmweb::Check1_Click()
{
    if (ctl().Check1->isChecked())
        turnOn();
    else
        turnOff();
}

void frmweb::Check2_Click()
{
    settings_.keep(kKeepOnKey, ctl().Check2->isChecked());
}

void frmweb::Combo1_Click()
{
    const QString chosen = ctl().Combo1->currentText();
    // Choosing the address already in use ends here, without turning the page on again.
    if (chosen.isEmpty() || chosen == state_.address)
        return;
    // Stored before turnOn, which reads the address back from the settings. While off, the choice
    // waits there for the next turn on.
    settings_.keep(kAddressKey, chosen);
    if (on_)
        turnOn();
}

void frmweb::Command1_Click()
{
    // The new token is stored first, and turnOn then picks it up through token(false).
    token(true);
    if (on_) {
        turnOn();
        // Set after turnOn, which writes a note of its own; the showState below puts this one in
        // its place.
        note_ = QCoreApplication::translate("frmweb", "新しいアドレスにしました。前のアドレスはもう使えません。");
    } else {
        note_ = QCoreApplication::translate("frmweb", "新しいアドレスにしました。公開すると使えます。");
    }
    showState();
}

void frmweb::Command2_Click()
{
    Unload();
}

void frmweb::drawn(int)
{
    publish();
}

void frmweb::newGame()
{
    publish();
}

void frmweb::gameRestored()
{
    publish();
}

void frmweb::roundChanged()
{
    publish();
}

void frmweb::winnerConfirmed(const RoundWinner&)
{
    publish();
}

void frmweb::winnerWithdrawn(const RoundWinner&)
{
    publish();
}

void frmweb::sheetsPrinted(std::int64_t)
{
    if (!on_)
        return;
    // The loaded copy lacks the sheets just printed, so it is read again. While off there is no
    // need, since turnOn loads them itself.
    sheets_ = std::make_shared<const PhoneSheets>(phoneSheets(storage_));
    publish();
}

void frmweb::eventStarted()
{
    // Off, the next turn on makes the new event's address.
    if (!on_)
        return;
    // turnOn loads the sheets only when it starts from off, so those of the new event are loaded
    // here. Its token(false) then finds that the stored token belongs to another event and makes a
    // new one.
    sheets_ = std::make_shared<const PhoneSheets>(phoneSheets(storage_));
    turnOn();
    note_ = QCoreApplication::translate("frmweb", "新しい大会のアドレスにしました。前のアドレスはもう使えません。");
    showState();
}

void frmweb::turnOn()
{
    // When turned on again while on, for a new address or token, the page goes on with the sheets
    // already loaded.
    if (!on_)
        sheets_ = std::make_shared<const PhoneSheets>(phoneSheets(storage_));
    on_ = true;
    PhonePage& page = phones_;
    // The handler and the first view of the game are in place before the page is turned on. on_ is
    // set earlier still, because stateChanged drops reports while it is false.
    page.onState = [this](const PhoneServerState& state) { stateChanged(state); };
    page.publish(phoneGame(game_, sheets_));
    page.turnOn(token(false), settings_.openSettings()->value(kAddressKey).toString());
    // With the last state forgotten, the next report that has an address counts as moved, and
    // venue_ is given it even if it is the same as before.
    state_ = {};
    note_ = QCoreApplication::translate("frmweb", "公開を始めています…");
    showState();
}

void frmweb::turnOff()
{
    // Cleared first, so that a report arriving during or after the turn off is dropped by
    // stateChanged and cannot bring the address back on venue_.
    on_ = false;
    phones_.turnOff();
    sheets_.reset();
    state_ = {};
    note_.clear();
    venue_.hidePhoneAddress();
    showState();
}

void frmweb::publish()
{
    if (on_)
        phones_.publish(phoneGame(game_, sheets_));
}

void frmweb::stateChanged(const PhoneServerState& state)
{
    if (!on_ || system_.ended())
        return;
    // Compared before state_ is overwritten. A report that only changes the count of phones, say
    // from 3 to 4, leaves venue_ alone.
    const bool moved = state.url != state_.url;
    state_ = state;
    note_.clear();
    if (moved) {
        if (state_.listening)
            venue_.showPhoneAddress(state_.url, state_.qr);
        else
            venue_.hidePhoneAddress();
    }
    showState();
}

void frmweb::showState()
{
    if (!loaded())
        return;
    FrmwebControls& c = ctl();
    c.Check1->setChecked(on_);
    const bool listening = on_ && state_.listening;
    // While on but not yet listening, the address is left blank; the note or the problem below
    // tells why.
    c.lblurl->setCaption(listening ? state_.url : on_ ? QString() : QCoreApplication::translate("frmweb", "公開していません"));
    c.picqr->setCode(listening ? state_.qr : QrCode{}, listening ? state_.url : QString());
    const bool choice = on_ && state_.addresses.size() > 1;
    c.Combo1->clear();
    if (choice) {
        c.Combo1->addItems(state_.addresses);
        // An address that is not in the list gives -1, which leaves the box without a selection.
        c.Combo1->setCurrentIndex(int(state_.addresses.indexOf(state_.address)));
    }
    c.Label1->setVisible(choice);
    c.Combo1->setVisible(choice);

    QStringList lines;
    if (!note_.isEmpty())
        lines << note_;
    if (on_ && !state_.problem.isEmpty())
        lines << state_.problem;
    if (listening)
        lines << (state_.phones > 0 ? QCoreApplication::translate("frmweb", "スマートフォン %1 台が見ています").arg(state_.phones)
                                    : QCoreApplication::translate("frmweb", "スマートフォンで QR コードを読み取ってください"));
    c.lbljoutai->setCaption(lines.join(QLatin1Char('\n')));
    c.lbljoutai->setForeColor(on_ && !state_.problem.isEmpty() ? kProblem : sys::windowText);
}

QByteArray frmweb::token(bool renew)
{
    const std::unique_ptr<QSettings> settings = settings_.openSettings();
    QByteArray t = settings->value(kTokenKey).toByteArray();
    // One for each event: the address of another evening, on a poster or a phone, leads nowhere.
    const StorageResult<Event> event = storage_.ledger().currentEvent();
    // If the current event cannot be read, this is false and a well-formed stored token stays in
    // use.
    const bool otherEvent = event.ok() && settings->value(kTokenEventKey).toLongLong() != event.value.id;
    if (renew || otherEvent || !isToken(t)) {
        t = newToken();
        settings->setValue(kTokenKey, QString::fromLatin1(t));
        if (event.ok())
            settings->setValue(kTokenEventKey, qint64(event.value.id));
        // Written out at once, so that the next start finds the token that phones were given.
        settings->sync();
    }
    return t;
}

} // namespace bingo
