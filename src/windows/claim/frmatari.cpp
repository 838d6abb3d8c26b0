#include "windows/claim/frmatari.h"

#include "core/game.h"
#include "core/claim_request.h"
#include "core/lines.h"
#include "core/numbers.h"
#include "storage/storage.h"
#include "windows/claim/claim_text.h"

#include <QCoreApplication>
#include <QEvent>

#include <optional>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmatari",
    .caption = QT_TRANSLATE_NOOP("frmatari", "当たり確認"),
    .left = 6960, .top = 1200, .width = 6300, .height = 8700,
    .maxButton = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};
constexpr Colour kCellBack = sys::windowBackground;
// The cells of a complete line stand out on a light yellow.
constexpr Colour kLineBack = 0x80FFFF;

const LabelSpec kLabel1{.name = "Label1", .caption = QT_TRANSLATE_NOOP("frmatari", "通し番号"), .left = 105, .top = 180, .width = 1050, .height = 300,
                        .font = kGothic1125};
const TextBoxSpec kText1{.name = "Text1", .left = 1260, .top = 105, .width = 1575, .height = 435,
                         .font = {"ＭＳ Ｐゴシック", 14.25}, .align = Align::Right, .maxLength = 10,
                         .accessibleName = QT_TRANSLATE_NOOP("frmatari", "通し番号")};
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmatari", "確認"), .left = 3045, .top = 105, .width = 1470,
                           .height = 435};
// Next to the check, where the next step after it is.
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmatari", "当選にする"), .left = 4725, .top = 105, .width = 1470,
                           .height = 435};
// The round's commands and the way out along the bottom.
const ButtonSpec kCommand4{.name = "Command4", .caption = QT_TRANSLATE_NOOP("frmatari", "当選の取り消し"), .left = 105, .top = 8160, .width = 2100,
                           .height = 435};
const LabelSpec kLblkai{.name = "lblkai", .left = 2310, .top = 8235, .width = 2310, .height = 300,
                        .font = kGothic1125, .align = Align::Center};
const ButtonSpec kCommand3{.name = "Command3", .caption = QT_TRANSLATE_NOOP("frmatari", "閉じる"), .left = 4725, .top = 8160, .width = 1470,
                           .height = 435};
const ComboBoxSpec kCombo1{.name = "Combo1", .left = 105, .top = 645, .width = 6090, .height = 360,
                           .font = kGothic1125, .visible = false};
const LabelSpec kLblinsatu{.name = "lblinsatu", .left = 105, .top = 690, .width = 6090, .height = 300,
                           .font = kGothic1125, .visible = false};
// Room for a second line, where a long serial makes a message wrap.
const LabelSpec kLblkekka{.name = "lblkekka", .left = 105, .top = 7260, .width = 6090, .height = 780,
                          .font = {.face = "ＭＳ Ｐゴシック", .size = 14.25, .bold = true}, .align = Align::Center};

// Column c's letter, in the main window's colour of its numbers (the print sheet's yellow I
// would hardly show on the window), and cell k stand on a pitch of 1125 twips: 1035 of cell
// and a gap of 90.
LabelSpec letter(int c)
{
    static const char* const kLetters[5] = {"B", "I", "N", "G", "O"};
    return {.name = "Lblmoji", .index = c, .caption = kLetters[c], .left = 375 + 1125 * c, .top = 1110, .width = 1035,
            .height = 435, .fore = letterColour(15 * c + 1),
            .font = {.face = "ＭＳ Ｐゴシック", .size = 20.25, .bold = true}, .align = Align::Center};
}

LabelSpec cell(int k)
{
    return {.name = "Lblcard", .index = k, .left = 375 + 1125 * cellColumn(k), .top = 1590 + 1125 * cellRow(k),
            .width = 1035, .height = 1035, .fore = inkColour, .back = kCellBack, .font = {"ＭＳ Ｐゴシック", 27.75},
            .align = Align::Center, .border = true};
}

// The serial as typed: blanks around it do not count, and full-width digits read as their
// plain forms, as a Japanese input method types them. No value, with the reason in why,
// when the text names no serial.
std::optional<std::int64_t> readSerial(const QString& text, QString& why)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        why = QCoreApplication::translate("frmatari", "通し番号を入力してください");
        return std::nullopt;
    }
    std::int64_t serial = 0;
    for (QChar ch : trimmed) {
        const char16_t u = ch.unicode();
        int digit = 0;
        if (u >= u'0' && u <= u'9') {
            digit = u - u'0';
        } else if (u >= u'０' && u <= u'９') {
            digit = u - u'０';
        } else {
            why = QCoreApplication::translate("frmatari", "通し番号は数字で入力してください");
            return std::nullopt;
        }
        // The box holds at most ten digits: no overflow.
        serial = serial * 10 + digit;
    }
    if (serial == 0) {
        why = QCoreApplication::translate("frmatari", "通し番号は 1 から始まります");
        return std::nullopt;
    }
    return serial;
}

