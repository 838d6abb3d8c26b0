/*
 * Builds a modal dialog that asks for a number of seconds and hands the choice back to the caller.
 * ask() preselects the current value and waits in ShowModal(), while the button handlers run, set
 * chosen_ and unload the form. chosen_ carries the answer from those handlers to ask(), which
 * returns it once the wait ends.
 */
#include "windows/main/frmjidou.h"

#include "windows/main/auto_draw.h"

#include <QCoreApplication>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmjidou",
    .caption = QT_TRANSLATE_NOOP("frmjidou", "自動で引く間隔"),
    .left = 2400, .top = 4500, .width = 4860, .height = 1620,
    .controlBox = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};

const LabelSpec kLabel1{.name = "Label1", .caption = QT_TRANSLATE_NOOP("frmjidou", "次のナンバーまでの秒数"), .left = 210, .top = 270, .width = 2730,
                        .height = 330, .font = kGothic1125};
const ComboBoxSpec kCombo1{.name = "Combo1", .left = 3045, .top = 210, .width = 1590, .height = 360, .font = kGothic1125};
const ButtonSpec kCommand1{.name = "Command1", .caption = "OK", .left = 1260, .top = 900, .width = 1590, .height = 480,
                           .font = kGothic1125};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmjidou", "キャンセル"), .left = 3045, .top = 900, .width = 1590,
                           .height = 480, .font = kGothic1125};

} // namespace

frmjidou::frmjidou(WindowSystem& windows) : FormOf(windows, kForm) {}

void frmjidou::build(FrmjidouControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Label1 = new Label(client, kLabel1);
    c.Combo1 = new ComboBox(client, kCombo1, font);
    // Each entry carries its seconds as item data beside the translated text, so selecting and
    // reading back never parse the caption: s = 5 shows "5 秒" and holds 5.
    for (int s = AutoDraw::kFewest; s <= AutoDraw::kMost; ++s)
        c.Combo1->addItem(QCoreApplication::translate("frmjidou", "%1 秒").arg(s), s);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.Combo1->setFocus();
    bindKeys(c.Command1, c.Command2);
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
}

std::optional<int> frmjidou::ask(int seconds)
{
    // Clears the answer of an earlier call, so a dialog that ends without OK returns nothing.
    chosen_.reset();
    ComboBox& box = *ctl().Combo1;
    // The entry is found by its data; seconds outside kFewest to kMost match none, and the box
    // then opens with nothing selected.
    box.setCurrentIndex(box.findData(seconds));
    ShowModal();
    return chosen_;
}

void frmjidou::Command1_Click()
{
    chosen_ = ctl().Combo1->currentData().toInt();
    Unload();
}

void frmjidou::Command2_Click()
{
    chosen_.reset();
    Unload();
}

} // namespace bingo
