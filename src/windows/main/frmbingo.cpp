#include "windows/main/frmbingo.h"

#include "cards/frmcard.h"
#include "cards/frmkaad.h"
#include "cards/frmsyo.h"
#include "core/module1.h"
#include "core/numbers.h"
#include "displays/frmbig.h"
#include "displays/frmdeme.h"
#include "displays/frmkaijou.h"
#include "printing/frminsatu.h"
#include "printing/frmprint.h"
#include "printing/frmtaikai.h"
#include "printing/frmyousi.h"
#include "settings/font_commands.h"
#include "settings/help_command.h"
#include "windows/claim/frmatari.h"
#include "windows/claim/frmitiran.h"
#include "windows/main/frmowari.h"
#include "windows/main/frmrireki.h"
#include "windows/main/game_journal.h"

namespace bingo {

namespace {

constexpr Colour kBack = 0x80FFFF;
constexpr Colour kButtonBack = 0xFFC0C0;
constexpr Colour kHeadingBack = 0xFF00;
constexpr Colour kHistoryFore = 0x4080;
constexpr Colour kNumberFore = 0xC00000;

const FontSpec kGothic975{"ＭＳ Ｐゴシック", 9.75};
const FontSpec kMaru825{"HG丸ｺﾞｼｯｸM-PRO", 8.25};
const FontSpec kHistoryFont{"ＭＳ Ｐゴシック", 32.25};

const std::vector<MenuSpec> kMenus = {
    {"mnugame", "ナンバー",
     {{"mnutugi", "次のナンバー"},
      {"mnudeme", "出たナンバー一覧"},
      {"mnurireki", "呼んだ順"},
      {"mnubig", "ナンバー拡大表示"},
      {"mnukaijou", "会場表示"},
      {"mnusaisyo", "最初から"},
      {.name = "mnutorikesi", .caption = "最初からを取り消す", .shortcut = "Ctrl+Z", .enabled = false},
      {"mnusep(1)", "-"},
      {"mnuowari", "終了"}}},
    {"mnuhyouji", "カード表示",
     {{"mnunamae", "小カードの設定"}, {"mnukaad", "小カード表示"}, {"mnucard", "大カード表示"}, {"mnuryou", "両カード表示"}}},
    {"mnuprint", "印刷設定",
     {{"mnupricol", "印刷フォント"}, {"mnuprev", "プレビューON"}, {"mnupreoff", "プレビューOFF"},
      {"mnuyousi", "用紙とプリンター"}, {"mnuinsatu", "カード印刷"}, {"mnusep(2)", "-"}, {"mnutaikai", "新しい大会"}}},
    {"mnusettei", "制限等",
     {{"mnufont", "画面フォント"}, {"mnuhelp", "ヘルプ"}, {.name = "mnuoto", .caption = "音を出す", .checkable = true}}},
    {"mnukakunin", "確認", {{"mnuatari", "当たり確認"}, {"mnuitiran", "ビンゴ一覧"}}},
};

const FormSpec kForm{
    .name = "Frmbingo",
    .caption = "marlop BINGO!",
    .left = 120, .top = 4800, .width = 6690, .height = 3675,
    .back = kBack,
    .maxButton = false,
    .menus = &kMenus,
};

const LabelSpec kLabel7{.name = "Label7", .caption = "Marlop", .left = 210, .top = 105, .width = 1590, .height = 435,
                        .fore = 0xC000C0, .font = {.face = "ＭＳ Ｐゴシック", .size = 20.25, .bold = true, .italic = true}};
const LabelSpec kLabel6{.name = "Label6", .caption = "BINGO!", .left = 210, .top = 525, .width = 2850, .height = 750,
                        .fore = 0xFF, .font = {.face = "ＤＦＰPOP体", .size = 36, .bold = true, .italic = true}};
const TextBoxSpec kText6{.name = "Text6", .text = "Ver 1.30", .left = 2310, .top = 1260, .width = 855, .height = 330,
                         .back = kBack, .font = {.face = "ＭＳ Ｐゴシック", .size = 11.25, .italic = true}, .locked = true, .border = false};
const LabelSpec kLabel1{.name = "Label1", .left = 3990, .top = 210, .width = 2520, .height = 1755, .fore = kNumberFore,
                        .back = sys::titleBarText, .font = {.face = "ＭＳ Ｐゴシック", .size = 80.25, .bold = true, .italic = true},
                        .align = Align::Center, .border = true};
const LabelSpec kLblkigou{.name = "lblkigou", .left = 3045, .top = 420, .width = 750, .height = 645, .fore = kNumberFore,
                          .back = sys::titleBarText, .font = {"ＭＳ Ｐゴシック", 30}, .align = Align::Center,
                          .border = true};
const ButtonSpec kCommand1{.name = "Command1", .caption = "次のﾅﾝﾊﾞｰ", .left = 420, .top = 1575, .width = 1935,
                           .height = 765, .back = kButtonBack, .font = {"ＤＦPOP体", 14.25}};
const LabelSpec kLabel2{.name = "Label2", .caption = "回数", .left = 2940, .top = 2730, .width = 555, .height = 180,
                        .back = kHeadingBack, .font = kMaru825, .align = Align::Center};
const LabelSpec kLblkaisuu{.name = "lblkaisuu", .left = 2835, .top = 2940, .width = 750, .height = 540,
                           .fore = kHistoryFore, .back = sys::highlightText, .font = {"ＭＳ Ｐゴシック", 24},
                           .align = Align::Center, .border = true};
const LabelSpec kLabel3{.name = "Label3", .caption = "１回前", .left = 3990, .top = 2520, .width = 510, .height = 165,
                        .back = kHeadingBack, .font = kMaru825, .align = Align::Center};
const LabelSpec kLabel4{.name = "Label4", .caption = "２回前", .left = 4935, .top = 2520, .width = 510, .height = 165,
                        .back = kHeadingBack, .font = kMaru825, .align = Align::Center};
const LabelSpec kLabel5{.name = "Label5", .caption = "３回前", .left = 5880, .top = 2520, .width = 510, .height = 165,
                        .back = kHeadingBack, .font = kMaru825, .align = Align::Center};
const LabelSpec kLbl1mae{.name = "lbl1mae", .left = 3780, .top = 2730, .width = 960, .height = 750, .fore = kHistoryFore,
                         .back = sys::highlightText, .font = kHistoryFont, .align = Align::Center, .border = true};
const LabelSpec kLbl2mae{.name = "lbl2mae", .left = 4725, .top = 2730, .width = 960, .height = 750, .fore = kHistoryFore,
                         .back = sys::highlightText, .font = kHistoryFont, .align = Align::Center, .border = true};
const LabelSpec kLbl3mae{.name = "lbl3mae", .left = 5670, .top = 2730, .width = 960, .height = 750, .fore = kHistoryFore,
                         .back = sys::highlightText, .font = kHistoryFont, .align = Align::Center, .border = true};
const ButtonSpec kCommand3{.name = "Command3", .caption = " 出たﾅﾝﾊﾞｰ  一覧", .left = 105, .top = 2415, .width = 1200,
                           .height = 555, .back = kButtonBack, .font = kGothic975};
const ButtonSpec kCommand5{.name = "Command5", .caption = "カード表示", .left = 1470, .top = 2415, .width = 1200,
                           .height = 555, .back = kButtonBack, .font = kGothic975};
const ButtonSpec kCommand4{.name = "Command4", .caption = "最初から", .left = 105, .top = 3045, .width = 885,
                           .height = 450, .back = kButtonBack, .font = kMaru825};
const ButtonSpec kCommand6{.name = "Command6", .caption = "カード印刷", .left = 1050, .top = 3045, .width = 600,
                           .height = 465, .back = kButtonBack, .font = {"ＭＳ Ｐゴシック", 8.25}};
const ButtonSpec kCommand2{.name = "Command2", .caption = "終了", .left = 1680, .top = 3045, .width = 990,
                           .height = 450, .back = kButtonBack, .font = kMaru825};

const TimerSpec kTimer1{.interval = 600, .enabled = false};

} // namespace

Frmbingo::Frmbingo(Services& services, Module1& game, const FrmbingoWindows& windows)
    : FormOf(services, kForm),
      Timer1(services, kTimer1, [this] { guarded([this] { Timer1_Timer(); }); }),
      CommonDialog1(services),
      sounds(services),
      m(game),
      w(windows)
{
    follow(sounds);
}

void Frmbingo::build(FrmbingoControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Label7 = new Label(client, kLabel7);
    c.Label6 = new Label(client, kLabel6);
    c.Label1 = new Label(client, kLabel1);
    c.lblkigou = new Label(client, kLblkigou);
    c.Label2 = new Label(client, kLabel2);
    c.lblkaisuu = new Label(client, kLblkaisuu);
    c.Label3 = new Label(client, kLabel3);
    c.Label4 = new Label(client, kLabel4);
    c.Label5 = new Label(client, kLabel5);
    c.lbl1mae = new Label(client, kLbl1mae);
    c.lbl2mae = new Label(client, kLbl2mae);
    c.lbl3mae = new Label(client, kLbl3mae);
    // Made in tab order; the locked version line follows the buttons.
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command3 = new CommandButton(client, kCommand3, font);
    c.Command5 = new CommandButton(client, kCommand5, font);
    c.Command4 = new CommandButton(client, kCommand4, font);
    c.Command6 = new CommandButton(client, kCommand6, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.Text6 = new TextBox(client, kText6, font);
    c.Command1->setFocus();
    bindKeys(c.Command1, c.Command4);

    Timer1.reset(kTimer1);

    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command3, [this] { Command3_Click(); });
    onClick(c.Command4, [this] { Command4_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
    onClick(c.Command5, [this] { Command5_Click(); });
    onTriggered(menuItem("mnutugi"), [this] { mnutugi_Click(); });
    onTriggered(menuItem("mnudeme"), [this] { mnudeme_Click(); });
    onTriggered(menuItem("mnubig"), [this] { mnubig_Click(); });
    onTriggered(menuItem("mnukaijou"), [this] { mnukaijou_Click(); });
    onTriggered(menuItem("mnusaisyo"), [this] { mnusaisyo_Click(); });
    onTriggered(menuItem("mnutorikesi"), [this] { mnutorikesi_Click(); });
    onTriggered(menuItem("mnurireki"), [this] { mnurireki_Click(); });
    onTriggered(menuItem("mnuowari"), [this] { mnuowari_Click(); });
    onTriggered(menuItem("mnunamae"), [this] { mnunamae_Click(); });
    onTriggered(menuItem("mnukaad"), [this] { mnukaad_Click(); });
    onTriggered(menuItem("mnucard"), [this] { mnucard_Click(); });
    onTriggered(menuItem("mnuryou"), [this] { mnuryou_Click(); });
    onTriggered(menuItem("mnufont"), [this] { mnufont_Click(); });
    onTriggered(menuItem("mnupricol"), [this] { mnupricol_Click(); });
    onTriggered(menuItem("mnuhelp"), [this] { mnuhelp_Click(); });
    menuItem("mnuoto")->setChecked(sounds.on());
    onTriggered(menuItem("mnuoto"), [this] { mnuoto_Click(); });
    onClick(c.Command6, [this] { Command6_Click(); });
    onTriggered(menuItem("mnuyousi"), [this] { mnuyousi_Click(); });
    onTriggered(menuItem("mnuinsatu"), [this] { mnuinsatu_Click(); });
    onTriggered(menuItem("mnutaikai"), [this] { mnutaikai_Click(); });
    onTriggered(menuItem("mnuprev"), [this] { mnuprev_Click(); });
    onTriggered(menuItem("mnupreoff"), [this] { mnupreoff_Click(); });
    onTriggered(menuItem("mnuatari"), [this] { mnuatari_Click(); });
    onTriggered(menuItem("mnuitiran"), [this] { mnuitiran_Click(); });
}

void Frmbingo::Form_Load()
{
    svc.random().seedFromClock();
    w.frmcard.Load();
    w.frmprint.Load();
    w.frmbig.Load();
    w.frmsyo.Load();
}

void Frmbingo::Form_Unload()
{
    events.tell([](GameListener& l) { l.ending(false); });
    unloadForShutdown();
    Unload();
    svc.endProgram();
}

void Frmbingo::Command1_Click()
{
    drawRequest(DrawFrom::MainWindow);
}

void Frmbingo::mnutugi_Click()
{
    drawRequest(DrawFrom::MainWindow);
}

void Frmbingo::Command3_Click()
{
    w.frmdeme.fillAndShow();
}

void Frmbingo::mnudeme_Click()
{
    w.frmdeme.fillAndShow();
}

void Frmbingo::mnubig_Click()
{
    w.frmbig.Show();
}

void Frmbingo::mnukaijou_Click()
{
    w.frmkaijou.Show();
}

void Frmbingo::Command4_Click()
{
    newGame(NewGameFrom::Button);
}

void Frmbingo::mnusaisyo_Click()
{
    newGame(NewGameFrom::Menu);
}

void Frmbingo::mnutorikesi_Click()
{
    w.journal.undoNewGame();
}

void Frmbingo::mnurireki_Click()
{
    w.frmrireki.fillAndShow();
}

void Frmbingo::Command2_Click()
{
    w.frmowari.ShowModal();
}

void Frmbingo::mnuowari_Click()
{
    w.frmowari.ShowModal();
}

void Frmbingo::Command5_Click()
{
    w.frmsyo.Show();
}

void Frmbingo::mnunamae_Click()
{
    w.frmsyo.Show();
}

void Frmbingo::mnukaad_Click()
{
    w.frmsyo.makeSmallCards();
}

void Frmbingo::mnucard_Click()
{
    w.frmcard.generate();
}

void Frmbingo::mnuryou_Click()
{
    w.frmsyo.makeBothCards();
}

void Frmbingo::mnufont_Click()
{
    chooseScreenFont(CommonDialog1, *this, w.frmdeme);
}

void Frmbingo::mnupricol_Click()
{
    choosePrintFont(CommonDialog1, w.frmprint);
}

void Frmbingo::mnuhelp_Click()
{
    showHelpContents(CommonDialog1);
}

void Frmbingo::mnuoto_Click()
{
    sounds.setOn(menuItem("mnuoto")->isChecked());
}

void Frmbingo::Command6_Click()
{
    w.frminsatu.ShowModal();
}

void Frmbingo::mnuyousi_Click()
{
    w.frmyousi.ShowModal();
}

void Frmbingo::mnuinsatu_Click()
{
    w.frminsatu.ShowModal();
}

void Frmbingo::mnutaikai_Click()
{
    w.frmtaikai.ShowModal();
}

void Frmbingo::mnuprev_Click()
{
    w.frmprint.Show();
}

void Frmbingo::mnupreoff_Click()
{
    w.frmprint.Hide();
}

void Frmbingo::mnuatari_Click()
{
    w.frmatari.Show();
}

void Frmbingo::mnuitiran_Click()
{
    w.frmitiran.Show();
}

void Frmbingo::drawRequest(DrawFrom from)
{
    if (m.kaisuu == 0 && from == DrawFrom::MainWindow) {
        for (int i = 1; i <= 75; ++i) {
            Label& cell = w.frmdeme.Lbldeme(i);
            cell.setFontSize(16);
            cell.setFontItalic(false);
            cell.setVisible(false);
        }
        w.frmcard.Load();
    }
    if (m.kaisuu == 74) {
        // At this count both ways out of the confirmation end the program: no 75th number.
        w.frmowari.ShowModal();
        return;
    }
    m.kankaku = 900;
    Timer1.setEnabled(true);
}

void Frmbingo::Timer1_Timer()
{
    Timer1.setInterval(m.kankaku);
    m.kankaku = Integer(m.kankaku - 95);
    const int r = pickInt(svc.random().next(), 75, 1);
    m.kigou = letterOf(r);
    FrmbingoControls& c = ctl();
    c.Label1->setCaption(QString::number(r));
    c.lblkigou->setCaption(m.kigou);
    w.frmbig.ctl().Label1->setCaption(m.kigou);
    w.frmbig.ctl().Label2->setCaption(QString::number(r));
    events.tell([r](GameListener& l) { l.rouletteTick(r); });
    if (m.kankaku >= 50)
        return;
    finalDraw();
}

void Frmbingo::finalDraw()
{
    Timer1.setEnabled(false);
    m.kaisuu = Integer(m.kaisuu + 1);
    const Integer x = chooseNewNumber(m, svc.random());
    m.deme(m.kaisuu) = x;
    FrmbingoControls& c = ctl();
    c.Label1->setCaption(QString::number(x));
    w.frmbig.ctl().Label2->setCaption(QString::number(x));
    m.kigou = letterOf(x);
    const Colour colour = letterColour(x);
    c.lblkigou->setForeColor(colour);
    c.Label1->setForeColor(colour);
    w.frmbig.ctl().Label1->setForeColor(colour);
    w.frmbig.ctl().Label2->setForeColor(colour);
    c.lbl3mae->setCaption(QString::number(m.deme(m.kaisuu - 3)));
    c.lbl2mae->setCaption(QString::number(m.deme(m.kaisuu - 2)));
    c.lbl1mae->setCaption(QString::number(m.deme(m.kaisuu - 1)));
    c.lblkaisuu->setCaption(QString::number(m.kaisuu));
    Label& cell = w.frmdeme.Lbldeme(x);
    cell.setCaption(QString::number(x));
    cell.setVisible(true);
    // Every card cell holding the number is marked, the centres included, shown or not.
    for (int j = 1; j <= 25; ++j) {
        const auto at = std::size_t(j);
        if (m.card[at] == x)
            w.frmcard.Lblcard(j).setForeColor(markColour);
        for (int n = 1; n <= 4; ++n)
            if (m.kaad(n)[at] == x)
                w.frmkaad.cell(n, j).setForeColor(markColour);
    }
    c.lblkigou->setCaption(m.kigou);
    w.frmbig.ctl().Label1->setCaption(m.kigou);
    c.Label1->announce();
    w.frmbig.ctl().Label2->announce();
    events.tell([x](GameListener& l) { l.drawn(x); });
    if (m.kaisuu == 74)
        events.tell([](GameListener& l) { l.gameOver(); });
}

void Frmbingo::newGame(NewGameFrom from)
{
    events.tell([](GameListener& l) { l.clearing(); });
    for (int i = 1; i <= 75; ++i) {
        w.frmdeme.Lbldeme(i).setVisible(false);
        m.deme(i) = 0;
    }
    m.kaisuu = 0;
    FrmbingoControls& c = ctl();
    for (Label* l : {c.Label1, c.lblkigou, c.lblkaisuu, c.lbl1mae, c.lbl2mae, c.lbl3mae})
        l->setCaption(QString());
    w.frmbig.ctl().Label1->setCaption(QString());
    w.frmbig.ctl().Label2->setCaption(QString());
    // Unloaded so that a big card on screen goes; the first touch below reloads it, hidden
    // and empty.
    w.frmcard.Unload();
    for (int i = 1; i <= 25; ++i) {
        if (i == 13)
            continue;
        w.frmcard.Lblcard(i).setForeColor(inkColour);
        for (int n = 1; n <= 4; ++n)
            w.frmkaad.cell(n, i).setForeColor(inkColour);
        for (int n = 1; n <= 4; ++n)
            w.frmkaad.cell(n, i).setCaption(QString());
    }
    if (from == NewGameFrom::Button) {
        w.frmsyo.Hide();
        w.frmkaad.Unload();
    }
    events.tell([](GameListener& l) { l.newGame(); });
}

void Frmbingo::showGame()
{
    FrmbingoControls& c = ctl();
    FrmbigControls& big = w.frmbig.ctl();
    const int n = m.kaisuu;
    if (n == 0) {
        for (Label* l : {c.Label1, c.lblkigou, c.lblkaisuu, c.lbl1mae, c.lbl2mae, c.lbl3mae, big.Label1, big.Label2})
            l->setCaption(QString());
    } else {
        const Integer x = m.deme(n);
        const Colour colour = letterColour(x);
        for (Label* l : {c.lblkigou, c.Label1, big.Label1, big.Label2})
            l->setForeColor(colour);
        c.Label1->setCaption(QString::number(x));
        c.lblkigou->setCaption(letterOf(x));
        big.Label1->setCaption(letterOf(x));
        big.Label2->setCaption(QString::number(x));
        c.lbl3mae->setCaption(QString::number(m.deme(n - 3)));
        c.lbl2mae->setCaption(QString::number(m.deme(n - 2)));
        c.lbl1mae->setCaption(QString::number(m.deme(n - 1)));
        c.lblkaisuu->setCaption(QString::number(n));
    }
    // The board as the first draw of a game prepares it, with every call in its cell.
    for (int i = 1; i <= 75; ++i) {
        Label& cell = w.frmdeme.Lbldeme(i);
        cell.setFontSize(16);
        cell.setFontItalic(false);
        cell.setVisible(false);
    }
    for (int i = 1; i <= n; ++i) {
        const int x = m.deme(i);
        Label& cell = w.frmdeme.Lbldeme(x);
        cell.setCaption(QString::number(x));
        cell.setVisible(true);
    }
}

void Frmbingo::setUndoAvailable(bool available)
{
    ctl();
    menuItem("mnutorikesi")->setEnabled(available);
}

void Frmbingo::unloadForShutdown()
{
    w.frmdeme.Unload();
    w.frmcard.Unload();
    w.frmbig.Unload();
    w.frmprint.Unload();
    w.frmkaad.Unload();
    w.frmkaijou.Unload();
}

} // namespace bingo
