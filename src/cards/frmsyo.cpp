#include "cards/frmsyo.h"

#include "cards/frmcard.h"
#include "cards/frmkaad.h"
#include "core/game.h"

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmsyo",
    .caption = QT_TRANSLATE_NOOP("frmsyo", "小カードの設定と表示"),
    .left = 8595, .top = 4845, .width = 3375, .height = 3915,
    .controlBox = false,
};

// The blanks push the second half of the sentence onto the label's second line.
const LabelSpec kLabel1{.name = "Label1",
                        .caption = QT_TRANSLATE_NOOP("frmsyo", "小カードの名前入力とチェック                                           を行って下さい。"),
                        .left = 105, .top = 105, .width = 3165, .height = 435, .font = {"ＭＳ Ｐゴシック", 9.75}};

const FontSpec kEntryFont{"ＭＳ Ｐゴシック", 11.25};
const Twips kRowTop[4] = {630, 1155, 1680, 2205};
const char* const kNumbers[4] = {"No.1", "No.2", "No.3", "No.4"};
const char* const kTextNames[4] = {"Text1", "Text2", "Text3", "Text4"};
const char* const kNameOf[4] = {QT_TRANSLATE_NOOP("frmsyo", "No.1 の名前"), QT_TRANSLATE_NOOP("frmsyo", "No.2 の名前"),
                                QT_TRANSLATE_NOOP("frmsyo", "No.3 の名前"), QT_TRANSLATE_NOOP("frmsyo", "No.4 の名前")};
const char* const kCheckNames[4] = {"Check1", "Check2", "Check3", "Check4"};

const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmsyo", "小カード表示"), .left = 105, .top = 2625, .width = 1485,
                           .height = 540};
const ButtonSpec kCommand4{.name = "Command4", .caption = QT_TRANSLATE_NOOP("frmsyo", "両カード表示"), .left = 1785, .top = 2625, .width = 1485,
                           .height = 540};
const ButtonSpec kCommand3{.name = "Command3", .caption = QT_TRANSLATE_NOOP("frmsyo", "大カード表示"), .left = 105, .top = 3255, .width = 1485,
                           .height = 540};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmsyo", "キャンセル"), .left = 1785, .top = 3255, .width = 1485,
                           .height = 540};

} // namespace

frmsyo::frmsyo(WindowSystem& windows, Game& game, frmcard& bigCardWindow, frmkaad& smallCards)
    : FormOf(windows, kForm), game_(game), frmcard_(bigCardWindow), frmkaad_(smallCards)
{
}

void frmsyo::build(FrmsyoControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Label1 = new Label(client, kLabel1);
    // Made in tab order: the names, the check boxes, then the buttons.
    for (int i = 0; i < 4; ++i)
        c.Text[std::size_t(i)] = new TextBox(client,
                                             {.name = kTextNames[i], .text = kNumbers[i], .left = 1260,
                                              .top = kRowTop[i], .width = 1905, .height = 330, .font = kEntryFont,
                                              .accessibleName = kNameOf[i]},
                                             font);
    for (int i = 0; i < 4; ++i)
        c.Check[std::size_t(i)] = new CheckBox(client,
                                               {.name = kCheckNames[i], .caption = kNumbers[i], .left = 210,
                                                .top = kRowTop[i], .width = 855, .height = 330, .font = kEntryFont},
                                               font);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.Command3 = new CommandButton(client, kCommand3, font);
    c.Command4 = new CommandButton(client, kCommand4, font);
    bindKeys(c.Command1, c.Command2);
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
    onClick(c.Command3, [this] { Command3_Click(); });
    onClick(c.Command4, [this] { Command4_Click(); });
}

void frmsyo::makeSmallCards()
{
    FrmsyoControls& c = ctl();
    std::array<QString, 4> names;
    std::array<bool, 4> chosen{};
    for (std::size_t i = 0; i < 4; ++i) {
        names[i] = c.Text[i]->text();
        chosen[i] = c.Check[i]->value() == 1;
    }
    // The game takes the names before the small-cards window is touched, so that a load of
    // the window by this command finds them.
    game_.makeSmallCards(names, chosen);
    frmkaad_.showCards();
    frmkaad_.Show();
    Hide();
}

void frmsyo::makeBothCards()
{
    frmcard_.generate();
    makeSmallCards();
}

void frmsyo::offerNames()
{
    for (int n = 1; n <= 4; ++n)
        if (const QString& name = game_.record().namae(n); !name.isEmpty())
            ctl().Text[std::size_t(n - 1)]->setText(name);
}

void frmsyo::Command1_Click()
{
    makeSmallCards();
}

void frmsyo::Command2_Click()
{
    Hide();
}

void frmsyo::Command3_Click()
{
    frmcard_.generate();
    Hide();
}

void frmsyo::Command4_Click()
{
    makeBothCards();
}

} // namespace bingo
