/*
 * Asks the operator to confirm the start of a new event and carries it out. The question is put
 * together from the ledger when the dialog loads, so it names the serials the current event has
 * used. Confirming records the event in the ledger, sets the print dialog's serial count to zero,
 * closes the window and then tells the game's listeners, in that order. Cancelling only closes the
 * window.
 */
#include "printing/frmtaikai.h"

#include "printing/frminsatu.h"
#include "storage/storage.h"

#include <QCoreApplication>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frmtaikai",
    .caption = QT_TRANSLATE_NOOP("frmtaikai", "新しい大会"),
    .left = 2400, .top = 4500, .width = 7980, .height = 2295,
    .controlBox = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};

// Four lines: what happens, the serials printed so far, where they can still be checked, and
// where the next ones start.
const LabelSpec kLabel1{.name = "Label1", .left = 210, .top = 210, .width = 7560, .height = 1320, .font = kGothic1125};
const ButtonSpec kCommand1{.name = "Command1", .caption = QT_TRANSLATE_NOOP("frmtaikai", "新しい大会を始める"), .left = 3780, .top = 1650,
                           .width = 2100, .height = 480, .font = kGothic1125};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmtaikai", "キャンセル"), .left = 6090, .top = 1650, .width = 1680,
                           .height = 480, .font = kGothic1125};

// The range of serials printed so far: 1 gives a single number, 250 gives 1〜250. Callers pass only
// values above 0, as a range ending at 0 would make no sense.
QString serials(std::int64_t last)
{
    return last == 1 ? QCoreApplication::translate("frmtaikai", "通し番号 1") : QCoreApplication::translate("frmtaikai", "通し番号 1〜%1").arg(last);
}

} // namespace

frmtaikai::frmtaikai(WindowSystem& windows, Clocks& clocks, Messages& messages, Storage& storage, frminsatu& printRun,
                     const GameEvents& events)
    : FormOf(windows, kForm),
      clocks_(clocks),
      messages_(messages),
      storage_(storage),
      frminsatu_(printRun),
      events_(events)
{
}

void frmtaikai::build(FrmtaikaiControls& c, QWidget* client)
{
    const QFont font = windowFont();
    c.Label1 = new Label(client, kLabel1);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    // The answer that changes nothing has the focus, so that a stray Enter keeps the event.
    c.Command2->setFocus();
    bindKeys(nullptr, c.Command2);
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
}

void frmtaikai::Form_Load()
{
    ctl().Label1->setCaption(question());
}

QString frmtaikai::question()
{
    QString text = QCoreApplication::translate("frmtaikai", "新しい大会を始めます。\n");
    const StorageResult<Event> event = storage_.ledger().currentEvent();
    const StorageResult<std::int64_t> last = storage_.ledger().lastSerial();
    // Both answers are needed for the full text. When either fails, the print dialog's own count
    // stands in for the ledger's, and the operator is warned that its serials will come up again.
    if (!event.ok() || !last.ok()) {
        text += QCoreApplication::translate("frmtaikai", "記録を使えないため、大会は記録されません。");
        if (frminsatu_.insatumaime > 0)
            text += QCoreApplication::translate("frmtaikai", "\nこの起動で印刷した%1 と同じ通し番号を、また使うことになります。")
                        .arg(serials(frminsatu_.insatumaime));
    } else {
        const QString since = event.value.started.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
        if (last.value > 0)
            text += QCoreApplication::translate("frmtaikai", "今の大会（%1 から）の%2 のカードは、\n当たり確認とビンゴ一覧で「前の大会」のカードと"
                                   "して確かめられます。")
                        .arg(since, serials(last.value));
        else
            text += QCoreApplication::translate("frmtaikai", "今の大会（%1 から）では、まだカードを印刷していません。").arg(since);
    }
    return text + QCoreApplication::translate("frmtaikai", "\n次に印刷するカードの通し番号は 1 からです。");
}

void frmtaikai::Command1_Click()
{
    // Without a database the event goes unrecorded, as the question said, but the serials still
    // start over. If recording fails, the early return leaves the count and the listeners alone,
    // so the current event goes on.
    if (storage_.database().available()) {
        const StorageResult<Event> started = storage_.ledger().startEvent(clocks_.now());
        if (!started.ok()) {
            Unload();
            messages_.notify(Notice::Problem, QCoreApplication::translate("frmtaikai", "新しい大会を始められませんでした。今の大会が続きます。\n") +
                                            started.status.reason);
            return;
        }
    }
    // The print dialog falls back on this count when it cannot read the ledger; left at 250, the
    // next run would then go on from there instead of from 1.
    frminsatu_.insatumaime = 0;
    Unload();
    events_.tell([](GameListener& l) { l.eventStarted(); });
}

void frmtaikai::Command2_Click()
{
    Unload();
}

} // namespace bingo
