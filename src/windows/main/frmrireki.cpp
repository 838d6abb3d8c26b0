#include "windows/main/frmrireki.h"

#include "core/game.h"
#include "core/numbers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

namespace bingo {

namespace {

constexpr Colour kBack = 0xFFC0C0;

const FormSpec kForm{
    .name = "frmrireki",
    .caption = QT_TRANSLATE_NOOP("frmrireki", "呼んだ順"),
    .left = 9000, .top = 345, .width = 3360, .height = 5400,
    .back = kBack,
    .maxButton = false,
};

// In the even-width face the letter O of the last column is the digit 0's very glyph, and
// "O-69" read "0-69": here the O is round and wide, the 0 narrow, and the digits still keep
// one width.
const ListBoxSpec kList1{.name = "List1", .left = 105, .top = 105, .width = 3150, .height = 4560,
                         .font = {"ＭＳ Ｐゴシック", 12}, .accessibleName = QT_TRANSLATE_NOOP("frmrireki", "呼んだ順")};
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmrireki", "コピー"), .left = 1995, .top = 4800, .width = 1260,
                           .height = 495, .back = kBack, .font = {"ＭＳ Ｐゴシック", 11.25}};

// "12  N-42  14:05:31": the count, the number with its letter, the time of the call.
QString row(int count, const Call& call)
{
    return QStringLiteral("%1  %2-%3  %4")
        .arg(count)
        .arg(letterOf(call.number))
        .arg(call.number)
        .arg(call.at.toLocalTime().toString(QStringLiteral("HH:mm:ss")));
}

} // namespace

frmrireki::frmrireki(WindowSystem& windows, const Game& game) : FormOf(windows, kForm), game_(game) {}

void frmrireki::build(FrmrirekiControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.List1 = new ListBox(client, kList1, font);
    c.Command1 = new CommandButton(client, kCommand1, font);
    onClick(c.Command1, [this] { Command1_Click(); });
}

void frmrireki::fillAndShow()
{
    fill();
    Show();
}

void frmrireki::fill()
{
    ListBox* list = ctl().List1;
    list->clear();
    const std::vector<Call> calls = game_.calls();
    for (std::size_t i = calls.size(); i-- > 0;)
        list->addItem(row(int(i + 1), calls[i]));
}

void frmrireki::Command1_Click()
{
    QStringList rows;
    const ListBox* list = ctl().List1;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
}

void frmrireki::drawn(int)
{
    if (!loaded())
        return;
    const int count = game_.record().kaisuu;
    ctl().List1->insertItem(0, row(count, game_.call(count)));
}

void frmrireki::newGame()
{
    if (loaded())
        ctl().List1->clear();
}

void frmrireki::gameRestored()
{
    if (loaded())
        fill();
}

} // namespace bingo
