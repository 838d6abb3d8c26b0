#include "displays/frmbig.h"

#include "windows/main/frmbingo.h"

namespace bingo {

namespace {

constexpr Colour kFore = 0xC00000;

const FormSpec kForm{
    .name = "frmbig",
    .caption = "ナンバー拡大",
    .left = 795, .top = 300, .width = 10410, .height = 7770,
    .maxButton = false,
};

// Its stored back colour does not show: a plain button.
const ButtonSpec kCommand1{.name = "Command1", .caption = "次のナンバー", .left = 105, .top = 210, .width = 1380,
                           .height = 645};
const LabelSpec kLabel2{.name = "Label2", .left = 1680, .top = 105, .width = 8520, .height = 7575, .fore = kFore,
                        .back = sys::highlightText, .font = {"ＭＳ Ｐゴシック", 380.25}, .align = Align::Center,
                        .border = true};
const LabelSpec kLabel1{.name = "Label1", .left = 105, .top = 5880, .width = 1485, .height = 1695, .fore = kFore,
                        .back = sys::highlightText, .font = {"ＭＳ Ｐゴシック", 80.25}, .align = Align::Center,
                        .border = true};

} // namespace

frmbig::frmbig(Services& services, Frmbingo& main) : FormOf(services, kForm), main_(main) {}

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
    main_.drawRequest(DrawFrom::BigNumberWindow);
}

} // namespace bingo
