/*
 * Puts a yes-or-no question about an interrupted game in a modal dialog and returns the answer as
 * a bool. ask() fills in the caption and blocks in ShowModal(); the button handlers store the
 * answer in goOn_ and unload the form, which lets ask() return it.
 */
#include "windows/main/frmzokkou.h"

#include <QCoreApplication>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmzokkou",
    .caption = QT_TRANSLATE_NOOP("frmzokkou", "前回のゲーム"),
    .left = 2400, .top = 4500, .width = 7980, .height = 1485,
    .controlBox = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};

// Wide enough for the question on one line, whatever the count.
const LabelSpec kLabel1{.name = "Label1", .left = 210, .top = 210, .width = 7560, .height = 330, .font = kGothic1125};
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmzokkou", "続ける"), .left = 4200, .top = 795, .width = 1680,
                           .height = 480, .font = kGothic1125};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmzokkou", "新しいゲーム"), .left = 6090, .top = 795, .width = 1680,
                           .height = 480, .font = kGothic1125};

} // namespace

frmzokkou::frmzokkou(WindowSystem& windows) : FormOf(windows, kForm) {}

void frmzokkou::build(FrmzokkouControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Label1 = new Label(client, kLabel1);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.Command1->setFocus();
    // The first button is the default that Enter presses, so a plain Enter goes on with the game.
    bindKeys(c.Command1, c.Command2);
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
}

bool frmzokkou::ask(int calls)
{
    // Starts from "no", so a dialog that ends without either handler returns false. The journal
    // therefore checks whether the program has ended before it acts on the answer.
    goOn_ = false;
    // The caption is set on each call because it contains the count: calls = 12 gives "12 回目まで".
    ctl().Label1->setCaption(
        QCoreApplication::translate("frmzokkou", "前回のゲームが途中で終わっています（%1 回目まで）。続けますか？").arg(calls));
    ShowModal();
    return goOn_;
}

void frmzokkou::Command1_Click()
{
    goOn_ = true;
    Unload();
}

void frmzokkou::Command2_Click()
{
    goOn_ = false;
    Unload();
}

} // namespace bingo
