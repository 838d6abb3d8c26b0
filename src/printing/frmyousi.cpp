/*
 * Lets the operator pick printer, paper, cards per page and ink saving, and stores the choice when
 * OK is pressed. Loading fills the lists with what was kept last time and asks the print system
 * for its queues; the answer fills the printer list again. Each filling or change of the printer
 * list leads to a paper request for the selected printer. Answers come through callbacks, so every
 * request has a number and an outdated answer is dropped. Combo1's item data, not its text, names
 * the printer, and an empty name means the PDF file.
 */
#include "printing/frmyousi.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace bingo {

namespace {

// The check box ends at 2850 + 330 = 3180, so this height leaves no room for lbljoutai, which runs
// from 3240 to 3870; tell() makes the dialog taller.
const FormSpec kForm{
    .name = "frmyousi",
    .caption = QT_TRANSLATE_NOOP("frmyousi", "用紙とプリンター"),
    .left = 3600, .top = 4200, .width = 4800, .height = 3330,
    .controlBox = false,
};

const LabelSpec kLabel1{.name = "Label1", .caption = QT_TRANSLATE_NOOP("frmyousi", "プリンター"), .left = 210, .top = 270, .width = 1050, .height = 300};
const ComboBoxSpec kCombo1{.name = "Combo1", .left = 1260, .top = 180, .width = 3330, .height = 420};
const LabelSpec kLabel2{.name = "Label2", .caption = QT_TRANSLATE_NOOP("frmyousi", "用紙"), .left = 210, .top = 810, .width = 1050, .height = 300};
const ComboBoxSpec kCombo2{.name = "Combo2", .left = 1260, .top = 720, .width = 3330, .height = 420};
const FrameSpec kFrame1{.name = "Frame1", .caption = QT_TRANSLATE_NOOP("frmyousi", "1 ページのカード枚数"), .left = 210, .top = 1320, .width = 2415,
                        .height = 1380};
const CheckSpec kOption1{.name = "Option1", .caption = QT_TRANSLATE_NOOP("frmyousi", "1 枚"), .left = 210, .top = 330, .width = 900, .height = 300};
const CheckSpec kOption2{.name = "Option2", .caption = QT_TRANSLATE_NOOP("frmyousi", "2 枚"), .left = 210, .top = 660, .width = 900, .height = 300};
const CheckSpec kOption3{.name = "Option3", .caption = QT_TRANSLATE_NOOP("frmyousi", "4 枚"), .left = 210, .top = 990, .width = 900, .height = 300};
const CheckSpec kCheck1{.name = "Check1", .caption = QT_TRANSLATE_NOOP("frmyousi", "インク節約（背景の色を印刷しない）"), .left = 210, .top = 2850,
                        .width = 4380, .height = 330};
const ButtonSpec kCommand1{.name = "Command1", .caption = "OK", .left = 2940, .top = 1425, .width = 1650, .height = 495};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frmyousi", "キャンセル"), .left = 2940, .top = 2100, .width = 1650,
                           .height = 495};
// Below the check box, on a line that the dialog grows by only when there is something to say.
// Two lines of it, in the tallest of the faces that stand in for the design's.
const LabelSpec kLbljoutai{.name = "lbljoutai", .left = 210, .top = 3240, .width = 4380, .height = 630, .fore = 0x0000C0,
                           .font = {"ＭＳ Ｐゴシック", 9}, .visible = false};
// 3960: the top and height of kLbljoutai plus a margin of 90. Change these numbers together with
// that label's.
constexpr Twips kWithProblemHeight = 3240 + 630 + 90;

const char kPdf[] = QT_TRANSLATE_NOOP("frmyousi", "PDF に保存");
const char kAsking[] = QT_TRANSLATE_NOOP("frmyousi", "（プリンターを問い合わせています…）");

// Text for display: queue "lp1" with the description "Office", if it is the default, reads
// "lp1（Office）［既定］". listQueues() looks printers up by the item data, so this wording can change
// freely.
QString queueCaption(const PrintQueue& q)
{
    QString caption = q.name;
    if (!q.description.isEmpty() && q.description != q.name)
        caption += QCoreApplication::translate("frmyousi", "（%1）").arg(q.description);
    if (q.isDefault)
        caption += QCoreApplication::translate("frmyousi", "［既定］");
    return caption;
}

} // namespace

frmyousi::frmyousi(WindowSystem& windows, Messages& messages, SettingsStore& settings, Printer& printer)
    : FormOf(windows, kForm), messages_(messages), settings_(settings), printer_(printer)
{
}

