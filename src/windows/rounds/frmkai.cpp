/*
 * Lets the operator choose the pattern and the prizes of the current round. The controls are built
 * and joined to the click handlers first, then Form_Load fills them from the game. From there
 * kind_ and own_ hold the choice, and showCells makes the cells mirror it. The game is changed
 * only by Command1_Click, which checks the pattern, then the prizes, and hands both over together;
 * a refusal leaves the window open with the reason shown.
 */
#include "windows/rounds/frmkai.h"

#include "core/game.h"
#include "core/numbers.h"
#include "windows/claim/claim_text.h"

#include <QCoreApplication>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmkai",
    .caption = QT_TRANSLATE_NOOP("frmkai", "ゲームの設定"),
    .left = 2400, .top = 2400, .width = 6900, .height = 6300,
    .controlBox = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};

const LabelSpec kLblkai{.name = "lblkai", .left = 210, .top = 150, .width = 6480, .height = 330,
                        .font = {.face = "ＭＳ Ｐゴシック", .size = 12, .bold = true}};
const FrameSpec kFrame1{.name = "Frame1", .caption = QT_TRANSLATE_NOOP("frmkai", "形"), .left = 210, .top = 570, .width = 2310, .height = 3045};

// The index stands for the pattern kind: Option_Click casts it straight back to PatternKind, so
// names and captions must stay in the order of that enum.
CheckSpec option(int i)
{
    static const char* const kNames[patternKindCount] = {"Option1", "Option2", "Option3", "Option4",
                                                         "Option5", "Option6", "Option7", "Option8"};
    static const char* const kCaptions[patternKindCount] = {
        QT_TRANSLATE_NOOP("frmkai", "1 列"),  QT_TRANSLATE_NOOP("frmkai", "2 列"),
        QT_TRANSLATE_NOOP("frmkai", "3 列"),  QT_TRANSLATE_NOOP("frmkai", "四すみ"),
        QT_TRANSLATE_NOOP("frmkai", "X（対角線 2 本）"), QT_TRANSLATE_NOOP("frmkai", "ふち"),
        QT_TRANSLATE_NOOP("frmkai", "全部"),  QT_TRANSLATE_NOOP("frmkai", "好きな形")};
    // Rows are 330 twips apart within the frame: the eighth option starts at 330 + 330 * 7 = 2640
    // and ends at 2940, inside the frame's height of 3045.
    return {.name = kNames[i], .caption = kCaptions[i], .left = 210, .top = 330 + 330 * i, .width = 1995, .height = 300};
}

// The cells stand on a pitch of 540 twips, under the columns' letters in their colours.
constexpr Twips kGridLeft = 3150;
constexpr Twips kGridTop = 1050;
constexpr Twips kPitch = 540;

LabelSpec letter(int c)
{
    static const char* const kLetters[5] = {"B", "I", "N", "G", "O"};
    // The colour is looked up by a number of the column, its first one: 1, 16, 31, 46 and 61 for c
    // from 0 to 4.
    return {.name = "Lblmoji", .index = c, .caption = kLetters[c], .left = kGridLeft + kPitch * c, .top = 630,
            .width = 450, .height = 360, .fore = letterColour(15 * c + 1),
            .font = {.face = "ＭＳ Ｐゴシック", .size = 14.25, .bold = true}, .align = Align::Center};
}

// Cells count from 1, but their columns and rows from 0. The third column and second row give 3150
// + 120 + 540 * 2 = 4350 across and 1050 + 540 = 1590 down.
CheckSpec cell(int k)
{
    return {.name = "Chkmasu", .index = k, .left = kGridLeft + 120 + kPitch * cellColumn(k),
            .top = kGridTop + kPitch * cellRow(k), .width = 360, .height = 360};
}

const LabelSpec kLabel2{.name = "Label2", .caption = QT_TRANSLATE_NOOP("frmkai", "賞品（1 行に 1 つ、当選した順にわたします。なくてもかまいません）"),
                        .left = 210, .top = 3780, .width = 6480, .height = 300, .font = kGothic1125};
const TextBoxSpec kText1{.name = "Text1", .left = 210, .top = 4110, .width = 6480, .height = 1380,
                         .font = kGothic1125, .accessibleName = QT_TRANSLATE_NOOP("frmkai", "賞品")};
const LabelSpec kLblerror{.name = "lblerror", .left = 210, .top = 5565, .width = 3360, .height = 600, .fore = 0x0000C0,
                          .font = {"ＭＳ Ｐゴシック", 9}, .visible = false};
const ButtonSpec kCommand1{.name = "Command1", .caption = "OK", .left = 3675, .top = 5670, .width = 1425,
                           .height = 450};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmkai", "キャンセル"), .left = 5265, .top = 5670, .width = 1425,
                           .height = 450};

// What the cells of each cell's place read out: "B 列の 1 番目".
QString cellName(int k)
{
    static const char* const kLetters[5] = {"B", "I", "N", "G", "O"};
    return QCoreApplication::translate("frmkai", "%1 列の %2 番目").arg(QLatin1String(kLetters[cellColumn(k)])).arg(cellRow(k) + 1);
}

} // namespace

frmkai::frmkai(WindowSystem& windows, Game& game) : FormOf(windows, kForm), game_(game) {}

