#include "printing/frminsatu.h"

#include "core/paper.h"
#include "platform/logging.h"
#include "platform/printer.h"
#include "platform/progress.h"
#include "printing/frmprint.h"
#include "printing/print_run.h"
#include "storage/storage.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

namespace bingo {

namespace {

const FormSpec kForm{
    .name = "frminsatu",
    .caption = QT_TRANSLATE_NOOP("frminsatu", "印刷の設定"),
    .left = 3825, .top = 5475, .width = 4320, .height = 2415,
    .controlBox = false,
};

const FontSpec kGothic1125{"ＭＳ Ｐゴシック", 11.25};

const TextBoxSpec kText1{.name = "Text1", .left = 2100, .top = 105, .width = 960, .height = 435,
                         .font = {"ＭＳ Ｐゴシック", 14.25}, .align = Align::Right, .maxLength = 3,
                         .accessibleName = QT_TRANSLATE_NOOP("frminsatu", "印刷枚数")};
const LabelSpec kLabel1{.name = "Label1", .caption = QT_TRANSLATE_NOOP("frminsatu", "印刷枚数"), .left = 945, .top = 210, .width = 1170, .height = 330,
                        .font = kGothic1125};
const ButtonSpec kCommand1{.name = "Command1", .caption = "OK", .left = 105, .top = 840, .width = 1170, .height = 540};
const ButtonSpec kCommand2{.name = "Command2", .caption = QT_TRANSLATE_NOOP("frminsatu", "キャンセル"), .left = 105, .top = 1680, .width = 1170,
                           .height = 540};
const FrameSpec kFrame1{.name = "Frame1", .caption = QT_TRANSLATE_NOOP("frminsatu", "フリー｢F｣数の設定"), .left = 1470, .top = 735, .width = 2745,
                        .height = 1590};
const CheckSpec kOption1{.name = "Option1", .caption = QT_TRANSLATE_NOOP("frminsatu", "フリー｢F｣無し"), .left = 210, .top = 315, .width = 2115,
                         .height = 330};
const CheckSpec kOption3{.name = "Option3", .caption = QT_TRANSLATE_NOOP("frminsatu", "センター＋１ヶ所フリー｢F｣"), .left = 210, .top = 735,
                         .width = 2430, .height = 330};
const CheckSpec kOption4{.name = "Option4", .caption = QT_TRANSLATE_NOOP("frminsatu", "センター＋２ヶ所フリー｢F｣"), .left = 210, .top = 1050,
                         .width = 2325, .height = 435};
const LabelSpec kLabel2{.name = "Label2", .caption = QT_TRANSLATE_NOOP("frminsatu", "枚"), .left = 3150, .top = 210, .width = 435, .height = 330,
                        .font = kGothic1125};
// In the free band between the count box and the frame.
const LabelSpec kLblerror{.name = "lblerror", .left = 945, .top = 540, .width = 3270, .height = 195, .fore = 0x0000C0,
                          .font = {"ＭＳ Ｐゴシック", 9}, .visible = false};
// Below the design's inside, which grows by this line only once a paper has been chosen:
// until then the dialog is as designed.
const LabelSpec kLblyousi{.name = "lblyousi", .left = 105, .top = 2415, .width = 4110, .height = 300,
                          .font = {"ＭＳ Ｐゴシック", 9.75}, .visible = false};
constexpr Twips kWithPaperHeight = 2415 + 330;

// A run that has taken this long shows its progress for the rest of its sheets, redrawn at
// this pace: often enough to follow and to stop, rarely enough to cost the run nothing.
constexpr std::int64_t kProgressAfterMs = 500;
constexpr std::int64_t kProgressEveryMs = 100;

// The count box's text as a whole number of sheets. Blanks around it do not count, and
// full-width digits and signs read as their plain forms, as a Japanese input method types
// them. No value, with the reason in why, when the text is no whole number.
std::optional<int> readCount(const QString& text, QString& why)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        why = QCoreApplication::translate("frminsatu", "枚数を入力してください");
        return std::nullopt;
    }
    QString plain;
    for (QChar ch : trimmed) {
        const char16_t u = ch.unicode();
        if (u >= u'０' && u <= u'９')
            plain += QChar(u'0' + (u - u'０'));
        else if (u == u'＋')
            plain += QLatin1Char('+');
        else if (u == u'－' || u == u'−')
            plain += QLatin1Char('-');
        else
            plain += ch;
    }
    const qsizetype first = plain.front() == QLatin1Char('+') || plain.front() == QLatin1Char('-') ? 1 : 0;
    bool digits = plain.size() > first;
    for (qsizetype i = first; i < plain.size() && digits; ++i)
        digits = plain[i] >= QLatin1Char('0') && plain[i] <= QLatin1Char('9');
    bool ok = false;
    const int value = digits ? plain.toInt(&ok) : 0;
    if (!ok) {
        why = QCoreApplication::translate("frminsatu", "枚数は数字で入力してください");
        return std::nullopt;
    }
    return value;
}

} // namespace