QString resultCaption(const PatternResult& r, const Pattern& pattern)
{
    if (r.bingo())
        return r.call > 0 ? QCoreApplication::translate("frmatari", "ビンゴ！ %1でそろいました").arg(callCaption(r.call, r.number))
                          : QCoreApplication::translate("frmatari", "ビンゴ！ 引く前からそろっています");
    if (!pattern.isOneLine())
        return r.atReach() ? QCoreApplication::translate("frmatari", "リーチ（あと 1 つ）")
                           : QCoreApplication::translate("frmatari", "まだです");
    // Each of these lines is a cell short; more than one are counted.
    const int reach = r.lines.reachCount();
    if (reach == 1)
        return QCoreApplication::translate("frmatari", "リーチ（あと 1 つ）");
    if (reach > 1)
        return QCoreApplication::translate("frmatari", "リーチ（あと 1 つ）が %1 列").arg(reach);
    return QCoreApplication::translate("frmatari", "まだです");
}

} // namespace

frmatari::frmatari(WindowSystem& windows, Messages& messages, Game& game, Storage& storage)
    : FormOf(windows, kForm), messages_(messages), game_(game), m(game.record()), storage_(storage)
{
}

void frmatari::build(FrmatariControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Label1 = new Label(client, kLabel1);
    // Made in tab order: the serial, the buttons, the events.
    c.Text1 = new TextBox(client, kText1, font);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.Command4 = new CommandButton(client, kCommand4, font);
    c.Command3 = new CommandButton(client, kCommand3, font);
    c.Combo1 = new ComboBox(client, kCombo1, font);
    c.lblinsatu = new Label(client, kLblinsatu);
    for (int col = 0; col < 5; ++col)
        c.Lblmoji[std::size_t(col)] = new Label(client, letter(col));
    for (int k = 1; k <= 25; ++k)
        c.Lblcard[std::size_t(k - 1)] = new Label(client, cell(k));
    c.lblkekka = new Label(client, kLblkekka);
    c.lblkai = new Label(client, kLblkai);
    c.Text1->setFocus();
    bindKeys(c.Command1, c.Command3);
    window()->installEventFilter(this);

    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
    onClick(c.Command3, [this] { Command3_Click(); });
    onClick(c.Command4, [this] { Command4_Click(); });
    // Typing in the box, the operator has the keyboard here: a serial typed elsewhere later is
    // a new one.
    connect(c.Text1, &QLineEdit::textEdited, this, [this] { typing_ = false; });
    connect(c.Combo1, &QComboBox::activated, this, [this] { guarded([this] { Combo1_Click(); }); });
}

void frmatari::clientScrolls()
{
    // On a screen too short for the whole window the result comes right under the serial and
    // the card below it, so that the answer shows with the serial, without scrolling.
    FrmatariControls& c = ctl();
    const int below = c.Text1->geometry().bottom() + 1;
    const int shift = c.lblkekka->height();
    for (QWidget* control : c.Text1->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != c.lblkekka && control->y() >= below)
            control->move(control->x(), control->y() + shift);
    c.lblkekka->move(c.lblkekka->x(), below);
}

void frmatari::Form_Load()
{
    showRound();
    placeChanged();
}

void frmatari::Form_Unload()
{
    matches_.clear();
    shown_ = -1;
    checked_.clear();
    complete_ = false;
    chosen_.reset();
    typing_ = false;
    placeChanged();
}

void frmatari::Form_KeyPress(const QString& text)
{
    // The digits of a serial typed while a button or the chooser has the focus.
    if (typesSerial(text))
        typeSerial(text);
}

bool frmatari::eventFilter(QObject* watched, QEvent* event)
{
    // Once the operator has left this window, a serial typed elsewhere is a new one.
    if (event->type() == QEvent::WindowDeactivate && loaded() && watched == window())
        typing_ = false;
    return false;
}

void frmatari::typeSerial(const QString& typed)
{
    Show();
    QLineEdit& box = *ctl().Text1;
    // Set, not typed: only the operator's own typing in the box is an edit.
    box.setText(typing_ ? box.text() + typed : typed);
    box.setFocus();
    typing_ = true;
}

