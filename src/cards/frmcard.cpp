#include "cards/frmcard.h"

#include "cards/screen_card.h"
#include "core/game.h"

namespace bingo {

namespace {

constexpr Colour kBack = 0xFFC0C0;

const FormSpec kForm{
    .name = "frmcard",
    .caption = QT_TRANSLATE_NOOP("frmcard", "大カード"),
    .left = 8295, .top = 3765, .width = 3585, .height = 5025,
    .back = kBack,
    .maxButton = false,
};

const FontSpec kLetterFont{.face = "ＭＳ Ｐゴシック", .size = 20.25, .bold = true, .italic = true};

const LabelSpec kLabel4{.name = "Label4", .caption = "Marlop", .left = 105, .top = 105, .width = 1020, .height = 390,
                        .fore = 0x40C0, .back = kBack, .font = {.face = "ＭＳ Ｐゴシック", .size = 14.25, .bold = true}};
const LabelSpec kLabel1{.name = "Label1", .caption = "BINGO!", .left = 1050, .top = 105, .width = 2880, .height = 675,
                        .fore = 0x800080, .back = kBack, .font = {.face = "ＤＦＰPOP体", .size = 32.25, .bold = true, .italic = true}};
const LabelSpec kLabel10{.name = "Label10", .caption = "L", .left = 180, .top = 650, .width = 460, .height = 400,
                         .fore = sys::windowText, .back = sys::windowBackground,
                         .font = {.face = "ＭＳ Ｐゴシック", .size = 15.75, .bold = true}, .align = Align::Center, .border = true};
const LabelSpec kLabel9{.name = "Label9", .caption = QT_TRANSLATE_NOOP("frmcard", "枚目"), .left = 660, .top = 840, .width = 540, .height = 300,
                        .back = kBack, .font = {"ＭＳ Ｐゴシック", 11.25}};
const LabelSpec kLabel2{.name = "Label2", .caption = "Ver 1.3", .left = 2520, .top = 735, .width = 960, .height = 330,
                        .fore = 0xFF, .back = kBack, .font = {.face = "ＭＳ Ｐゴシック", .size = 12, .italic = true}};
const LabelSpec kLabel3{.name = "Label3", .caption = "B", .left = 315, .top = 1260, .width = 420, .height = 400,
                        .fore = 0xC00000, .back = kBack, .font = kLetterFont, .align = Align::Center};
const LabelSpec kLabel5{.name = "Label5", .caption = "I", .left = 945, .top = 1260, .width = 420, .height = 405,
                        .fore = 0xC0C0, .back = kBack, .font = kLetterFont, .align = Align::Center};
const LabelSpec kLabel6{.name = "Label6", .caption = "N", .left = 1575, .top = 1260, .width = 420, .height = 405,
                        .fore = 0xC0, .back = kBack, .font = kLetterFont, .align = Align::Center};
const LabelSpec kLabel7{.name = "Label7", .caption = "G", .left = 2205, .top = 1260, .width = 420, .height = 405,
                        .fore = 0xC000C0, .back = kBack, .font = kLetterFont, .align = Align::Center};
const LabelSpec kLabel8{.name = "Label8", .caption = "O", .left = 2835, .top = 1260, .width = 420, .height = 405,
                        .fore = 0xC000, .back = kBack, .font = kLetterFont, .align = Align::Center};
const ShapeSpec kShape1{.name = "Shape1", .left = 105, .top = 1155, .width = 3375, .height = 3795};
const LineSpec kLine2{.name = "Line2", .x1 = 0, .y1 = 0, .x2 = 5280, .y2 = 0};
const LabelSpec kUnusedCell{.name = "Lblcard", .index = 0, .caption = "FREE", .left = 2100, .top = 735, .width = 330,
                            .height = 330, .fore = sys::windowText, .back = sys::windowBackground,
                            .font = {.face = "ＨＧｺﾞｼｯｸE-PRO", .size = 14.25, .bold = true, .italic = true}, .visible = false};

// Cell k of column c and row r stands at 210 + 630c, 1680 + 630r.
LabelSpec cell(int k)
{
    return {.name = "Lblcard", .index = k, .left = 210 + 630 * cellColumn(k), .top = 1680 + 630 * cellRow(k), .width = 600, .height = 600,
            .fore = sys::windowText, .back = sys::windowBackground, .font = {.face = "ＭＳ ゴシック", .size = 20.25, .bold = true},
            .align = Align::Center, .border = true};
}

} // namespace

frmcard::frmcard(WindowSystem& windows, Game& game) : FormOf(windows, kForm), game_(game) {}

void frmcard::build(FrmcardControls& c, QWidget* client)
{
    c.Line2 = new Line(client, kLine2);
    c.Shape1 = new Shape(client, kShape1);
    c.Label4 = new Label(client, kLabel4);
    c.Label1 = new Label(client, kLabel1);
    c.Label10 = new Label(client, kLabel10);
    c.Label9 = new Label(client, kLabel9);
    c.Label2 = new Label(client, kLabel2);
    c.Label3 = new Label(client, kLabel3);
    c.Label5 = new Label(client, kLabel5);
    c.Label6 = new Label(client, kLabel6);
    c.Label7 = new Label(client, kLabel7);
    c.Label8 = new Label(client, kLabel8);
    c.Lblcard[0] = new Label(client, kUnusedCell);
    for (int k = 1; k <= 25; ++k)
        c.Lblcard[std::size_t(k)] = new Label(client, cell(k));
}

void frmcard::generate()
{
    game_.makeBigCard();
    showCard();
    Show();
}

void frmcard::drawn(int number)
{
    // A card that does not hold the number is left alone, also the window of one closed.
    if (game_.holds(bigCard, number))
        showCard();
}

void frmcard::newGame()
{
    // Unloaded so that a big card on screen goes; it is loaded again, hidden and empty.
    Unload();
    showCard();
}

void frmcard::closeBoxPressed()
{
    Unload();
    game_.putAwayBigCard();
    placeChanged();
}

WindowPlace frmcard::place()
{
    WindowPlace p;
    p.state = stateOf(loaded(), visible());
    return p;
}

void frmcard::restorePlace(const WindowPlace& place)
{
    Unload();
    if (place.state == WindowState::Unloaded)
        return;
    Load();
    // A card the game never touched since the window was loaded shows the design, which
    // needs no widgets built.
    if (game_.face(bigCard) != loadedFace(bigCard))
        showCard();
    if (place.state == WindowState::Shown)
        Show();
}

void frmcard::showCard()
{
    const CardFace& face = game_.face(bigCard);
    showScreenCard(face, game_.record().card, cell, [this](int k) -> Label& { return Lblcard(k); });
    ctl().Label10->setCaption(face.count > 0 ? QString::number(face.count) : QStringLiteral("L"));
}

} // namespace bingo