void frmyousi::build(FrmyousiControls& c, QWidget* client)
{
    const QFont font = windowFont();
    // Made in tab order: the printer, its paper, the cards a page, ink saving, the buttons.
    c.Label1 = new Label(client, kLabel1);
    c.Combo1 = new ComboBox(client, kCombo1, font);
    c.Label2 = new Label(client, kLabel2);
    c.Combo2 = new ComboBox(client, kCombo2, font);
    c.Frame1 = new Frame(client, kFrame1, font);
    c.Option1 = new OptionButton(c.Frame1, kOption1, font);
    c.Option2 = new OptionButton(c.Frame1, kOption2, font);
    c.Option3 = new OptionButton(c.Frame1, kOption3, font);
    c.Check1 = new CheckBox(client, kCheck1, font);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.lbljoutai = new Label(client, kLbljoutai);
    c.Combo1->setFocus();
    bindKeys(c.Command1, c.Command2);

    // The signal also comes when code changes the index, not just the operator, which is why
    // listQueues() blocks it.
    connect(c.Combo1, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { Combo1_Click(); }); });
    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
}

void frmyousi::Form_Load()
{
    kept_ = readPaperChoice(*settings_.openSettings());
    // A choice made in an earlier opening must not outrank the kept printer in listQueues(), so
    // this is reset before the call.
    printerChosen_ = false;
    FrmyousiControls& c = ctl();
    listQueues({}, false);
    // Anything but 4 or 2, including nothing kept, selects one card a page.
    const int perPage = kept_ ? kept_->perPage : 1;
    (perPage == 4 ? c.Option3 : perPage == 2 ? c.Option2 : c.Option1)->setChecked(true);
    c.Check1->setChecked(kept_ && kept_->inkSaving);
    // If the dialog is opened again while question 1 is out, the counter stands at 2 and the late
    // answer 1 is dropped, although the dialog is loaded.
    const int asked = ++queuesAsked_;
    printer_.askQueues(*c.Combo1, [this, asked](std::optional<std::vector<PrintQueue>> queues) {
        if (!loaded() || asked != queuesAsked_)
            return;
        if (!queues)
            tell(QCoreApplication::translate("frmyousi", "印刷システム（CUPS）が応答しません。プリンターは選べませんが、PDF には保存できます。"));
        // No answer is treated as an empty list, which removes the waiting line and leaves the PDF
        // file to choose.
        listQueues(queues.value_or(std::vector<PrintQueue>{}), true);
    });
}

void frmyousi::listQueues(const std::vector<PrintQueue>& queues, bool answered)
{
    FrmyousiControls& c = ctl();
    // The printer the operator has chosen meanwhile stays chosen, else the one kept, else the
    // default one: the first.
    const std::optional<QString> wanted = printerChosen_ ? std::optional(c.Combo1->currentData().toString())
        : kept_                                          ? std::optional(kept_->printer)
                                                         : std::nullopt;
    // Read before listPapers() clears Combo2. Just after loading Combo2 is empty and the index is
    // -1, so sizes left from an earlier opening are not used and the kept paper is.
    const int at = c.Combo2->currentIndex();
    const QString paper = at >= 0 && std::size_t(at) < sizes_.size() ? paperLabel(sizes_[std::size_t(at)])
        : kept_                                                       ? paperLabel(kept_->paper)
                                                                      : QString();
    {
        // The papers are listed once the printer is selected.
        const QSignalBlocker quiet(c.Combo1);
        // Unblocked, clearing and the first addItem would change the index and run Combo1_Click(),
        // which would set printerChosen_ as if the operator had chosen.
        c.Combo1->clear();
        for (const PrintQueue& q : queues)
            c.Combo1->addItem(queueCaption(q), q.name);
        c.Combo1->addItem(QCoreApplication::translate("frmyousi", kPdf), QString());
        int selected = 0;
        // An empty name is a choice too, the PDF file, and is looked up like a queue. No value
        // means nothing was chosen or kept, and row 0 stands.
        if (wanted) {
            selected = c.Combo1->findData(*wanted);
            // A printer that has gone since it was chosen stays the choice until the
            // operator makes another: the print run will say that it is not there.
            if (selected < 0) {
                // The remark goes into the text while the data keeps the bare name, so OK stores
                // the printer's name unchanged.
                c.Combo1->insertItem(0, answered ? QCoreApplication::translate("frmyousi", "%1（見つかりません）").arg(*wanted) : *wanted, *wanted);
                selected = 0;
            }
        }
        if (!answered) {
            // This line's data is empty like the PDF file's, but it comes after it, and findData()
            // returns the first match. It is disabled so that it cannot be picked.
            c.Combo1->addItem(QCoreApplication::translate("frmyousi", kAsking), QString());
            if (auto* items = qobject_cast<QStandardItemModel*>(c.Combo1->model()))
                items->item(c.Combo1->count() - 1)->setEnabled(false);
        }
        c.Combo1->setCurrentIndex(selected);
    }
    // The blocked signal has not run Combo1_Click(), so the papers are asked for here.
    listPapers(paper);
}

