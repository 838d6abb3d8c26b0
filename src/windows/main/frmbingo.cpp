/*
 * Lays out the main window of the bingo game and turns its buttons, menu items and typed keys into
 * calls on the game, the other windows and the settings. A draw runs in steps: drawRequest starts
 * the roulette and Timer1, each tick shows a passing number, and the last tick has the game draw.
 * What is on show comes back through the listener methods, which read the game's record in
 * showGame instead of keeping a copy here. The automatic draw enters by the same drawRequest, and
 * its count is started afresh after a call, a new game or a restored one. Timer2 only limits how
 * long the undo note stays visible.
 */
#include "windows/main/frmbingo.h"

#include "core/game.h"
#include "core/numbers.h"
#include "platform/language.h"
#include "platform/window_place.h"
#include "settings/help_command.h"

#include <QCoreApplication>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QSettings>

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

// The languages by their own names, which read the same in every language.
const std::vector<MenuItemSpec> kLanguages = {
    {.name = "mnunihongo", .caption = "日本語", .checkable = true},
    {.name = "mnueigo", .caption = "English", .checkable = true},
    {.name = "mnudesukutoppu", .caption = QT_TRANSLATE_NOOP("Frmbingo", "デスクトップに合わせる"), .checkable = true},
};

// The first string of each item is the name by which build and the handlers find it through
// menuItem, so a renamed item has to be renamed there too; the compiler does not compare them.
// QT_TRANSLATE_NOOP only marks a caption for the translators and leaves the Japanese text in the
// table. mnutorikesi starts disabled, which has to agree with undoShown_ being false after build.
const std::vector<MenuSpec> kMenus = {
    {"mnugame", QT_TRANSLATE_NOOP("Frmbingo", "ナンバー"),
     {{"mnutugi", QT_TRANSLATE_NOOP("Frmbingo", "次のナンバー")},
      {.name = "mnumouichido", .caption = QT_TRANSLATE_NOOP("Frmbingo", "もう一度"), .shortcut = "R"},
      {.name = "mnujidou", .caption = QT_TRANSLATE_NOOP("Frmbingo", "自動で引く"), .checkable = true},
      {"mnukankaku", QT_TRANSLATE_NOOP("Frmbingo", "自動の間隔...")},
      {"mnudeme", QT_TRANSLATE_NOOP("Frmbingo", "出たナンバー一覧")},
      {"mnurireki", QT_TRANSLATE_NOOP("Frmbingo", "呼んだ順")},
      {"mnubig", QT_TRANSLATE_NOOP("Frmbingo", "ナンバー拡大表示")},
      {.name = "mnukaijou", .caption = QT_TRANSLATE_NOOP("Frmbingo", "会場表示"), .shortcut = "F11"},
      {.name = "mnureach", .caption = QT_TRANSLATE_NOOP("Frmbingo", "会場にリーチ数を出す"), .checkable = true},
      {"mnuweb", QT_TRANSLATE_NOOP("Frmbingo", "スマートフォンで見る")},
      {"mnukai", QT_TRANSLATE_NOOP("Frmbingo", "ゲームの設定")},
      {"mnukiroku", QT_TRANSLATE_NOOP("Frmbingo", "大会の記録")},
      {"mnusaisyo", QT_TRANSLATE_NOOP("Frmbingo", "最初から")},
      {.name = "mnutorikesi", .caption = QT_TRANSLATE_NOOP("Frmbingo", "最初からを取り消す"), .shortcut = "Ctrl+Z", .enabled = false},
      {"mnusep(1)", "-"},
      {.name = "mnuowari", .caption = QT_TRANSLATE_NOOP("Frmbingo", "終了"), .shortcut = "Ctrl+Q"}}},
    {"mnuhyouji", QT_TRANSLATE_NOOP("Frmbingo", "カード表示"),
     {{"mnunamae", QT_TRANSLATE_NOOP("Frmbingo", "小カードの設定")}, {"mnukaad", QT_TRANSLATE_NOOP("Frmbingo", "小カード表示")}, {"mnucard", QT_TRANSLATE_NOOP("Frmbingo", "大カード表示")}, {"mnuryou", QT_TRANSLATE_NOOP("Frmbingo", "両カード表示")}}},
    {"mnuprint", QT_TRANSLATE_NOOP("Frmbingo", "印刷設定"),
     {{"mnupricol", QT_TRANSLATE_NOOP("Frmbingo", "印刷フォント")}, {"mnuprev", QT_TRANSLATE_NOOP("Frmbingo", "プレビューON")}, {"mnupreoff", QT_TRANSLATE_NOOP("Frmbingo", "プレビューOFF")},
      {"mnuyousi", QT_TRANSLATE_NOOP("Frmbingo", "用紙とプリンター")}, {.name = "mnuinsatu", .caption = QT_TRANSLATE_NOOP("Frmbingo", "カード印刷"), .shortcut = "Ctrl+P"}, {"mnusep(2)", "-"}, {"mnutaikai", QT_TRANSLATE_NOOP("Frmbingo", "新しい大会")}}},
    {"mnusettei", QT_TRANSLATE_NOOP("Frmbingo", "制限等"),
     {{"mnufont", QT_TRANSLATE_NOOP("Frmbingo", "画面フォント")},
      {.name = "mnuhelp", .caption = QT_TRANSLATE_NOOP("Frmbingo", "ヘルプ"), .shortcut = "F1"},
      {.name = "mnuoto", .caption = QT_TRANSLATE_NOOP("Frmbingo", "音を出す"), .checkable = true},
      {.name = "mnuyomiage", .caption = QT_TRANSLATE_NOOP("Frmbingo", "読み上げる"), .checkable = true},
      {.name = "mnugengo", .caption = QT_TRANSLATE_NOOP("Frmbingo", "言語"), .items = &kLanguages}}},
    {"mnukakunin", QT_TRANSLATE_NOOP("Frmbingo", "確認"), {{"mnuatari", QT_TRANSLATE_NOOP("Frmbingo", "当たり確認")}, {"mnuitiran", QT_TRANSLATE_NOOP("Frmbingo", "ビンゴ一覧")}}},
};

