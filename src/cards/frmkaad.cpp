#include "cards/frmkaad.h"

#include "cards/screen_card.h"
#include "core/game.h"

#include <QJsonArray>

#include <stdexcept>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmkaad",
    .caption = QT_TRANSLATE_NOOP("frmkaad", "小カード×4"),
    .left = 120, .top = 360, .width = 4890, .height = 5940,
    .maxButton = false,
};

struct Quarter {
    const char* cells;
    Twips x, y;       // the card's top-left cell
    Twips nameLeft, nameTop;
};

const Quarter kQuarters[4] = {
    {"lblsuuji", 105, 630, 105, 105},
    {"lblsuu2", 2625, 630, 2625, 105},
    {"lblsuu3", 105, 3675, 105, 3150},
    {"lblsuu4", 2625, 3675, 2625, 3150},
};

// The cell arrays of small cards 1 to 4.
constexpr CellArray FrmkaadControls::*kCards[4] = {&FrmkaadControls::lblsuuji, &FrmkaadControls::lblsuu2,
                                                   &FrmkaadControls::lblsuu3, &FrmkaadControls::lblsuu4};

const LineSpec kLine1{.name = "Line1", .x1 = 0, .y1 = 2940, .x2 = 4935, .y2 = 2940};
const LineSpec kLine2{.name = "Line2", .x1 = 2415, .y1 = 0, .x2 = 2415, .y2 = 5880};

TextBoxSpec nameBox(int i)
{
    return {.name = "Text1", .index = i, .left = kQuarters[i].nameLeft, .top = kQuarters[i].nameTop, .width = 1800,
            .height = 330, .font = {"ＭＳ Ｐゴシック", 12}, .align = Align::Right};
}

// Cell k = 5c + r + 1 of a card stands 420 twips from its neighbours, so that the borders of
// the 435-twip cells coincide. The centre is designed as a red "F".
LabelSpec cellSpec(const Quarter& q, int k)
{
    LabelSpec s{.name = q.cells, .index = k, .left = q.x + 420 * cellColumn(k), .top = q.y + 420 * cellRow(k), .width = 435,
                .height = 435, .fore = sys::windowText, .back = sys::windowBackground,
                .font = {.face = "ＭＳ Ｐゴシック", .size = 14.25, .bold = true}, .align = Align::Center, .border = true};
    if (k == 13) {
        s.caption = "F";
        s.fore = 0xFF;
    }
    if (k == 0)
        s.visible = false;
    return s;
}

} // namespace

frmkaad::frmkaad(WindowSystem& windows, Game& game) : FormOf(windows, kForm), game_(game) {}

void frmkaad::build(FrmkaadControls& c, QWidget* client)
{
    c.Line1 = new Line(client, kLine1);
    c.Line2 = new Line(client, kLine2);
    for (int i = 0; i < 4; ++i) {
        c.Text1[std::size_t(i)] = new TextBox(client, nameBox(i), windowFont());
        for (int k = 0; k <= 25; ++k)
            (c.*kCards[i])[std::size_t(k)] = new Label(client, cellSpec(kQuarters[i], k));
    }
}

Label& frmkaad::cell(int n, int k)
{
    if (n < 1 || n > 4)
        throw std::out_of_range("small card number");
    return member(ctl().*kCards[n - 1], k);
}

void frmkaad::Form_Load()
{
    for (int n = 1; n <= 4; ++n) {
        TextBox& box = *ctl().Text1[std::size_t(n - 1)];
        box.setText(game_.record().namae(n));
        // A name too long for its box shows its start, not the end where the text cursor
        // would leave it.
        box.setCursorPosition(0);
    }
    showCards();
}

void frmkaad::showCards()
{
    for (int n = 1; n <= 4; ++n)
        showCard(n);
}

void frmkaad::showCard(int n)
{
    const Quarter& quarter = kQuarters[n - 1];
    showScreenCard(
        game_.face(n), game_.record().kaad(n), [&quarter](int k) { return cellSpec(quarter, k); },
        [this, n](int k) -> Label& { return cell(n, k); });
}

void frmkaad::putAway()
{
    Unload();
    game_.putAwaySmallCards();
}

void frmkaad::closeBoxPressed()
{
    putAway();
    placeChanged();
}

void frmkaad::drawn(int number)
{
    // Cards that do not hold the number are left alone, also the window of ones put away.
    for (int n = 1; n <= 4; ++n)
        if (game_.holds(n, number))
            showCard(n);
}

void frmkaad::newGame()
{
    showCards();
}

WindowPlace frmkaad::place()
{
    WindowPlace p;
    p.state = stateOf(loaded(), visible());
    if (built()) {
        QJsonArray names;
        for (const TextBox* box : ctl().Text1)
            names.append(box->text());
        p.detail.insert(QStringLiteral("names"), names);
    }
    return p;
}

void frmkaad::restorePlace(const WindowPlace& place)
{
    Unload();
    if (place.state == WindowState::Unloaded)
        return;
    // Its load shows the names as copied; the name boxes then show what they showed.
    Load();
    const QJsonArray names = place.detail.value(QStringLiteral("names")).toArray();
    for (int n = 1; n <= 4 && n <= names.size(); ++n)
        ctl().Text1[std::size_t(n - 1)]->setText(names.at(n - 1).toString());
    if (place.state == WindowState::Shown)
        Show();
}

void frmkaad::Form_Unload()
{
    for (int k = 1; k <= 25; ++k) {
        if (k == 13)
            continue;
        for (int n = 1; n <= 4; ++n)
            cell(n, k).setCaption(QString());
    }
}

} // namespace bingo