frminsatu::frminsatu(WindowSystem& windows, Clocks& clocks, Messages& messages, SettingsStore& settings, Printer& printer,
                     RandomSource& random, FontCheck& fonts, Module1& game, frmprint& sheet, Storage& storage,
                     const GameEvents& events)
    : FormOf(windows, kForm),
      clocks_(clocks),
      messages_(messages),
      settings_(settings),
      printer_(printer),
      random_(random),
      fonts_(fonts),
      m(game),
      frmprint_(sheet),
      storage_(storage),
      events_(events)
{
}

void frminsatu::build(FrminsatuControls& c, QWidget* client)
{
    const QFont font = windowFont();
    // Made in tab order, so that Tab walks the design's order from the count box.
    c.Text1 = new TextBox(client, kText1, font);
    c.Label1 = new Label(client, kLabel1);
    c.Command1 = new CommandButton(client, kCommand1, font);
    c.Command2 = new CommandButton(client, kCommand2, font);
    c.Frame1 = new Frame(client, kFrame1, font);
    c.Option1 = new OptionButton(c.Frame1, kOption1, font);
    c.Option3 = new OptionButton(c.Frame1, kOption3, font);
    c.Option4 = new OptionButton(c.Frame1, kOption4, font);
    c.Label2 = new Label(client, kLabel2);
    c.lblerror = new Label(client, kLblerror);
    c.lblyousi = new Label(client, kLblyousi);
    c.Text1->setFocus();
    // Neither button answers Enter or Esc; Enter presses the button that has the focus.
    bindKeys(nullptr, nullptr);

    onClick(c.Command1, [this] { Command1_Click(); });
    onClick(c.Command2, [this] { Command2_Click(); });
    // An option button's Click comes with its selection, by mouse or by arrow key.
    auto onSelect = [this](OptionButton* option, void (frminsatu::*handler)()) {
        connect(option, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on)
                guarded([this, handler] { (this->*handler)(); });
        });
    };
    onSelect(c.Option1, &frminsatu::Option1_Click);
    onSelect(c.Option3, &frminsatu::Option3_Click);
    onSelect(c.Option4, &frminsatu::Option4_Click);
    connect(c.Text1, &QLineEdit::textEdited, this, [this] { ctl().lblerror->setVisible(false); });
}

void frminsatu::Form_Load()
{
    m.furii = 1;
    showPaperChoice();
}

void frminsatu::showPaperChoice()
{
    const std::optional<PaperChoice> choice = readPaperChoice(*settings_.openSettings());
    if (!choice)
        return;
    FrminsatuControls& c = ctl();
    c.lblyousi->setCaption(describe(*choice));
    c.lblyousi->setVisible(true);
    setClientHeight(kWithPaperHeight);
}

void frminsatu::closeBoxPressed()
{
    Command2_Click();
}

void frminsatu::Option1_Click()
{
    m.furii = 0;
}

void frminsatu::Option3_Click()
{
    m.furii = 2;
}

void frminsatu::Option4_Click()
{
    m.furii = 3;
}

void frminsatu::Command2_Click()
{
    // While a run waits for the printer the dialog is still on screen; the run ends it.
    if (printing_)
        return;
    Unload();
    frmprint_.Hide();
}

void frminsatu::Command1_Click()
{
    if (printing_)
        return;
    QString why;
    const std::optional<int> count = readCount(ctl().Text1->text(), why);
    if (!count) {
        showCountError(why);
        return;
    }
    std::optional<std::pair<Notice, QString>> notice;
    if (*count > 0) {
        const QString serials = continueSerials();
        const std::int64_t serialBefore = insatumaime;
        printing_ = true;
        notice = printRun(*count);
        printing_ = false;
        if (ended())
            return;
        if (insatumaime != serialBefore) {
            events_.tell([this](GameListener& l) { l.sheetsPrinted(insatumaime); });
            if (!serials.isEmpty())
                notice = std::pair{Notice::Problem, notice ? notice->second + QLatin1Char('\n') + serials : serials};
        }
    }
    Unload();
    frmprint_.Hide();
    if (notice)
        messages_.notify(notice->first, notice->second);
}