// Only the address of the menu table is held here, as the menu table holds only that of
// kLanguages, so both have to stay at namespace scope and live as long as the form.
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
                         .back = kBack, .font = {.face = "ＭＳ Ｐゴシック", .size = 11.25, .italic = true}, .locked = true, .border = false,
                         .accessibleName = QT_TRANSLATE_NOOP("Frmbingo", "バージョン")};
const LabelSpec kLabel1{.name = "Label1", .left = 3990, .top = 210, .width = 2520, .height = 1755, .fore = kNumberFore,
                        .back = sys::titleBarText, .font = {.face = "ＭＳ Ｐゴシック", .size = 80.25, .bold = true, .italic = true},
                        .align = Align::Center, .border = true};
const LabelSpec kLblkigou{.name = "lblkigou", .left = 3045, .top = 420, .width = 750, .height = 645, .fore = kNumberFore,
                          .back = sys::titleBarText, .font = {"ＭＳ Ｐゴシック", 30}, .align = Align::Center,
                          .border = true};
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("Frmbingo", "次のﾅﾝﾊﾞｰ"), .left = 420, .top = 1575, .width = 1935,
                           .height = 765, .back = kButtonBack, .font = {"ＤＦPOP体", 14.25}};
const LabelSpec kLabel2{.name = "Label2", .caption = QT_TRANSLATE_NOOP("Frmbingo", "回数"), .left = 2940, .top = 2730, .width = 555, .height = 180,
                        .back = kHeadingBack, .font = kMaru825, .align = Align::Center};
const LabelSpec kLblkaisuu{.name = "lblkaisuu", .left = 2835, .top = 2940, .width = 750, .height = 540,
                           .fore = kHistoryFore, .back = sys::highlightText, .font = {"ＭＳ Ｐゴシック", 24},
                           .align = Align::Center, .border = true};
