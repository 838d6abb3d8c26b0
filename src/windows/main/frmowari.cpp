/*
 * Asks for confirmation before the program ends and carries out the shutdown. OK ends the program
 * at once; the cancel button returns to the game unless the draw count shows that the game is
 * over. Both ways of leaving go through fullShutdown(), which keeps the order of the closing steps
 * in one place.
 */
#include "windows/main/frmowari.h"

#include "core/module1.h"

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmowari",
    .caption = QT_TRANSLATE_NOOP("frmowari", "終了"),
    .left = 3375, .top = 4680, .width = 5580, .height = 615,
    .controlBox = false,
};

const TextBoxSpec kText1{.name = "Text1", .text = QT_TRANSLATE_NOOP("frmowari", " [Marlop BINGO!] を終了します。"), .left = 0, .top = 210,
                         .width = 3375, .height = 435, .back = sys::menuBar, .font = {"ＭＳ Ｐゴシック", 12},
                         .locked = true, .border = false, .accessibleName = QT_TRANSLATE_NOOP("frmowari", "終了")};
const ButtonSpec kCommand1{.name = "Command1", .caption = "OK", .left = 3465, .top = 105, .width = 960, .height = 435,
                           .font = {"ＭＳ Ｐゴシック", 11.25}};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmowari", "キャンセル"), .left = 4515, .top = 105, .width = 960,
                           .height = 435};

} // namespace

frmowari::frmowari(WindowSystem& windows, ProgramEnd& end, const Module1& game, CloseRequest& close)
    : FormOf(windows, kForm), end_(end), m(game), close_(close)
{
}

void frmowari::build(FrmowariControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Text1 = new TextBox(client, kText1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.Command1->setFocus();
    // No default button: Enter presses the focused button, "OK" when the dialog opens.
    bindKeys(nullptr, c.Command2);
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
}

void frmowari::Command1_Click()
{
    fullShutdown();
}

void frmowari::Command2_Click()
{
    // With kaisuu at 73 the dialog just closes and play goes on; at 74 or more cancelling ends the
    // program too. A window manager's close request takes this path as well.
    if (m.kaisuu >= 74)
        fullShutdown();
    else
        Unload();
}

void frmowari::fullShutdown()
{
    // This must come before endProgram(): listeners such as the journal make their last write
    // here, and the journal writes nothing once the program has ended. Passing true marks the game
    // as finished, so the journal closes its row and does not offer it at the next start.
    close_.closeForEnd(true);
    Unload();
    end_.endProgram();
}

} // namespace bingo