QString frminsatu::continueSerials()
{
    const StorageResult<std::int64_t> last = storage_.ledger().lastSerial();
    if (last.ok()) {
        insatumaime = last.value;
        return {};
    }
    // Without the ledger the run's own count goes on; only its start is in doubt.
    if (insatumaime > 0)
        return {};
    return QCoreApplication::translate("frminsatu", "記録を読めないため、通し番号は 1 から始めました。この大会で前に印刷したカードと"
                          "同じ通し番号のカードがあるかもしれません。");
}

void frminsatu::showCountError(const QString& text)
{
    FrminsatuControls& c = ctl();
    c.lblerror->setCaption(text);
    c.lblerror->setVisible(true);
    c.Text1->setFocus();
    c.Text1->selectAll();
}

std::optional<std::pair<Notice, QString>> frminsatu::printRun(int count)
{
    const Integer furii = m.furii;
    // Sheets of empty boxes would take their serials and look printed.
    if (const Status fonts = fonts_.checkFonts(); !fonts.ok())
        return std::pair{Notice::Problem, QCoreApplication::translate("frminsatu", "印刷できませんでした。\n") + fonts.reason};
    const std::optional<PaperChoice> paper = readPaperChoice(*settings_.openSettings());
    Result<std::unique_ptr<PrintJob>> begun = paper ? printer_.begin(*paper) : printer_.begin();
    if (ended())
        return std::nullopt;
    if (!begun.ok())
        return std::pair{Notice::Problem, QCoreApplication::translate("frminsatu", "印刷できませんでした。\n") + begun.status.reason};

    PrintRun run({.sheet = frmprint_, .card = sheetCard, .random = random_, .storage = storage_},
                 std::move(begun.value), insatumaime, furii);
    const std::int64_t start = clocks_.elapsedMs();
    std::unique_ptr<ProgressWindow> progress;
    std::int64_t progressShown = 0;
    bool stopped = false;
    QString pageFailure;
    while (run.sheets() < count) {
        if (const Status added = run.sheet(); !added.ok()) {
            pageFailure = added.reason;
            break;
        }
        if (run.sheets() == count)
            break;
        const std::int64_t now = clocks_.elapsedMs();
        if (!progress && now - start >= kProgressAfterMs)
            progress = std::make_unique<ProgressWindow>(QCoreApplication::translate("frminsatu", "カード印刷"), QCoreApplication::translate("frminsatu", "中止"), count);
        else if (!progress || now - progressShown < kProgressEveryMs)
            continue;
        progressShown = now;
        progress->setProgress(run.sheets(),
                              QCoreApplication::translate("frminsatu", "カードを印刷しています（%1 / %2 枚）").arg(run.sheets()).arg(count));
        if (progress->stopRequested() || ended()) {
            stopped = true;
            break;
        }
    }
    progress.reset();
    // The program ended while the progress window let events run: the sheets made so far
    // still go out and are recorded, and no window is touched again.
    if (ended()) {
        if (run.commit().ok()) {
            insatumaime = run.lastSerial();
            // No one is left to read a message.
            if (!run.ledgerProblems().isEmpty())
                qCWarning(lcPrint).noquote() << run.ledgerProblems().join(QLatin1Char('\n'));
        }
        return std::nullopt;
    }

    if (const Status finished = run.commit(); !finished.ok()) {
        run.rollBack();
        return std::pair{Notice::Problem, QCoreApplication::translate("frminsatu", "印刷できませんでした。何も印刷されていません。\n") + finished.reason};
    }
    insatumaime = run.lastSerial();
    const int printed = run.sheets();
    QStringList lines;
    if (!pageFailure.isEmpty())
        lines << QCoreApplication::translate("frminsatu", "%1 枚目で印刷を中止しました。").arg(printed + 1) << pageFailure;
    else if (stopped)
        lines << QCoreApplication::translate("frminsatu", "印刷を中止しました。");
    if (!lines.isEmpty())
        lines << QCoreApplication::translate("frminsatu", "印刷したのは %1 枚です。").arg(printed);
    lines << run.ledgerProblems();
    const PrintJob& job = run.job();
    if (!job.outputFile().isEmpty())
        lines << QCoreApplication::translate("frminsatu", "プリンターがないため、PDF ファイルに保存しました。") << job.outputFile();
    const QString warning = job.warning();
    if (!warning.isEmpty())
        lines << warning;
    if (lines.isEmpty())
        return std::nullopt;
    const bool wrong = !pageFailure.isEmpty() || !warning.isEmpty() || !run.ledgerProblems().isEmpty();
    return std::pair{wrong ? Notice::Problem : Notice::Information, lines.join(QLatin1Char('\n'))};
}

} // namespace bingo