void frmatari::checkSheet(std::int64_t serial, std::int64_t event)
{
    Show();
    FrmatariControls& c = ctl();
    c.Text1->setText(QString::number(serial));
    c.Text1->setFocus();
    check(event);
    placeChanged();
}

void frmatari::Command1_Click()
{
    check(std::nullopt);
    placeChanged();
}

void frmatari::check(std::optional<std::int64_t> event)
{
    FrmatariControls& c = ctl();
    checked_ = c.Text1->text();
    typing_ = false;
    QString why;
    const std::optional<std::int64_t> serial = readSerial(checked_, why);
    if (!serial) {
        refuse(why);
        return;
    }
    if (chosen_ && chosen_->serial != *serial)
        chosen_.reset();
    StorageResult<std::vector<SerialMatch>> found = storage_.ledger().findSerial(*serial);
    if (const QString notice = storage_.untoldNotice(); !notice.isEmpty())
        messages_.notify(Notice::Problem, notice);
    if (!found.ok()) {
        refuse(QCoreApplication::translate("frmatari", "記録を読めないため確認できません"));
        messages_.notify(Notice::Problem, QCoreApplication::translate("frmatari", "当たり確認ができません。\n") + found.status.reason);
        return;
    }
    if (found.value.empty()) {
        refuse(QCoreApplication::translate("frmatari", "通し番号 %1 のカードは記録にありません").arg(*serial));
        return;
    }
    matches_ = std::move(found.value);
    // The same serial checked again stays with the event the operator chose for it.
    shown_ = 0;
    // A window put back keeps the event it had, as a chosen one.
    if (event)
        chosen_ = Choice{*serial, *event};
    if (chosen_ && chosen_->serial == *serial)
        for (std::size_t i = 0; i < matches_.size(); ++i)
            if (matches_[i].event.id == chosen_->event)
                shown_ = int(i);
    showEvents();
    showSheet();
    // Ready for the next serial.
    c.Text1->selectAll();
}

void frmatari::Command2_Click()
{
    if (shown_ < 0 || !complete_)
        return;
    const Confirmation done = game_.confirm(claim_);
    // A winner just confirmed has its note from the game's listeners, this window among them.
    if (!done.added)
        showSheet(QCoreApplication::translate("frmatari", "この回で当選済み%1").arg(prizeNote(done.winner.prize)));
}

void frmatari::Command3_Click()
{
    Unload();
}

void frmatari::Command4_Click()
{
    game_.withdrawLastWinner();
}

void frmatari::Combo1_Click()
{
    const int chosen = ctl().Combo1->currentIndex();
    if (chosen < 0 || std::size_t(chosen) >= matches_.size())
        return;
    shown_ = chosen;
    const SerialMatch& match = matches_[std::size_t(chosen)];
    chosen_ = Choice{match.sheet.serial, match.event.id};
    showSheet();
    placeChanged();
}

void frmatari::drawn(int)
{
    showGame();
}

void frmatari::newGame()
{
    showGame();
}

void frmatari::roundChanged()
{
    showGame();
}

void frmatari::gameRestored()
{
    showGame();
}

void frmatari::winnerConfirmed(const RoundWinner& winner)
{
    if (!loaded())
        return;
    showRound();
    const SerialMatch* match = shown_ >= 0 ? &matches_.at(std::size_t(shown_)) : nullptr;
    if (match && match->event.id == winner.event && match->sheet.serial == winner.serial)
        showSheet(QCoreApplication::translate("frmatari", "当選にしました%1").arg(prizeNote(winner.prize)));
}

void frmatari::winnerWithdrawn(const RoundWinner& winner)
{
    if (!loaded())
        return;
    showRound();
    const QString note =
        QCoreApplication::translate("frmatari", "通し番号 %1 の当選%2を取り消しました").arg(winner.serial).arg(prizeNote(winner.prize));
    if (shown_ >= 0) {
        showSheet(note);
        return;
    }
    ctl().lblkekka->setCaption(note);
    ctl().lblkekka->setForeColor(sys::windowText);
}

void frmatari::showGame()
{
    if (!loaded())
        return;
    showRound();
    if (shown_ >= 0)
        showSheet();
}

void frmatari::showRound()
{
    FrmatariControls& c = ctl();
    const GameRound& round = game_.round();
    c.lblkai->setCaption(roundCaption(round.number) + QStringLiteral("・") + patternCaption(round.pattern));
    c.Command2->setEnabled(shown_ >= 0 && complete_);
    c.Command4->setEnabled(!round.winners.empty());
}