void frmyousi::Combo1_Click()
{
    printerChosen_ = true;
    // The paper is carried to the new printer by its label. If none is listed yet, the label is
    // empty and the new printer's usual size is selected.
    const int at = ctl().Combo2->currentIndex();
    listPapers(at >= 0 && std::size_t(at) < sizes_.size() ? paperLabel(sizes_[std::size_t(at)]) : QString());
}

void frmyousi::listPapers(const QString& preferred)
{
    FrmyousiControls& c = ctl();
    const QString queue = c.Combo1->currentData().toString();
    // Until the printer has said its sizes: the one kept for it, if any.
    sizes_.clear();
    c.Combo2->clear();
    // The kept paper belongs to the kept printer, so another queue starts with an empty list, and
    // OK does nothing until its sizes arrive.
    if (kept_ && !queue.isEmpty() && kept_->printer == queue) {
        sizes_.push_back(kept_->paper);
        c.Combo2->addItem(paperLabel(kept_->paper));
    }
    const int asked = ++papersAsked_;
    printer_.askPapers(queue, *c.Combo2, [this, asked, queue, preferred](std::optional<PaperOffer> offer) {
        if (!loaded() || asked != papersAsked_)
            return;
        if (!offer)
            tell(QCoreApplication::translate("frmyousi", "プリンター「%1」が応答しません。用紙は PDF の大きさから選べます。").arg(queue));
        showPapers(offer.value_or(PaperOffer{.sizes = pdfPaperSizes(), .usual = 0}), preferred);
    });
}

void frmyousi::showPapers(const PaperOffer& offer, const QString& preferred)
{
    FrmyousiControls& c = ctl();
    // sizes_ and Combo2 are refilled together, because OK uses Combo2's index to read sizes_.
    sizes_ = offer.sizes;
    c.Combo2->clear();
    // usual is an index into the offered sizes. It stands unless a label equals the preferred one:
    // with usual 0 and a match at row 3, row 3 is selected.
    int selected = offer.usual;
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        const QString label = paperLabel(sizes_[i]);
        c.Combo2->addItem(label);
        if (label == preferred)
            selected = int(i);
    }
    c.Combo2->setCurrentIndex(selected);
}

void frmyousi::tell(const QString& problem)
{
    FrmyousiControls& c = ctl();
    c.lbljoutai->setCaption(problem);
    if (!c.lbljoutai->visibleFlag()) {
        c.lbljoutai->setVisible(true);
        setClientHeight(kWithProblemHeight);
    }
}

void frmyousi::Command1_Click()
{
    FrmyousiControls& c = ctl();
    const int paper = c.Combo2->currentIndex();
    // The index is -1 while no paper is listed. The dialog then stays open and nothing is written.
    if (paper < 0 || std::size_t(paper) >= sizes_.size())
        return;
    PaperChoice choice;
    choice.printer = c.Combo1->currentData().toString();
    choice.paper = sizes_[std::size_t(paper)];
    choice.perPage = c.Option3->isChecked() ? 4 : c.Option2->isChecked() ? 2 : 1;
    choice.inkSaving = c.Check1->isChecked();
    std::unique_ptr<QSettings> settings = settings_.openSettings();
    // A file that cannot be read holds no choice, and its error would stay with the settings
    // and hide how the write went.
    if (settings->status() == QSettings::FormatError) {
        // The name is taken first, since reset() destroys the object that knows it.
        const QString file = settings->fileName();
        settings.reset();
        QFile::remove(file);
        settings = settings_.openSettings();
    }
    writePaperChoice(*settings, choice);
    // QSettings may put off writing; sync() writes now, so that the status below covers this
    // choice.
    settings->sync();
    // A choice that is not kept is not the choice: the print run goes by what is kept. The
    // dialog stays for another try or "キャンセル".
    if (settings->status() != QSettings::NoError) {
        messages_.notify(Notice::Problem, QCoreApplication::translate("frmyousi", "用紙とプリンターの設定をファイル %1 に保存できませんでした。\n"
                                                   "設定は前のままです。")
                                        .arg(settings->fileName()));
        return;
    }
    Unload();
}

void frmyousi::Command2_Click()
{
    // Nothing is stored before OK, so closing is enough to drop the changes. An answer still to
    // come fails the loaded() test.
    Unload();
}

} // namespace bingo
