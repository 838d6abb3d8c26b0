#include "windows/claim/frmitiran.h"

#include "core/game.h"
#include "storage/storage.h"
#include "windows/claim/claim_text.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QShortcut>

#include <array>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmitiran",
    .caption = QT_TRANSLATE_NOOP("frmitiran", "ビンゴ一覧"),
    .left = 9600, .top = 1200, .width = 10710, .height = 5700,
    .maxButton = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};
const FontSpec kCount{.face = "ＭＳ Ｐゴシック", .size = 14.25, .bold = true};

const LabelSpec kLabel1{.name = "Label1", .caption = QT_TRANSLATE_NOOP("frmitiran", "大会"), .left = 105, .top = 165, .width = 600, .height = 300,
                        .font = kGothic1125};
const ComboBoxSpec kCombo1{.name = "Combo1", .left = 735, .top = 105, .width = 9870, .height = 360,
                           .font = kGothic1125};
const LabelSpec kLblbingo{.name = "lblbingo", .caption = QT_TRANSLATE_NOOP("frmitiran", "ビンゴ 0 枚"), .left = 105, .top = 600, .width = 2550,
                          .height = 405, .fore = markColour, .font = kCount};
const LabelSpec kLblreach{.name = "lblreach", .caption = QT_TRANSLATE_NOOP("frmitiran", "リーチ 0 枚"), .left = 2745, .top = 600, .width = 2550,
                          .height = 405, .fore = 0xC00000, .font = kCount};
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmitiran", "コピー"), .left = 9345, .top = 570, .width = 1260,
                           .height = 465, .font = kGothic1125};
// The proportional face, where the letter O of a call (O-68) is round and wide and cannot be
// taken for the digit 0, as in the even-width face; its digits keep one width. Wider than the
// list it replaced, for the columns.
const GridSpec kGrid1{.name = "Grid1", .left = 105, .top = 1110, .width = 10500, .height = 4485,
                      .font = {"ＭＳ Ｐゴシック", 11.25}, .accessibleName = QT_TRANSLATE_NOOP("frmitiran", "ビンゴになったカード")};
// 通し番号, 回目, ナンバー, 当選 (a prize after its star); 列 takes the rest, beside the scroll bar: room for the four lines a
// call can complete at once.
constexpr std::array<Twips, 4> kGrid1Widths{1260, 1260, 1260, 1680};

} // namespace

frmitiran::frmitiran(WindowSystem& windows, Messages& messages, const Game& game, Storage& storage, SheetRequest& sheets)
    : FormOf(windows, kForm), messages_(messages), game_(game), m(game.record()), storage_(storage), sheets_(sheets)
{
}

void frmitiran::build(FrmitiranControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Label1 = new Label(client, kLabel1);
    c.Combo1 = new ComboBox(client, kCombo1, font);
    c.lblbingo = new Label(client, kLblbingo);
    c.lblreach = new Label(client, kLblreach);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Grid1 = new Grid(client, kGrid1, font);
    c.Grid1->setModel(&table_);
    c.Grid1->setColumnWidths(kGrid1Widths);
    // In the order in which the sheets completed until the operator sorts by another column.
    c.Grid1->sortByColumn(WinnersTable::Call, Qt::AscendingOrder);
    connect(c.Combo1, &QComboBox::activated, this, [this] { guarded([this] { Combo1_Click(); }); });
    onClick(c.Command1, [this] { Command1_Click(); });
    connect(c.Grid1, &QAbstractItemView::doubleClicked, this, [this] { guarded([this] { Grid1_DblClick(); }); });
    // Enter on a row is the keyboard's double click.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), c.Grid1, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
                this, [this] { guarded([this] { Grid1_DblClick(); }); });
}

void frmitiran::Form_Load()
{
    readEvents();
    placeChanged();
}

void frmitiran::Form_Unload()
{
    events_.clear();
    tracker_.reset();
    rows_.clear();
    table_.clear();
    followed_ = 0;
    failureTold_ = false;
    placeChanged();
}

void frmitiran::Combo1_Click()
{
    const int index = ctl().Combo1->currentIndex();
    if (index < 0 || std::size_t(index) >= events_.size())
        return;
    // The current event is followed as such: after a new event, the new one.
    chosen_ = events_[std::size_t(index)].current ? std::nullopt : std::optional(events_[std::size_t(index)].id);
    follow(std::size_t(index));
    placeChanged();
}

void frmitiran::Command1_Click()
{
    QGuiApplication::clipboard()->setText(ctl().Grid1->text());
}

void frmitiran::Grid1_DblClick()
{
    const QModelIndex row = ctl().Grid1->currentIndex();
    if (!row.isValid() || followed_ == 0)
        return;
    sheets_.checkSheet(table_.winnerAt(row.row()).serial, followed_);
}


void frmitiran::roundChanged()
{
    if (!loaded())
        return;
    if (tracker_ && tracker_->pattern() != game_.round().pattern) {
        // Every row may change: the list is written afresh.
        clearRows();
        tracker_->setPattern(game_.round().pattern);
    }
    showWinners();
}

void frmitiran::winnerConfirmed(const RoundWinner&)
{
    if (loaded())
        showWinners();
}

void frmitiran::winnerWithdrawn(const RoundWinner&)
{
    if (loaded())
        showWinners();
}