const LabelSpec kLabel3{.name = "Label3", .caption = QT_TRANSLATE_NOOP("Frmbingo", "１回前"), .left = 3990, .top = 2520, .width = 510, .height = 165,
                        .back = kHeadingBack, .font = kMaru825, .align = Align::Center};
const LabelSpec kLabel4{.name = "Label4", .caption = QT_TRANSLATE_NOOP("Frmbingo", "２回前"), .left = 4935, .top = 2520, .width = 510, .height = 165,
                        .back = kHeadingBack, .font = kMaru825, .align = Align::Center};
const LabelSpec kLabel5{.name = "Label5", .caption = QT_TRANSLATE_NOOP("Frmbingo", "３回前"), .left = 5880, .top = 2520, .width = 510, .height = 165,
                        .back = kHeadingBack, .font = kMaru825, .align = Align::Center};
// The three history boxes overlap by 15 units: this one ends at 3780 + 960 = 4740 while the next
// begins at 4725, and that one ends at 5685 with the third at 5670. Moving or widening one means
// shifting the others by the same step of 945.
const LabelSpec kLbl1mae{.name = "lbl1mae", .left = 3780, .top = 2730, .width = 960, .height = 750, .fore = kHistoryFore,
                         .back = sys::highlightText, .font = kHistoryFont, .align = Align::Center, .border = true};
const LabelSpec kLbl2mae{.name = "lbl2mae", .left = 4725, .top = 2730, .width = 960, .height = 750, .fore = kHistoryFore,
                         .back = sys::highlightText, .font = kHistoryFont, .align = Align::Center, .border = true};
const LabelSpec kLbl3mae{.name = "lbl3mae", .left = 5670, .top = 2730, .width = 960, .height = 750, .fore = kHistoryFore,
                         .back = sys::highlightText, .font = kHistoryFont, .align = Align::Center, .border = true};
const ButtonSpec kCommand3{.name = "Command3", .caption = QT_TRANSLATE_NOOP("Frmbingo", " 出たﾅﾝﾊﾞｰ  一覧"), .left = 105, .top = 2415, .width = 1200,
                           .height = 555, .back = kButtonBack, .font = kGothic975};
const ButtonSpec kCommand5{.name = "Command5", .caption = QT_TRANSLATE_NOOP("Frmbingo", "カード表示"), .left = 1470, .top = 2415, .width = 1200,
                           .height = 555, .back = kButtonBack, .font = kGothic975};
const ButtonSpec kCommand4{.name = "Command4", .caption = QT_TRANSLATE_NOOP("Frmbingo", "最初から"), .left = 105, .top = 3045, .width = 885,
                           .height = 450, .back = kButtonBack, .font = kMaru825};
const ButtonSpec kCommand6{.name = "Command6", .caption = QT_TRANSLATE_NOOP("Frmbingo", "カード印刷"), .left = 1050, .top = 3045, .width = 600,
                           .height = 465, .back = kButtonBack, .font = {"ＭＳ Ｐゴシック", 8.25}};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("Frmbingo", "終了"), .left = 1680, .top = 3045, .width = 990,
                           .height = 450, .back = kButtonBack, .font = kMaru825};

// In the room the design leaves between the number and the history, so that it covers none
// of the window's controls.
const LabelSpec kLbltorikesi{.name = "lbltorikesi", .caption = QT_TRANSLATE_NOOP("Frmbingo", "Ctrl+Z（最初からを取り消す）で戻せます"),
                             .left = 2760, .top = 2055, .width = 3870, .height = 405, .fore = kNumberFore,
                             .font = {"ＭＳ Ｐゴシック", 9}, .align = Align::Center, .visible = false};

// The 600 ms count only for the first wait after build. From then on each tick replaces the
// interval with the game's rouletteWait, and a later roulette starts with the interval that the
// last tick left.
const TimerSpec kTimer1{.interval = 600, .enabled = false};
// Used as a single shot: Timer2_Timer switches it off the first time it fires. Whether it is
// enabled is also the state that showGame reads to show or hide the note.
const TimerSpec kTimer2{.interval = newGameNoticeMs, .enabled = false};

} // namespace

