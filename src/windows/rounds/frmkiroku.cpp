/*
 * Shows the stored record of one event at a time and saves it to a file. readEvents fills events_
 * and the combo box in the same order, so an index in the box is also one in events_, and
 * showRecord loads that event's rounds into record_ and lists them. Game events arrive while the
 * window is loaded or are ignored. An empty chosen_ means that the current event is followed, and
 * readable_ tells save whether the last read of the rounds succeeded.
 */
#include "windows/rounds/frmkiroku.h"

#include "storage/storage.h"
#include "windows/claim/claim_text.h"
#include "windows/rounds/kiroku_files.h"
#include "windows/rounds/round_record.h"

#include <QCoreApplication>
#include <QDir>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmkiroku",
    .caption = QT_TRANSLATE_NOOP("frmkiroku", "大会の記録"),
    .left = 1800, .top = 1200, .width = 9300, .height = 6645,
    .maxButton = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};

const LabelSpec kLabel1{.name = "Label1", .caption = QT_TRANSLATE_NOOP("frmkiroku", "大会"), .left = 105, .top = 165, .width = 600, .height = 300,
                        .font = kGothic1125};
const ComboBoxSpec kCombo1{.name = "Combo1", .left = 735, .top = 105, .width = 8460, .height = 360,
                           .font = kGothic1125};
// The proportional face, where the letter O of a call (O-68) cannot be taken for the digit 0.
const ListBoxSpec kList1{.name = "List1", .left = 105, .top = 570, .width = 9090, .height = 4830,
                         .font = {"ＭＳ Ｐゴシック", 10.5}, .accessibleName = QT_TRANSLATE_NOOP("frmkiroku", "大会の記録")};
// Room for a long path, which wraps.
const LabelSpec kLblkekka{.name = "lblkekka", .left = 105, .top = 5490, .width = 9090, .height = 540,
                          .font = {"ＭＳ Ｐゴシック", 9.75}};
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmkiroku", "PDF で保存"), .left = 105, .top = 6090, .width = 1800,
                           .height = 450};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmkiroku", "CSV で保存"), .left = 2010, .top = 6090, .width = 1800,
                           .height = 450};
const ButtonSpec kCommand3{.name = "Command3", .caption = QT_TRANSLATE_NOOP("frmkiroku", "閉じる"), .left = 7725, .top = 6090, .width = 1470,
                           .height = 450};

} // namespace

frmkiroku::frmkiroku(WindowSystem& windows, Clocks& clocks, Messages& messages, std::function<QString()> documents,
                     Storage& storage, RoundRecord& record)
    : FormOf(windows, kForm),
      clocks_(clocks),
      messages_(messages),
      documents_(std::move(documents)),
      storage_(storage),
      roundRecord_(record)
{
}

void frmkiroku::build(FrmkirokuControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Label1 = new Label(client, kLabel1);
    c.Combo1 = new ComboBox(client, kCombo1, font);
    c.List1 = new ListBox(client, kList1, font);
    c.lblkekka = new Label(client, kLblkekka);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.Command3 = new CommandButton(client, kCommand3, font);
    bindKeys(nullptr, c.Command3);
    // activated is sent for a choice by the user and not for changes made in code, so filling the
    // box in readEvents does not count as a choice.
    connect(c.Combo1, &QComboBox::activated, this, [this] { guarded([this] { Combo1_Click(); }); });
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
    onClick(c.Command3, [this] { Command3_Click(); });
}

void frmkiroku::Form_Load()
{
    readEvents();
}

void frmkiroku::Form_Unload()
{
    // Without chosen_ the window follows the current event when it is next opened, and without
    // readable_ nothing can be saved until a record has been read.
    events_.clear();
    chosen_.reset();
    record_ = {};
    readable_ = false;
}

void frmkiroku::Combo1_Click()
{
    const int index = ctl().Combo1->currentIndex();
    // The index is -1 when nothing is selected in the box.
    if (index < 0 || std::size_t(index) >= events_.size())
        return;
    // The current event is followed as such: after a new event, the new one.
    chosen_ = events_[std::size_t(index)].current ? std::nullopt : std::optional(events_[std::size_t(index)].id);
    showRecord(std::size_t(index));
}

void frmkiroku::Command1_Click()
{
    save(saveRecordPdf);
}

void frmkiroku::Command2_Click()
{
    save(saveRecordCsv);
}

void frmkiroku::save(Writer writer)
{
    // After a failed read record_ can still hold the rounds of an event shown earlier, so nothing
    // is written from it.
    if (!readable_)
        return;
    const QString folder = documents_();
    // mkpath makes missing parent folders too and also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        tellSaved({.status = Status::failed(
                       QCoreApplication::translate("frmkiroku", "記録を置くフォルダー %1 を作れませんでした。何も保存されていません。").arg(folder))});
        return;
    }
    // What is saved is record_ as last read, without another look at the storage, so the file
    // agrees with the list.
    tellSaved(writer(record_, folder, fileStem(), systemDiskCalls()));
}

