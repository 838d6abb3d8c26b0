/*
 * Shows the latest call of a game in very large type with its letter, and turns the button and
 * typed text into requests. The window changes nothing in the game itself: a click goes out
 * through draws_, and the result comes back through the listener methods. rouletteTick writes
 * passing numbers straight to the labels, while drawn, newGame and gameRestored repaint from the
 * game's record through showGame.
 */
#include "displays/frmbig.h"

#include "core/module1.h"
#include "core/numbers.h"

namespace bingo {

namespace {

constexpr Colour kFore = 0xC00000;

const FormSpec kForm{
    .name = "frmbig",
    .caption = QT_TRANSLATE_NOOP("frmbig", "ナンバー拡大"),
    .left = 795, .top = 300, .width = 10410, .height = 7770,
    .maxButton = false,
};

// Its stored back colour does not show: a plain button.
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmbig", "次のナンバー"), .left = 105, .top = 210, .width = 1380,
                           .height = 645};
const LabelSpec kLabel2{.name = "Label2", .left = 1680, .top = 105, .width = 8520, .height = 7575, .fore = kFore,
                        .back = sys::highlightText, .font = {"ＭＳ Ｐゴシック", 380.25}, .align = Align::Center,
                        .border = true};
const LabelSpec kLabel1{.name = "Label1", .left = 105, .top = 5880, .width = 1485, .height = 1695, .fore = kFore,
                        .back = sys::highlightText, .font = {"ＭＳ Ｐゴシック", 80.25}, .align = Align::Center,
                        .border = true};

} // namespace

frmbig::frmbig(WindowSystem& windows, const Module1& game, DrawRequest& draws, ClaimRequest& claims)
    : FormOf(windows, kForm), m(game), draws_(draws), claims_(claims)
{
}

void frmbig::build(FrmbigControls& c, QWidget* client)
{
    c.Command1 = new CommandButton(client, kCommand1, windowFont());
    c.Label2 = new Label(client, kLabel2);
    c.Label1 = new Label(client, kLabel1);
    bindKeys(c.Command1, nullptr);
    onClick(c.Command1, [this] { Command1_Click(); });
}

void frmbig::Command1_Click()
{
    draws_.drawRequest(DrawFrom::BigNumberWindow);
}

void frmbig::Form_KeyPress(const QString& text)
{
    // Text that typesSerial turns down is dropped here and asks for nothing.
    if (typesSerial(text))
        claims_.claimRequest(text);
}

void frmbig::rouletteTick(int shown)
{
    // The colours stay those of the last call until this roulette draws.
    FrmbigControls& c = ctl();
    // The letter comes from the record but the number from the argument, so the two agree only if
    // kigou is set for this tick before the call.
    c.Label1->setCaption(m.kigou);
    c.Label2->setCaption(QString::number(shown));
}

void frmbig::drawn(int number)
{
    // showGame reads the record, not the argument, so the call must already be recorded when this
    // runs; number serves only the announcement.
    showGame();
    ctl().Label2->announce(spokenCall(number));
}

void frmbig::newGame()
{
    showGame();
}

void frmbig::gameRestored()
{
    showGame();
}

void frmbig::showGame()
{
    FrmbigControls& c = ctl();
    // With no calls there is no latest entry to look up, so both captions are emptied and the
    // colours left alone.
    if (m.kaisuu == 0) {
        c.Label1->setCaption(QString());
        c.Label2->setCaption(QString());
        return;
    }
    // Calls count from 1, so the count is also the index of the latest: after three calls this
    // reads deme(3).
    const Integer x = m.deme(m.kaisuu);
    const Colour colour = letterColour(x);
    c.Label1->setForeColor(colour);
    c.Label2->setForeColor(colour);
    c.Label1->setCaption(letterOf(x));
    c.Label2->setCaption(QString::number(x));
}

} // namespace bingo