// The callbacks capture this and reach commands_ and game_, which are declared after the timers
// and jidou and so are bound later. That holds as long as none of them runs during construction;
// AutoDraw's constructor only stores its three functions and reads the kept seconds. Members are
// initialised in the order of the class, so sounds has to stay declared before voice, which is
// given it.
Frmbingo::Frmbingo(WindowSystem& windows, ProgramEnd& end, DesktopDialogs& dialogs, Messages& messages,
                   SettingsStore& settings, SoundOutput& sound, RandomSource& random, Game& game,
                   FrmbingoCommands& commands)
    : FormOf(windows, kForm),
      Timer1(windows, kTimer1, [this] { guarded([this] { Timer1_Timer(); }); }),
      Timer2(windows, kTimer2, [this] { guarded([this] { Timer2_Timer(); }); }),
      CommonDialog1(windows, dialogs),
      sounds(settings, sound),
      voice(settings, sound, sounds),
      jidou(
          windows, settings, [this] { guarded([this] { drawRequest(DrawFrom::MainWindow); }); },
          // Whatever else has the game holds the count: a roulette turning, a modal window, a
          // claim being checked.
          [this] { return Timer1.enabled() || QApplication::activeModalWidget() || commands_.checkingClaim(); },
          [this](std::optional<int> seconds) { commands_.showCountdown(seconds); }),
      end_(end),
      messages_(messages),
      settings_(settings),
      random_(random),
      game_(game),
      commands_(commands)
{
}