void frmkiroku::Command3_Click()
{
    Unload();
}

void frmkiroku::drawn(int)
{
    follow();
}

void frmkiroku::newGame()
{
    follow();
}

void frmkiroku::eventStarted()
{
    // A new event changes the list of events itself, so follow would not be enough here: it
    // searches only the events already read.
    if (loaded())
        readEvents();
}

void frmkiroku::roundChanged()
{
    follow();
}

void frmkiroku::winnerConfirmed(const RoundWinner&)
{
    follow();
}

void frmkiroku::winnerWithdrawn(const RoundWinner&)
{
    follow();
}

void frmkiroku::gameRestored()
{
    follow();
}

void frmkiroku::follow()
{
    // An older event's record does not change with the game.
    if (!loaded() || chosen_)
        return;
    for (std::size_t i = 0; i < events_.size(); ++i)
        if (events_[i].current)
            showRecord(i);
}

void frmkiroku::readEvents()
{
    FrmkirokuControls& c = ctl();
    StorageResult<std::vector<Event>> found = storage_.ledger().playedEvents();
    c.Combo1->clear();
    events_.clear();
    if (!found.ok()) {
        c.Combo1->setPlaceholderText(QCoreApplication::translate("frmkiroku", "記録を読めません"));
        c.List1->clear();
        readable_ = false;
        c.lblkekka->setCaption(QCoreApplication::translate("frmkiroku", "大会の記録を読めません。\n") + found.status.reason);
        return;
    }
    events_ = std::move(found.value);
    // The chosen event is found by its id, as its place can move. If it stood at index 1 and a new
    // event now comes before it, the loop finds it at index 2. With no choice, or an id that is
    // gone, the first entry is shown.
    std::size_t index = 0;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        c.Combo1->addItem(eventCaption(events_[i], events_));
        if (chosen_ && events_[i].id == *chosen_)
            index = i;
    }
    if (!events_.empty())
        c.Combo1->setCurrentIndex(int(index));
    showRecord(index);
}

void frmkiroku::showRecord(std::size_t index)
{
    FrmkirokuControls& c = ctl();
    // With no events readEvents passes index 0, which is not below the size of 0, so it ends here.
    if (index >= events_.size())
        return;
    // What the game has done up to now is in the record before it is read.
    if (events_[index].current)
        roundRecord_.writeNow();
    StorageResult<std::vector<Round>> rounds = storage_.rounds().ofEvent(events_[index].id);
    // Set on each read, so a later good read allows saving again after a failed one. On failure
    // record_ is left untouched and only the list is cleared.
    readable_ = rounds.ok();
    if (!readable_) {
        c.List1->clear();
        c.lblkekka->setCaption(QCoreApplication::translate("frmkiroku", "大会の記録を読めません。\n") + rounds.status.reason);
        return;
    }
    record_ = {events_[index], std::move(rounds.value)};
    const QStringList lines = recordLines(record_);
    // Written afresh only when it changed, so that a draw leaves the operator's place in it.
    QStringList shown;
    for (int i = 0; i < c.List1->count(); ++i)
        shown << c.List1->item(i)->text();
    if (shown == lines)
        return;
    // Has to be taken before clear, which would make the count 0 and this true at every change.
    // currentRow is -1 while no line is selected, so an untouched list is scrolled to its newest
    // lines, while one with a selected line is not.
    const bool atEnd = c.List1->count() == 0 || c.List1->currentRow() < 0;
    c.List1->clear();
    c.List1->addItems(lines);
    if (atEnd)
        c.List1->scrollToBottom();
}

QString frmkiroku::fileStem()
{
    // The time is turned into local time first, so the name carries the hour of the operator's own
    // clock.
    return QStringLiteral("marlop-bingo-kiroku-%1")
        .arg(clocks_.now().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

void frmkiroku::tellSaved(const Result<QString>& saved)
{
    // Success puts the path in the label. Failure puts only a short line there and sends the full
    // reason through messages_, so it is not squeezed into the label.
    Label& kekka = *ctl().lblkekka;
    if (saved.ok()) {
        kekka.setCaption(QCoreApplication::translate("frmkiroku", "保存しました：%1").arg(QDir::toNativeSeparators(saved.value)));
        return;
    }
    kekka.setCaption(QCoreApplication::translate("frmkiroku", "保存できませんでした。"));
    messages_.notify(Notice::Problem, saved.status.reason);
}

} // namespace bingo
