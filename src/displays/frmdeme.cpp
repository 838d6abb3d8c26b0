/*
 * Keeps a label at a fixed place for each number from 1 to 75 and shows a call by making its label
 * visible. drawn reveals a single cell, while newGame, gameRestored and fillAndShow hide them all
 * and replay the record from the first call to the last. The window keeps no list of calls of its
 * own, so the record must be up to date before a replay.
 */
#include "displays/frmdeme.h"

#include "core/module1.h"

namespace bingo {

namespace {

constexpr Colour kBack = 0xFF80FF;

const FontSpec kHeaderFont{.face = "ＭＳ Ｐゴシック", .size = 21.75, .bold = true, .italic = true};

const FormSpec kForm{
    .name = "frmdeme",
    .caption = QT_TRANSLATE_NOOP("frmdeme", "出たナンバー一覧"),
    .left = 180, .top = 345, .width = 8640, .height = 3150,
    .back = kBack,
    .font = {"ＭＳ Ｐゴシック", 20.25},
    .minButton = false,
    .maxButton = false,
};

const LabelSpec kRowB{.name = "Lbldeme", .index = 0, .caption = "B", .left = 105, .top = 105, .width = 435,
                      .height = 435, .fore = rowColours[0], .back = kBack, .font = kHeaderFont,
                      .align = Align::Center};

// k runs from 0 to 3 for the second to fifth rows, hence the k + 1 for the colour: k = 2 gives "G"
// at top 1995 in rowColours[3].
LabelSpec rowHeader(int k)
{
    static const char* const kLetters[] = {"I", "N", "G", "O"};
    return {.name = "Label1", .index = k, .caption = kLetters[k], .left = 0, .top = 735 + 630 * k, .width = 540,
            .height = 435, .fore = rowColours[k + 1], .back = kBack, .font = kHeaderFont, .align = Align::Center};
}

// Number n has its cell in row (n − 1) div 15 and column (n − 1) mod 15; the first two are
// wider than the rest.
LabelSpec numberCell(int n)
{
    const int r = (n - 1) / 15;
    const int c = (n - 1) % 15;
    // For n = 47, r is 3 and c is 1, so the cell stands at left 1260 and top 1995, level with the
    // "G" header. The caption "B" is not seen, as showCall writes the number before it shows the
    // cell.
    return {.name = "Lbldeme", .index = n, .caption = "B", .left = 735 + 525 * c, .top = 105 + 630 * r,
            .width = n <= 2 ? 540 : 435, .height = 440, .fore = rowColours[r], .back = kBack,
            .font = {.face = "ＭＳ ゴシック", .size = 15.75, .bold = true}, .align = Align::Center, .visible = false};
}

const LineSpec kLine1{.name = "Line1", .x1 = 630, .y1 = 0, .x2 = 630, .y2 = 3150};

// k is the row, counted from 1, that the line runs above: k = 2 gives y = 630.
LineSpec rowLine(const char* name, int k)
{
    return {.name = name, .x1 = 0, .y1 = 630 * (k - 1), .x2 = 9660, .y2 = 630 * (k - 1)};
}

} // namespace

frmdeme::frmdeme(WindowSystem& windows, const Module1& game) : FormOf(windows, kForm), m(game) {}

void frmdeme::build(FrmdemeControls& c, QWidget* client)
{
    c.Line1 = new Line(client, kLine1);
    c.Line2 = new Line(client, rowLine("Line2", 2));
    c.Line3 = new Line(client, rowLine("Line3", 3));
    c.Line4 = new Line(client, rowLine("Line4", 4));
    c.Line5 = new Line(client, rowLine("Line5", 5));
    c.Lbldeme[0] = new Label(client, kRowB);
    for (int k = 0; k < 4; ++k)
        c.Label1[std::size_t(k)] = new Label(client, rowHeader(k));
    for (int n = 1; n <= 75; ++n)
        c.Lbldeme[std::size_t(n)] = new Label(client, numberCell(n));
}

void frmdeme::prepare()
{
    // Starts at 1 so that element 0, the "B" header, stays visible.
    for (int i = 1; i <= 75; ++i) {
        Label& cell = Lbldeme(i);
        cell.setFontSize(16);
        cell.setFontItalic(false);
        cell.setVisible(false);
    }
}

void frmdeme::fillAndShow()
{
    showGame();
    Show();
}

void frmdeme::drawn(int number)
{
    showCall(number);
}

void frmdeme::newGame()
{
    showGame();
}

void frmdeme::gameRestored()
{
    // prepare hides every cell, so it has to come before showGame fills the board.
    prepare();
    showGame();
}

void frmdeme::showGame()
{
    // Hiding first removes cells of calls the record no longer holds; with a count of 0 the second
    // loop does nothing and the board stays empty.
    for (int i = 1; i <= 75; ++i)
        Lbldeme(i).setVisible(false);
    for (int i = 1; i <= m.kaisuu; ++i)
        showCall(m.deme(i));
}

void frmdeme::showCall(int x)
{
    // x must be 1 to 75: a 0 would overwrite the "B" header.
    Label& cell = Lbldeme(x);
    cell.setCaption(QString::number(x));
    cell.setVisible(true);
}

} // namespace bingo