// Makes the controls, connects them and brings the members that outlive the window (the timers,
// undoShown_, jidou) into line with controls that have just been made. The ticks of checkable
// items are read from the objects that own the choice, so the menu holds no setting of its own.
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
    c.lbltorikesi = new Label(client, kLbltorikesi);
    c.Command1->setFocus();
    bindKeys(c.Command1, c.Command4);

    // Both timers go back to their specs, so that neither a running roulette nor a lengthened
    // interval is carried over into a window built again.
    Timer1.reset(kTimer1);
    Timer2.reset(kTimer2);
    // Matches the undo item, which kMenus makes disabled. showGame touches the item only when this
    // flag differs from canUndo, so a stale true here would leave the item grey while a game could
    // be undone.
    undoShown_ = false;

    // Buttons and menu items have separate handlers even where they do the same, as Command3 and
    // mnudeme do. Of those pairs only Command4 and mnusaisyo differ, in the NewGameFrom they pass.
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command3, [this] { Command3_Click(); });
    onClick(c.Command4, [this] { Command4_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
    onClick(c.Command5, [this] { Command5_Click(); });
    onTriggered(menuItem("mnutugi"), [this] { mnutugi_Click(); });
    onTriggered(menuItem("mnudeme"), [this] { mnudeme_Click(); });
    onTriggered(menuItem("mnubig"), [this] { mnubig_Click(); });
    onTriggered(menuItem("mnukaijou"), [this] { mnukaijou_Click(); });
    onTriggered(menuItem("mnuweb"), [this] { mnuweb_Click(); });
    onTriggered(menuItem("mnukai"), [this] { mnukai_Click(); });
    onTriggered(menuItem("mnukiroku"), [this] { mnukiroku_Click(); });
    // The tick is set before the handler is connected, so setting it up cannot be taken for a
    // choice of the operator. The same order is kept for mnuoto and mnuyomiage below.
    menuItem("mnureach")->setChecked(commands_.venueShowsReach());
    onTriggered(menuItem("mnureach"), [this] { mnureach_Click(); });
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
    menuItem("mnuyomiage")->setChecked(voice.on());
    onTriggered(menuItem("mnuyomiage"), [this] { mnuyomiage_Click(); });
    // The item has just been made without its tick, so the automatic draw is put off to agree with
    // it. If it was running, this also stops its timer and takes the countdown off the display; if
    // it was off already, setOn returns at once.
    jidou.setOn(false);
    onTriggered(menuItem("mnujidou"), [this] { mnujidou_Click(); });
    onTriggered(menuItem("mnukankaku"), [this] { mnukankaku_Click(); });
    // Reading again is offered only while the voice is on; mnuyomiage_Click keeps the two together
    // afterwards.
    menuItem("mnumouichido")->setEnabled(voice.on());
    onTriggered(menuItem("mnumouichido"), [this] { mnumouichido_Click(); });
    onClick(c.Command6, [this] { Command6_Click(); });
    onTriggered(menuItem("mnuyousi"), [this] { mnuyousi_Click(); });
    onTriggered(menuItem("mnuinsatu"), [this] { mnuinsatu_Click(); });
    onTriggered(menuItem("mnutaikai"), [this] { mnutaikai_Click(); });
    onTriggered(menuItem("mnuprev"), [this] { mnuprev_Click(); });
    onTriggered(menuItem("mnupreoff"), [this] { mnupreoff_Click(); });
    onTriggered(menuItem("mnuatari"), [this] { mnuatari_Click(); });
    onTriggered(menuItem("mnuitiran"), [this] { mnuitiran_Click(); });
    // A QActionGroup is exclusive by default: ticking one language unticks the other two, which
    // showLanguageChoice relies on. The window is its parent and deletes it.
    auto* languages = new QActionGroup(window());
    for (const char* item : {"mnunihongo", "mnueigo", "mnudesukutoppu"})
        languages->addAction(menuItem(item));
    onTriggered(menuItem("mnunihongo"), [this] { mnunihongo_Click(); });
    onTriggered(menuItem("mnueigo"), [this] { mnueigo_Click(); });
    onTriggered(menuItem("mnudesukutoppu"), [this] { mnudesukutoppu_Click(); });
    // The choice is read when the menu opens, so that start-up does not read it for the menu.
    connect(menuItem("mnugengo")->menu(), &QMenu::aboutToShow, this, [this] { showLanguageChoice(); });

    // The place that closeForEnd wrote under the same name. With none kept, the window stays where
    // kForm puts it.
    if (const auto kept = readKeptPlace(*settings_.openSettings(), name()))
        restoreKeptPlace(*window(), *kept);
}

void Frmbingo::Form_Load()
{
    // Seeded before the other windows are loaded and before a number can be asked for from this
    // one.
    random_.seedFromClock();
    commands_.loadWindows();
}

// The order matters: closeForEnd still needs the built window to note its place, so Unload follows
// it, and the program is ended last. The false says that the window is being closed, not that the
// game has run out.
void Frmbingo::Form_Unload()
{
    closeForEnd(false);
    Unload();
    end_.endProgram();
}

// The typed text is handed on with the request, so the digit that opened the check is not lost.
// Text that typesSerial refuses is ignored here.
void Frmbingo::Form_KeyPress(const QString& text)
{
    // A player calls out a serial: its digits open the claim check, whatever the game's state.
    if (typesSerial(text))
        commands_.claimRequest(text);
}

// The part of leaving that is shared by Form_Unload and by callers of CloseRequest. It neither
// unloads this window nor ends the program; Form_Unload does both after it.
void Frmbingo::closeForEnd(bool gameOver)
{
    // Without a built window there is no place to measure, and window() could not be dereferenced;
    // the game and the other windows are still brought to their end.
    if (built())
        writeKeptPlace(*settings_.openSettings(), name(), placeOf(*window(), true));
    game_.end(gameOver);
    commands_.unloadForShutdown();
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
    commands_.showBoard();
}

void Frmbingo::mnudeme_Click()
{
    commands_.showBoard();
}

void Frmbingo::mnubig_Click()
{
    commands_.showBigNumber();
}

void Frmbingo::mnukaijou_Click()
{
    commands_.showVenue();
}

void Frmbingo::mnukai_Click()
{
    commands_.showRoundSettings();
}

void Frmbingo::mnukiroku_Click()
{
    commands_.showRecord();
}

void Frmbingo::mnureach_Click()
{
    // Qt flips a checkable action before it reports the click, so isChecked is already the new
    // choice and must not be inverted. The handlers of the other checkable items read it the same
    // way.
    commands_.setVenueShowsReach(menuItem("mnureach")->isChecked());
}

void Frmbingo::Command4_Click()
{
    startNewGame(NewGameFrom::Button);
}

void Frmbingo::mnuweb_Click()
{
    commands_.showPhonePage();
}

void Frmbingo::mnusaisyo_Click()
{
    startNewGame(NewGameFrom::Menu);
}

void Frmbingo::mnutorikesi_Click()
{
    // Nothing is redrawn here. The labels and the undo item follow the game through showGame, as
    // after any other change.
    game_.undoNewGame();
}

void Frmbingo::mnurireki_Click()
{
    commands_.showCalls();
}

void Frmbingo::Command2_Click()
{
    commands_.askToEnd();
}

void Frmbingo::mnuowari_Click()
{
    commands_.askToEnd();
}

void Frmbingo::Command5_Click()
{
    commands_.showCardSettings();
}

void Frmbingo::mnunamae_Click()
{
    commands_.showCardSettings();
}

void Frmbingo::mnukaad_Click()
{
    commands_.makeSmallCards();
}

void Frmbingo::mnucard_Click()
{
    commands_.makeBigCard();
}

void Frmbingo::mnuryou_Click()
{
    commands_.makeBothCards();
}

void Frmbingo::mnufont_Click()
{
    FrmbingoControls& c = ctl();
    // The same six labels that showGame blanks when nothing has been called: those holding the
    // game's values. Headings, buttons and the undo note keep the fonts of their specs.
    commands_.chooseScreenFont(CommonDialog1, {c.Label1, c.lblkigou, c.lblkaisuu, c.lbl1mae, c.lbl2mae, c.lbl3mae});
}

void Frmbingo::mnupricol_Click()
{
    commands_.choosePrintFont(CommonDialog1);
}

void Frmbingo::mnuhelp_Click()
{
    showHelpContents(CommonDialog1);
}

void Frmbingo::mnuoto_Click()
{
    sounds.setOn(menuItem("mnuoto")->isChecked());
}

void Frmbingo::mnujidou_Click()
{
    // With the game's last number drawn there is nothing left to draw by itself.
    const bool on = menuItem("mnujidou")->isChecked() && !game_.over();
    // Puts the tick back when the request is refused: ticked after the last number, on is false,
    // so the item loses its tick again and jidou stays off.
    menuItem("mnujidou")->setChecked(on);
    jidou.setOn(on);
}

void Frmbingo::mnukankaku_Click()
{
    // An empty answer means the operator cancelled and leaves the length as it is. A number is
    // clamped to 5 to 60 by setSeconds, so 90 would be kept as 60, and a count under way starts
    // over with the new length.
    if (const std::optional<int> seconds = commands_.askAutoDrawSeconds(jidou.seconds()))
        jidou.setSeconds(*seconds);
}

void Frmbingo::mnuyomiage_Click()
{
    voice.setOn(menuItem("mnuyomiage")->isChecked());
    menuItem("mnumouichido")->setEnabled(voice.on());
}

void Frmbingo::mnumouichido_Click()
{
    const Module1& m = game_.record();
    // Calls are numbered from 1, so deme(kaisuu) is the latest one. With kaisuu at 0 there is
    // nothing to read again and the command does nothing.
    if (m.kaisuu > 0)
        voice.repeat(m.deme(m.kaisuu));
}

void Frmbingo::readAgainRequest()
{
    // Goes straight to the handler and not through the menu action, so the item being enabled or
    // grey makes no difference on this path.
    mnumouichido_Click();
}

void Frmbingo::Command6_Click()
{
    commands_.showPrintSettings();
}

void Frmbingo::mnuyousi_Click()
{
    commands_.showPaper();
}

void Frmbingo::mnuinsatu_Click()
{
    commands_.showPrintSettings();
}

void Frmbingo::mnutaikai_Click()
{
    commands_.askNewEvent();
}

void Frmbingo::mnuprev_Click()
{
    commands_.showPreview();
}

void Frmbingo::mnupreoff_Click()
{
    commands_.hidePreview();
}

void Frmbingo::mnuatari_Click()
{
    commands_.showClaimCheck();
}

void Frmbingo::mnuitiran_Click()
{
    commands_.showWinners();
}

void Frmbingo::mnunihongo_Click()
{
    chooseLanguage(LanguageChoice::Japanese);
}

void Frmbingo::mnueigo_Click()
{
    chooseLanguage(LanguageChoice::English);
}

void Frmbingo::mnudesukutoppu_Click()
{
    chooseLanguage(LanguageChoice::Desktop);
}

void Frmbingo::showLanguageChoice()
{
    // Only the chosen item is ticked; the action group made in build clears the one ticked before.
    // No default case is given, so a compiler can warn when LanguageChoice gains a value.
    switch (readLanguageChoice(*settings_.openSettings())) {
    case LanguageChoice::Japanese: menuItem("mnunihongo")->setChecked(true); break;
    case LanguageChoice::English: menuItem("mnueigo")->setChecked(true); break;
    case LanguageChoice::Desktop: menuItem("mnudesukutoppu")->setChecked(true); break;
    }
}

// Every window, message and sheet speaks the language chosen from the next start on: the
// windows of this run were made in the language it started with.
void Frmbingo::chooseLanguage(LanguageChoice choice)
{
    // Held for the whole method, because the status and the file name asked for below have to come
    // from the object that the choice was written through.
    const std::unique_ptr<QSettings> settings = settings_.openSettings();
    writeLanguageChoice(*settings, choice);
    if (settings->status() != QSettings::NoError) {
        messages_.notify(Notice::Problem, QCoreApplication::translate("Frmbingo", "言語の設定をファイル %1 に保存できませんでした。")
                                        .arg(settings->fileName()));
        return;
    }
    // Compares the languages that result, not the choices. Going from Japanese to the desktop's
    // language on a Japanese desktop changes the kept choice but not what is shown, so no notice
    // about the next start is given.
    if (programLanguage(choice).language() != spokenLanguage().language())
        messages_.notify(Notice::Information, QCoreApplication::translate("Frmbingo", "次に起動したときから、選んだ言語で表示します。"));
}

void Frmbingo::drawRequest(DrawFrom from)
{
    // No number has been called yet, so this draw opens the game. The automatic draw also passes
    // MainWindow and gets the same preparation; a request from elsewhere skips it.
    if (game_.record().kaisuu == 0 && from == DrawFrom::MainWindow)
        commands_.prepareGame();
    if (game_.over()) {
        // At this count both ways out of the confirmation end the program: no 75th number.
        commands_.askToEnd();
        return;
    }
    // The number is not drawn here: this only sets the roulette turning, and Timer1_Timer draws
    // when the game says it has stopped. While the timer is enabled the automatic count is held.
    game_.startRoulette();
    Timer1.setEnabled(true);
}

void Frmbingo::Timer1_Timer()
{
    // The next wait starts before the tick's own work, which then does not lengthen it.
    Timer1.setInterval(game_.rouletteWait());
    if (game_.rouletteTick() == Roulette::Turning)
        return;
    // Stopped before the draw, since the held function given to jidou takes an enabled Timer1 for
    // a turning roulette. Left running, it would tick again after the draw and keep the automatic
    // count from going down.
    Timer1.setEnabled(false);
    game_.draw();
}

void Frmbingo::Timer2_Timer()
{
    // Must come before showGame, which takes the visibility of the note from whether this timer is
    // enabled; the other way round the note would stay.
    Timer2.setEnabled(false);
    showGame();
}

void Frmbingo::startNewGame(NewGameFrom from)
{
    game_.newGame();
    if (from == NewGameFrom::Button)
        commands_.closeCardDialogs();
}

void Frmbingo::rouletteTick(int shown)
{
    // The colours stay those of the last call until this roulette draws.
    FrmbingoControls& c = ctl();
    c.Label1->setCaption(QString::number(shown));
    // The letter comes from the record's kigou, which goes with the passing number. showGame
    // instead works it out from the called number with letterOf.
    c.lblkigou->setCaption(game_.record().kigou);
}

void Frmbingo::drawn(int number)
{
    // After the last number the automatic draw has to stop, or its next request would bring up the
    // question about ending. The tick is cleared separately because AutoDraw knows nothing of the
    // menu.
    if (game_.over()) {
        menuItem("mnujidou")->setChecked(false);
        jidou.setOn(false);
    }
    // Needs no test of its own, as restart does nothing while the automatic draw is off. When on,
    // it gives the room the whole wait again: at 15 seconds, the count held at 15 during the
    // roulette starts down from here.
    jidou.restart();
    showGame();
    // Announced after showGame, when the label already holds the called number in place of the
    // roulette's last one.
    ctl().Label1->announce(spokenCall(number));
}

void Frmbingo::newGame()
{
    // Told at each new game that can be undone, for its own few seconds.
    Timer2.setEnabled(false);
    // Switching off and on again makes the timer count from now, so a second new game within the
    // notice gets the full time and not the rest of the first. Without anything to undo it stays
    // off.
    Timer2.setEnabled(game_.canUndo());
    // After the timer has been set, because the note is shown only while Timer2 is enabled.
    showGame();
    jidou.restart();
    if (game_.canUndo())
        ctl().lbltorikesi->announce();
}

void Frmbingo::undoOffered()
{
    showGame();
}

void Frmbingo::gameRestored()
{
    // The labels are filled from the restored record, and if the game can no longer be undone the
    // note goes too. The automatic draw then waits its whole length before it goes on from the
    // restored calls.
    showGame();
    jidou.restart();
}

// Sets the labels from the record alone, so it can be called after any change and any number of
// times with the same result. It starts neither a timer nor a draw; the one timer it touches is
// Timer2, which it may stop.
void Frmbingo::showGame()
{
    FrmbingoControls& c = ctl();
    const Module1& m = game_.record();
    const int n = m.kaisuu;
    // The item is looked up only when the answer has changed, which over a game is far less often
    // than this method runs.
    if (game_.canUndo() != undoShown_) {
        undoShown_ = game_.canUndo();
        menuItem("mnutorikesi")->setEnabled(undoShown_);
    }
    // A call or the undo ends what the note tells.
    if (!game_.canUndo())
        Timer2.setEnabled(false);
    // Read after the stop above, so that a call made while the note is up hides it at once and
    // does not leave it until the timer runs out.
    c.lbltorikesi->setVisible(Timer2.enabled());
    // A game without calls has no deme(n) to show. The captions are emptied and the method returns
    // before the record is indexed; the colours stay as they were until the next call sets them.
    if (n == 0) {
        for (Label* l : {c.Label1, c.lblkigou, c.lblkaisuu, c.lbl1mae, c.lbl2mae, c.lbl3mae})
            l->setCaption(QString());
        return;
    }
    const Integer x = m.deme(n);
    // The colour is taken from the number itself, and the letter and the number share it, so the
    // two cannot differ once a call is shown.
    const Colour colour = letterColour(x);
    c.lblkigou->setForeColor(colour);
    c.Label1->setForeColor(colour);
    c.Label1->setCaption(QString::number(x));
    c.lblkigou->setCaption(letterOf(x));
    // In the first three calls these indexes fall below 1: with n = 1 they are -2, -1 and 0. The
    // record therefore has to answer for indexes down to -2, and whatever number it gives there is
    // shown as it is.
    c.lbl3mae->setCaption(QString::number(m.deme(n - 3)));
    c.lbl2mae->setCaption(QString::number(m.deme(n - 2)));
    c.lbl1mae->setCaption(QString::number(m.deme(n - 1)));
    c.lblkaisuu->setCaption(QString::number(n));
}

} // namespace bingo
