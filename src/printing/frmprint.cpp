#include "printing/frmprint.h"

#include "core/module1.h"

#include <QCoreApplication>

namespace bingo {

namespace {

constexpr Colour kBack = 0xFFFF80;
constexpr Colour kSampleFree = 0xFF;

const FormSpec kForm{
    .name = "frmprint",
    .caption = QT_TRANSLATE_NOOP("frmprint", "印刷プレビュー"),
    .left = 3420, .top = 1155, .width = 5070, .height = 7245,
    .back = kBack,
    .controlBox = false,
    .inTaskbar = false,
};

// How far "BINGO!" keeps above "Ver 1.3": a hair's breadth at four cards a page.
constexpr qreal kApart = 2;

// The numbers and the serial keep clear of the lines of their boxes whatever their face and
// however many digits they have (the serials of an evening run to five): a wider one is
// squeezed, and beyond a point made smaller, rather than squeezed out of shape.
constexpr LineFit kNumberFit{.margin = 0.08, .leastSqueeze = 0.7};

// The labels "on the window colour" are transparent: the same look, and where the boxes of
// "BINGO!" and "Ver 1.3" overlap neither cuts into the other's letters. "Ver 1.3" is drawn on
// top; the stand-in face's "BINGO!" sits lower in its box than the design's and would reach
// down into it, so its line is lifted clear of it.
const LabelSpec kLabel1{.name = "Label1", .caption = "Marlop", .left = 210, .top = 105, .width = 1380, .height = 435,
                        .fore = 0x4000, .font = {"ＭＳ Ｐゴシック", 21.75}};
const LabelSpec kLabel2{.name = "Label2", .caption = "BINGO!", .left = 1575, .top = 105, .width = 3165, .height = 1065,
                        .fore = 0x800080, .font = {.face = "ＤＦＰPOP体", .size = 45, .bold = true, .italic = true}};
const LabelSpec kLabel3{.name = "Label3", .caption = "Ver 1.3", .left = 3675, .top = 945, .width = 1275, .height = 330,
                        .fore = 0x40C0, .font = {"ＭＳ Ｐゴシック", 15.75}};
const LabelSpec kLabel4{.name = "Label4", .caption = "10", .left = 105, .top = 945, .width = 645, .height = 540,
                        .fore = sys::windowText, .back = sys::windowBackground, .font = {.face = "ＭＳ Ｐゴシック", .size = 18, .bold = true},
                        .align = Align::Center, .border = true, .fit = kNumberFit};
const LabelSpec kLabel5{.name = "Label5", .caption = QT_TRANSLATE_NOOP("frmprint", "枚目"), .left = 840, .top = 1155, .width = 645, .height = 330,
                        .font = {"ＭＳ Ｐゴシック", 12}, .align = Align::Center};
const ShapeSpec kShape1{.name = "Shape1", .left = 105, .top = 1680, .width = 4845, .height = 5475, .borderWidth = 2};

constexpr std::array<const char*, 5> kLetters = {"B", "I", "N", "G", "O"};

// The letters' colours on white paper, where the sheet's own light cyan is left off to save
// ink: the design's yellow "I" and light green "O" would hardly show there.
constexpr std::array<Colour, 5> kLettersOnPaper = {rowColours[0], rgb(170, 120, 0), rowColours[2], rowColours[3],
                                                   rgb(0, 150, 0)};

LabelSpec letterSpec(int i)
{
    return {.name = "Lblmoji", .index = i, .caption = kLetters[std::size_t(i)], .left = 315 + 945 * i, .top = 1785,
            .width = 645, .height = 540, .fore = rowColours[i],
            .font = {.face = "ＭＳ Ｐゴシック", .size = 26.25, .bold = true}, .align = Align::Center,
            .inkSavingFore = kLettersOnPaper[std::size_t(i)]};
}

// Cell k holds card cell k.
LabelSpec cellSpec(int k)
{
    return {.name = "Lblcard", .index = k, .left = 210 + 945 * cellColumn(k), .top = 2415 + 945 * cellRow(k), .width = 855,
            .height = 855, .fore = sys::windowText, .back = sys::windowBackground, .font = {"ＭＳ Ｐゴシック", 30},
            .align = Align::Center, .border = true, .fit = kNumberFit};
}

const LabelSpec kLblcard0{.name = "Lblcard", .index = 0, .left = 4830, .top = 315, .width = 855, .height = 855,
                          .fore = sys::windowText, .back = sys::windowBackground,
                          .font = {.face = "ＭＳ Ｐゴシック", .size = 32.25, .bold = true}, .align = Align::Center, .border = true,
                          .visible = false};

// The design's sample card: each cell's column and row in sequence, with a full-width "１"
// in the first cell and a red "F" in the centre.
QString sampleCaption(int k)
{
    if (k == 1)
        return QStringLiteral("１");
    if (k == 13)
        return QStringLiteral("F");
    return QString::number(15 * ((k - 1) / 5) + (k - 1) % 5 + 1);
}

} // namespace

frmprint::frmprint(WindowSystem& windows, Module1& game) : FormOf(windows, kForm), m(game) {}

void frmprint::build(FrmprintControls& c, QWidget* client)
{
    c.Shape1 = new Shape(client, kShape1);
    c.Label1 = new Label(client, kLabel1);
    c.Label2 = new Label(client, kLabel2);
    c.Label3 = new Label(client, kLabel3);
    c.Label4 = new Label(client, kLabel4);
    c.Label5 = new Label(client, kLabel5);
    for (int i = 0; i < 5; ++i)
        c.Lblmoji[std::size_t(i)] = new Label(client, letterSpec(i));
    c.Lblcard[0] = new Label(client, kLblcard0);
    for (int k = 1; k <= 25; ++k) {
        Label* cell = new Label(client, cellSpec(k));
        cell->setCaption(sampleCaption(k));
        c.Lblcard[std::size_t(k)] = cell;
    }
    c.Lblcard[13]->setForeColor(kSampleFree);
    if (const std::optional<QRectF> version = c.Label3->lineInk())
        c.Label2->keepInkAbove(c.Label3->y() + version->top() - c.Label2->y() - kApart);
}

void frmprint::Form_Load()
{
    m.furii = 1;
}

QWidget& frmprint::inside()
{
    ctl();
    return *window()->client();
}

SheetState frmprint::sheet()
{
    FrmprintControls& c = ctl();
    SheetState s;
    for (int k = 1; k <= 25; ++k) {
        s.captions[std::size_t(k)] = c.Lblcard[std::size_t(k)]->caption();
        s.colours[std::size_t(k)] = c.Lblcard[std::size_t(k)]->foreColor();
    }
    s.serial = c.Label4->caption();
    return s;
}

void frmprint::restore(const SheetState& s)
{
    FrmprintControls& c = ctl();
    for (int k = 1; k <= 25; ++k) {
        c.Lblcard[std::size_t(k)]->setCaption(s.captions[std::size_t(k)]);
        c.Lblcard[std::size_t(k)]->setForeColor(s.colours[std::size_t(k)]);
    }
    c.Label4->setCaption(s.serial);
}

} // namespace bingo