void frmkai::build(FrmkaiControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.lblkai = new Label(client, kLblkai);
    c.Frame1 = new Frame(client, kFrame1, font);
    for (int i = 0; i < patternKindCount; ++i)
        c.Option[std::size_t(i)] = new OptionButton(c.Frame1, option(i), font);
    for (int col = 0; col < 5; ++col)
        c.Lblmoji[std::size_t(col)] = new Label(client, letter(col));
    for (int k = 1; k <= 25; ++k) {
        CheckBox* box = new CheckBox(client, cell(k), font);
        box->setAccessibleName(cellName(k));
        c.Chkmasu[std::size_t(k - 1)] = box;
    }
    c.Label2 = new Label(client, kLabel2);
    c.Text1 = new TextArea(client, kText1, font);
    c.lblerror = new Label(client, kLblerror);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    bindKeys(c.Command1, c.Command2);

    // Chosen by a click or by the arrow keys, which move the choice within the frame.
    for (int i = 0; i < patternKindCount; ++i)
        connect(c.Option[std::size_t(i)], &QAbstractButton::toggled, this, [this, i](bool on) {
            // The signal also comes from the option that loses the choice; only the one that gains
            // it counts.
            if (on)
                guarded([this, i] { Option_Click(i); });
        });
    for (int k = 1; k <= 25; ++k)
        onClick(c.Chkmasu[std::size_t(k - 1)], [this, k] { Chkmasu_Click(k); });
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
}

void frmkai::Form_Load()
{
    FrmkaiControls& c = ctl();
    const GameRound& round = game_.round();
    const int calls = game_.record().kaisuu;
    c.lblkai->setCaption(roundCaption(round.number) +
                         (calls > 0 ? QCoreApplication::translate("frmkai", "（%1 回目まで呼びました）").arg(calls)
                                    : QCoreApplication::translate("frmkai", "（これから始めるゲーム）")));
    kind_ = round.pattern.kind;
    // Only a custom pattern brings cells of its own. For the other kinds own_ is 0, which
    // Option_Click takes to mean that there is nothing to keep yet.
    own_ = round.pattern.kind == PatternKind::Custom ? round.pattern.custom : 0;
    // Checking an option can run Option_Click through its toggled signal, so kind_ and own_ are
    // set before this. Otherwise a custom round with cells would be shown with those of the kind
    // held before.
    c.Option[std::size_t(kind_)]->setChecked(true);
    c.Text1->setPlainText(round.prizes.join(QLatin1Char('\n')));
    // Needed as well as the handler: an option that is already checked sends no toggled signal,
    // and the cells would then not be filled.
    showCells();
    c.Option[std::size_t(kind_)]->setFocus();
}

void frmkai::Option_Click(int index)
{
    // kind_ has to keep the previous choice until own_ is filled, because the starting cells come
    // from that pattern. Going from 四すみ to 好きな形 with own_ at 0 ticks the cells of 四すみ; a mask that
    // already has cells is left as it is.
    const PatternKind kind = PatternKind(index);
    // One's own pattern starts from the cells of the one shown, to be changed from there.
    if (kind == PatternKind::Custom && own_ == 0)
        own_ = Pattern::of(kind_).cells();
    kind_ = kind;
    ctl().lblerror->setVisible(false);
    showCells();
}

void frmkai::Chkmasu_Click(int k)
{
    if (kind_ != PatternKind::Custom)
        return;
    // The box already has its new state here. Ticked adds the cell's bit to the mask; unticked
    // removes that bit and leaves the others.
    own_ = Chkmasu(k).isChecked() ? own_ | cellBit(k) : own_ & ~cellBit(k);
    ctl().lblerror->setVisible(false);
}

void frmkai::showCells()
{
    const Pattern pattern = chosenPattern();
    const bool own = kind_ == PatternKind::Custom;
    for (int k = 1; k <= 25; ++k) {
        CheckBox& box = Chkmasu(k);
        box.setChecked(pattern.cells() & cellBit(k));
        // A pattern of lines takes any line: no cells of its own to show.
        box.setEnabled(own);
    }
}

Pattern frmkai::chosenPattern()
{
    return kind_ == PatternKind::Custom ? Pattern::customCells(own_) : Pattern::of(kind_);
}

std::optional<QStringList> frmkai::readPrizes(QString& why)
{
    QStringList prizes;
    for (const QString& line : ctl().Text1->toPlainText().split(QLatin1Char('\n'))) {
        // Trimming comes before both tests, so outer spaces do not count towards the length and a
        // line of spaces is skipped as blank. The first name that is too long ends the reading.
        const QString name = line.trimmed();
        if (name.isEmpty())
            continue;
        if (name.size() > maxPrizeLength) {
            why = QCoreApplication::translate("frmkai", "賞品の名前は %1 文字までです（「%2…」）").arg(maxPrizeLength).arg(name.left(10));
            return std::nullopt;
        }
        prizes << name;
    }
    // Counted after the loop, so blank lines do not use up the limit: 99 names pass and 100 are
    // refused.
    if (prizes.size() > maxPrizes) {
        why = QCoreApplication::translate("frmkai", "賞品は %1 個までです").arg(maxPrizes);
        return std::nullopt;
    }
    return prizes;
}

void frmkai::Command1_Click()
{
    const Pattern pattern = chosenPattern();
    // An own pattern without a cell has nothing to complete. It is refused before the prizes are
    // read, so this reason is shown first when both are wrong.
    if (pattern.kind == PatternKind::Custom && pattern.cells() == 0) {
        refuse(QCoreApplication::translate("frmkai", "好きな形のマスを 1 つ以上えらんでください"));
        return;
    }
    QString why;
    const std::optional<QStringList> prizes = readPrizes(why);
    if (!prizes) {
        refuse(why);
        return;
    }
    // Pattern and prizes have been read out of the controls by now, as the window is unloaded
    // before the game takes them.
    Unload();
    game_.setRound(pattern, *prizes);
}

void frmkai::Command2_Click()
{
    Unload();
}

void frmkai::refuse(const QString& why)
{
    // The reason stays in view until Option_Click or Chkmasu_Click hides the label again.
    Label& error = *ctl().lblerror;
    error.setCaption(why);
    error.setVisible(true);
}

} // namespace bingo