WindowPlace frmatari::place()
{
    WindowPlace p;
    p.state = stateOf(loaded(), visible());
    if (loaded() && !checked_.isEmpty())
        p.detail.insert(QStringLiteral("serial"), checked_);
    if (loaded() && shown_ >= 0)
        p.detail.insert(QStringLiteral("event"), qint64(matches_.at(std::size_t(shown_)).event.id));
    return p;
}

void frmatari::restorePlace(const WindowPlace& place)
{
    Unload();
    if (place.state == WindowState::Unloaded)
        return;
    Load();
    if (place.detail.contains(QStringLiteral("serial"))) {
        ctl().Text1->setText(place.detail.value(QStringLiteral("serial")).toString());
        const QJsonValue event = place.detail.value(QStringLiteral("event"));
        check(event.isUndefined() ? std::nullopt : std::optional(event.toInteger()));
    }
    if (place.state == WindowState::Shown)
        Show();
}

void frmatari::eventStarted()
{
    if (!loaded() || shown_ < 0)
        return;
    // The sheet shown is one of an event that is over now.
    for (SerialMatch& match : matches_)
        match.event.current = false;
    showEvents();
}

void frmatari::showEvents()
{
    FrmatariControls& c = ctl();
    // Named as ビンゴ一覧 names them, told apart from every event of the ledger; without its
    // list, from each other.
    StorageResult<std::vector<Event>> all = storage_.ledger().events();
    if (!all.ok()) {
        all.value.clear();
        for (const SerialMatch& match : matches_)
            all.value.push_back(match.event);
    }
    auto name = [&all](const Event& event) {
        for (const Event& listed : all.value)
            if (listed.id == event.id)
                return eventCaption(listed, all.value);
        return eventCaption(event, all.value);
    };
    c.Combo1->clear();
    if (matches_.size() > 1) {
        for (const SerialMatch& match : matches_)
            c.Combo1->addItem(name(match.event));
        c.Combo1->setCurrentIndex(shown_);
    } else {
        c.lblinsatu->setCaption(name(matches_.front().event));
    }
    c.Combo1->setVisible(matches_.size() > 1);
    c.lblinsatu->setVisible(matches_.size() == 1);
}

void frmatari::showSheet(const QString& note)
{
    const SerialMatch& match = matches_.at(std::size_t(shown_));
    const PrintedSheet& sheet = match.sheet;
    const GameRound& round = game_.round();
    const PatternResult result = judgeSheet(sheet, m.draws(), round.pattern);
    const CellMask winning = winningCells(round.pattern, result);
    for (int k = 1; k <= 25; ++k) {
        Label& cell = Lblcard(k);
        cell.setCaption(sheet.isFree(k) ? QStringLiteral("F") : QString::number(sheet.numbers[std::size_t(k)]));
        // "F" cells count as marked from the start.
        cell.setForeColor(result.lines.marked & cellBit(k) ? markColour : inkColour);
        cell.setBackColor(winning & cellBit(k) ? kLineBack : kCellBack);
    }
    complete_ = result.complete;
    claim_ = {.event = match.event.id, .serial = sheet.serial, .call = result.call, .number = result.number,
              .lines = result.lines.complete};
    QString caption = resultCaption(result, round.pattern);
    if (!note.isEmpty())
        caption += QLatin1Char('\n') + note;
    else if (const RoundWinner* won = round.winner(match.event.id, sheet.serial))
        caption += QCoreApplication::translate("frmatari", "\nこの回で当選済み%1").arg(prizeNote(won->prize));
    Label& kekka = *ctl().lblkekka;
    kekka.setCaption(caption);
    kekka.setForeColor(result.bingo() ? markColour : sys::windowText);
    kekka.announce();
    showRound();
}

void frmatari::refuse(const QString& why)
{
    matches_.clear();
    shown_ = -1;
    complete_ = false;
    showRound();
    FrmatariControls& c = ctl();
    for (int k = 1; k <= 25; ++k) {
        Label& cell = Lblcard(k);
        cell.setCaption(QString());
        cell.setForeColor(inkColour);
        cell.setBackColor(kCellBack);
    }
    c.Combo1->clear();
    c.Combo1->setVisible(false);
    c.lblinsatu->setVisible(false);
    c.lblkekka->setCaption(why);
    c.lblkekka->setForeColor(sys::windowText);
    c.lblkekka->announce();
    c.Text1->setFocus();
    c.Text1->selectAll();
}

} // namespace bingo