void frmitiran::gameRestored()
{
    if (!loaded())
        return;
    // The calls and the round are those of another game.
    clearRows();
    if (eventsChanged()) {
        readEvents();
        return;
    }
    if (tracker_) {
        tracker_->setPattern(game_.round().pattern);
        tracker_->rebuild(m.draws());
    }
    showWinners();
}

void frmitiran::drawn(int number)
{
    if (!loaded())
        return;
    // A run printed since is in the list from now on; reading it again includes this draw.
    if (eventsChanged()) {
        readEvents();
        return;
    }
    if (!tracker_)
        return;
    tracker_->draw(Integer(number));
    showWinners();
}

void frmitiran::newGame()
{
    if (!loaded())
        return;
    clearRows();
    if (eventsChanged()) {
        readEvents();
        return;
    }
    if (tracker_) {
        tracker_->setPattern(game_.round().pattern);
        tracker_->newGame();
    }
    showWinners();
}

WindowPlace frmitiran::place()
{
    WindowPlace p;
    p.state = stateOf(loaded(), visible());
    if (chosen_)
        p.detail.insert(QStringLiteral("event"), qint64(*chosen_));
    return p;
}

void frmitiran::restorePlace(const WindowPlace& place)
{
    Unload();
    chosen_.reset();
    if (place.detail.contains(QStringLiteral("event")))
        chosen_ = place.detail.value(QStringLiteral("event")).toInteger();
    if (place.state == WindowState::Unloaded)
        return;
    Load();
    if (place.state == WindowState::Shown)
        Show();
}

void frmitiran::sheetsPrinted(std::int64_t)
{
    // The run's sheets count at once, as they do on the venue display.
    if (loaded() && eventsChanged())
        readEvents();
}

void frmitiran::eventStarted()
{
    if (loaded())
        readEvents();
}

void frmitiran::readEvents()
{
    FrmitiranControls& c = ctl();
    StorageResult<std::vector<Event>> found = storage_.ledger().events();
    if (const QString notice = storage_.untoldNotice(); !notice.isEmpty())
        messages_.notify(Notice::Problem, notice);
    c.Combo1->clear();
    events_.clear();
    tracker_.reset();
    if (!found.ok()) {
        c.Combo1->setPlaceholderText(QCoreApplication::translate("frmitiran", "記録を読めません"));
        tellFailure(found.status.reason);
        follow(0);
        return;
    }
    events_ = std::move(found.value);
    std::size_t index = 0;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        c.Combo1->addItem(eventCaption(events_[i], events_));
        if (chosen_ && events_[i].id == *chosen_)
            index = i;
    }
    c.Combo1->setPlaceholderText(QCoreApplication::translate("frmitiran", "印刷したカードの記録がありません"));
    if (!events_.empty())
        c.Combo1->setCurrentIndex(int(index));
    follow(index);
}

void frmitiran::follow(std::size_t index)
{
    tracker_.reset();
    clearRows();
    followed_ = 0;
    if (index < events_.size()) {
        StorageResult<std::vector<PrintedSheet>> sheets = storage_.ledger().eventSheets(events_[index].id);
        if (sheets.ok()) {
            followed_ = events_[index].id;
            tracker_ = std::make_unique<WinnersTracker>(std::move(sheets.value), game_.round().pattern);
            tracker_->rebuild(m.draws());
        } else {
            tellFailure(sheets.status.reason);
        }
    }
    showWinners();
}

bool frmitiran::eventsChanged() const
{
    const StorageResult<std::vector<Event>> now = storage_.ledger().events();
    return now.ok() && now.value != events_;
}

void frmitiran::clearRows()
{
    table_.clear();
    rows_.clear();
}

void frmitiran::showWinners()
{
    FrmitiranControls& c = ctl();
    const std::vector<Winner> none;
    const std::vector<Winner>& winners = tracker_ ? tracker_->winners() : none;
    // The winners come in the order in which they completed, so a draw only adds rows at the
    // end; a row already there changes only when its sheet completes another line or is
    // confirmed.
    rows_.update(winners, game_.round(), followed_);
    const std::vector<WinnerRow>& rows = rows_.rows();
    std::vector<QString> marks;
    marks.reserve(rows.size());
    // A winner of the round: its prize, or that it is one.
    for (const WinnerRow& row : rows)
        marks.push_back(row.confirmed == 0 ? QString()
                        : QStringLiteral("★") + (row.prize.isEmpty() ? QCoreApplication::translate("frmitiran", "当選") : row.prize));
    table_.update(winners, tracker_ ? tracker_->pattern() : game_.round().pattern, marks);
    c.lblbingo->setCaption(QCoreApplication::translate("frmitiran", "ビンゴ %1 枚").arg(tracker_ ? tracker_->bingoCount() : 0));
    c.lblreach->setCaption(QCoreApplication::translate("frmitiran", "リーチ %1 枚").arg(tracker_ ? tracker_->reachCount() : 0));
}

void frmitiran::tellFailure(const QString& reason)
{
    if (failureTold_)
        return;
    failureTold_ = true;
    messages_.notify(Notice::Problem, QCoreApplication::translate("frmitiran", "ビンゴ一覧を作れません。\n") + reason);
}

} // namespace bingo
