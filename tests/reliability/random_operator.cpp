#include "random_operator.h"

#include "core/colour.h"
#include "core/patterns.h"
#include "windows/claim/winners_table.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include <algorithm>
#include <set>

namespace bingo::test {

namespace {

// What an operator might type or paste into a name box, the sheet count or a serial.
const QStringList kTexts = {
    QString(), QStringLiteral(" "), QStringLiteral("No.1"), QStringLiteral("山田"), QStringLiteral("<b>太字</b>"),
    QStringLiteral("&amp; &"), QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("１２"), QStringLiteral("0"),
    QStringLiteral("-5"), QStringLiteral("1e3"), QStringLiteral("999"), QStringLiteral(" 7 "), QStringLiteral("abc"),
    QStringLiteral("\t\x01\x7f"), QStringLiteral("\u202E\u05D0\u05D1"), QStringLiteral("😀🎱"), QString(300, QChar(u'長')),
    QStringLiteral("+2"), QStringLiteral("٣"), QStringLiteral("2\n3"), QStringLiteral("1"), QStringLiteral("２"),
};

// Answers to the font dialog; an empty face is a cancel.
const std::pair<const char*, bool> kFontAnswers[] = {
    {"", false}, {"IPAGothic", true}, {"IPAPGothic", false}, {"RocknRoll One", false}, {"Noto Sans CJK JP", true},
};

const qint64 kSchedule[] = {900, 805, 710, 615, 520, 425, 330, 235, 140};

// Enter, Esc, and digits, which on the windows showing the game begin a serial to check.
const Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_1, Qt::Key_7};

bool isDigitKey(qint64 key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

bool validCard(const CardRecord& card)
{
    if (card[0] != 0)
        return false;
    if (std::all_of(card.begin(), card.end(), [](Integer x) { return x == 0; }))
        return true;
    for (int c = 0; c < 5; ++c) {
        std::set<int> column;
        for (int k = 5 * c + 1; k <= 5 * c + 5; ++k) {
            if (card[std::size_t(k)] < 15 * c + 1 || card[std::size_t(k)] > 15 * c + 15)
                return false;
            column.insert(card[std::size_t(k)]);
        }
        if (column.size() != 5)
            return false;
    }
    return true;
}

// Only numbers drawn in this game may stand out on a card; the centres read "F" anyway.
QString checkMarks(const char* what, const std::set<int>& drawn, const CardRecord& card,
                   const std::function<Label*(int)>& cell)
{
    for (int k = 1; k <= 25; ++k) {
        if (k == 13)
            continue;
        Label* l = cell(k);
        if (!l)
            continue;
        const Colour c = l->foreColor();
        if ((c == markColour || c == hitColour) && !drawn.count(card[std::size_t(k)]))
            return QStringLiteral("%1 cell %2 is marked but %3 is not drawn").arg(what).arg(k).arg(card[std::size_t(k)]);
    }
    return {};
}

} // namespace

QString Action::describe() const
{
    switch (kind) {
    case Kind::Click: return QStringLiteral("click %1.%2").arg(form, target);
    case Kind::Menu: return QStringLiteral("menu %1").arg(target);
    case Kind::Key:
        return QStringLiteral("key %1 in %2")
            .arg(isDigitKey(amount)           ? QString::number(amount - Qt::Key_0)
                 : amount == Qt::Key_Escape   ? QStringLiteral("Esc")
                 : amount == Qt::Key_Enter    ? QStringLiteral("Enter")
                                              : QStringLiteral("Return"),
                 form);
    case Kind::Close: return QStringLiteral("close %1").arg(form);
    case Kind::Type: return QStringLiteral("type %1.%2 \"%3\"").arg(form, target, text.left(20).toHtmlEscaped());
    case Kind::Focus: return QStringLiteral("focus %1.%2").arg(form, target);
    case Kind::Advance: return QStringLiteral("advance %1 ms").arg(amount);
    case Kind::Printer:
        switch (amount) {
        case 0: return QStringLiteral("printer: works");
        case 1: return QStringLiteral("printer: cannot begin");
        case 2: return QStringLiteral("printer: cannot finish");
        case 3: return QStringLiteral("printer: slow");
        }
        return QStringLiteral("printer: fails at page %1").arg(amount - 3);
    case Kind::FontAnswer:
        return text.isEmpty() ? QStringLiteral("font dialog: cancel")
                              : QStringLiteral("font dialog: %1%2").arg(text, amount ? " bold" : "");
    }
    return {};
}

RandomOperator::RandomOperator(std::uint64_t seed, QList<Action> script, int budget)
    : seed_(seed), gen_(seed), steady_(seed % 2 == 0), actions_(std::move(script)), generating_(budget > 0),
      budget_(budget)
{
}

Outcome RandomOperator::generate(std::uint64_t seed, int budget)
{
    return RandomOperator(seed, {}, budget).run();
}

Outcome RandomOperator::replay(std::uint64_t seed, const QList<Action>& actions)
{
    return RandomOperator(seed, actions, 0).run();
}

QList<Action> RandomOperator::shrink(std::uint64_t seed, QList<Action> actions)
{
    const Outcome first = replay(seed, actions);
    if (first.failure.isEmpty())
        return actions;
    actions = actions.mid(0, first.failedAt + 1);
    // Remove ever smaller chunks for as long as the shorter list still fails.
    for (qsizetype chunk = std::max<qsizetype>(1, actions.size() / 2); chunk >= 1; chunk /= 2) {
        bool removed = true;
        while (removed) {
            removed = false;
            for (qsizetype start = 0; start < actions.size(); start += chunk) {
                QList<Action> shorter = actions;
                shorter.remove(start, std::min(chunk, shorter.size() - start));
                const Outcome o = replay(seed, shorter);
                if (!o.failure.isEmpty()) {
                    actions = shorter.mid(0, o.failedAt + 1);
                    removed = true;
                    break;
                }
            }
        }
    }
    return actions;
}

void RandomOperator::startProgram()
{
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app_ = std::make_unique<App>(seed_ * 1000 + std::uint64_t(programs_));
    ++programs_;
    app_->svc.onModal = [this](Form& f) { onModal(f); };
    app_->svc.onFontDialog = [this](int) { return onFontDialog(); };
    lastMaime_ = 0;
    lastSerial_ = 0;
    event_ = 0;
    timerWasOn_ = false;
    automaticBefore_ = false;
    kaisuuBefore_ = 0;
    lastWinners_ = 0;
    venueDrawn_.clear();
    venueCount_ = 0;
}

Outcome RandomOperator::run()
{
    startProgram();
    while (failure_.isEmpty() && step()) {
    }
    if (failure_.isEmpty() && generating_ && !app_->svc.ended()) {
        // However the run stopped, the roulette in progress still ends with its one draw, and
        // no other follows once the automatic draw is turned off.
        if (app_->prog.Frmbingo.jidou.on()) {
            const Action off{.kind = Action::Kind::Menu, .form = QStringLiteral("Frmbingo"),
                             .target = QStringLiteral("mnujidou")};
            actions_ << off;
            apply(off);
        }
        const Action settle{.kind = Action::Kind::Advance, .amount = 10000};
        actions_ << settle;
        timerWasOn_ = app_->prog.Frmbingo.Timer1.enabled();
        automaticBefore_ = app_->prog.Frmbingo.jidou.on();
        kaisuuBefore_ = app_->prog.m.kaisuu;
        apply(settle);
        failure_ = check(settle);
        if (failure_.isEmpty() && app_->prog.Frmbingo.Timer1.enabled())
            failure_ = QStringLiteral("the roulette did not end");
        if (!failure_.isEmpty())
            failedAt_ = int(actions_.size()) - 1;
    }
    Outcome o{failure_, failedAt_, actions_, programs_, longestGame_, pages_, winners_};
    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return o;
}

bool RandomOperator::step()
{
    if (app_->svc.ended()) {
        // A program object is replaced only once none of its code is running.
        if (!modals_.isEmpty())
            return false;
        startProgram();
    }
    const bool more = generating_ ? cursor_ < budget_ : cursor_ < actions_.size();
    if (!more)
        return false;
    const Action a = nextAction();
    const int index = cursor_++;
    timerWasOn_ = app_->prog.Frmbingo.Timer1.enabled();
    automaticBefore_ = app_->prog.Frmbingo.jidou.on();
    kaisuuBefore_ = app_->prog.m.kaisuu;
    apply(a);
    if (failure_.isEmpty()) {
        failure_ = check(a);
        if (!failure_.isEmpty())
            failedAt_ = index;
    }
    if (modals_.isEmpty())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failure_.isEmpty();
}

void RandomOperator::onModal(Form& form)
{
    modals_ << &form;
    while (form.visible() && !app_->svc.ended() && failure_.isEmpty() && step()) {
    }
    modals_.removeLast();
    if (failure_.isEmpty() && form.visible() && !app_->svc.ended() && generating_ && cursor_ < budget_)
        failure_ = QStringLiteral("modal %1 left open").arg(form.name());
}

// The dialog's answer is the next action of the list: generated now, or replayed. A replayed
// list whose next action is something else (it was shrunk away) cancels.
std::optional<QFont> RandomOperator::onFontDialog()
{
    Action a;
    if (generating_) {
        const auto& [face, bold] = kFontAnswers[std::uniform_int_distribution<int>(0, 4)(gen_)];
        a = {.kind = Action::Kind::FontAnswer, .text = QString::fromUtf8(face), .amount = bold};
        actions_ << a;
        ++cursor_;
    } else if (cursor_ < actions_.size() && actions_[cursor_].kind == Action::Kind::FontAnswer) {
        a = actions_[cursor_++];
    } else {
        return std::nullopt;
    }
    if (a.text.isEmpty())
        return std::nullopt;
    QFont f(a.text);
    f.setBold(a.amount != 0);
    return f;
}

Action RandomOperator::nextAction()
{
    if (!generating_)
        return actions_[cursor_];
    Action a = generateAction();
    actions_ << a;
    return a;
}

QList<Form*> RandomOperator::forms() const
{
    Program& p = app_->prog;
    return {&p.Frmbingo, &p.frmcard,  &p.frmbig,   &p.frmsyo,    &p.frmdeme, &p.frmkaad,   &p.frmowari, &p.frmprint,
            &p.frminsatu, &p.frmkaijou, &p.frmyousi, &p.frmatari, &p.frmitiran, &p.frmkai, &p.frmkiroku};
}

// The windows that take input: the innermost modal one, or every window on screen.
QList<Form*> RandomOperator::reachableForms() const
{
    if (!modals_.isEmpty())
        return {modals_.last()};
    QList<Form*> shown;
    for (Form* f : forms())
        if (f->visible())
            shown << f;
    return shown;
}

// What starts a new game or leads out of the program.
bool RandomOperator::disruptive(const Action& a) const
{
    if (a.form != QLatin1String("Frmbingo"))
        return false;
    switch (a.kind) {
    case Action::Kind::Click: return a.target == QLatin1String("Command4") || a.target == QLatin1String("Command2");
    case Action::Kind::Menu: return a.target == QLatin1String("mnusaisyo") || a.target == QLatin1String("mnuowari");
    case Action::Kind::Key: return a.amount == Qt::Key_Escape;
    case Action::Kind::Close: return true;
    default: return false;
    }
}

Action RandomOperator::generateAction()
{
    for (;;) {
        Action a = proposeAction();
        if (!disruptive(a) || std::uniform_int_distribution<int>(0, steady_ ? 499 : 3)(gen_) == 0)
            return a;
    }
}

Action RandomOperator::proposeAction()
{
    auto pick = [this](auto n) { return std::uniform_int_distribution<qsizetype>(0, qsizetype(n) - 1)(gen_); };
    const QList<Form*> reachable = reachableForms();
    const int roll = int(pick(100));
    if (!reachable.isEmpty() && roll >= 25) {
        Form* f = reachable[pick(reachable.size())];
        // The claim check open on a claim has the operator's attention: the serial handed
        // over is checked, and a sheet found complete confirmed.
        frmatari& atari = app_->prog.frmatari;
        if (reachable.contains(&atari) && pick(3) == 0) {
            if (find<QAbstractButton>(atari, QStringLiteral("Command2"))->isEnabled())
                return {.kind = Action::Kind::Click, .form = atari.name(), .target = QStringLiteral("Command2")};
            if (const std::optional<std::int64_t> serial = completeSheet())
                return find<QLineEdit>(atari, QStringLiteral("Text1"))->text() == QString::number(*serial)
                           ? Action{.kind = Action::Kind::Key, .form = atari.name(), .amount = Qt::Key_Return}
                           : Action{.kind = Action::Kind::Type, .form = atari.name(), .target = QStringLiteral("Text1"),
                                    .text = QString::number(*serial)};
        }
        const QString form = f->name();
        QWidget* w = f->window();
        if (roll < 55) {
            QList<QAbstractButton*> buttons;
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->isEnabled())
                    buttons << b;
            if (!buttons.isEmpty())
                return {.kind = Action::Kind::Click, .form = form, .target = buttons[pick(buttons.size())]->objectName()};
        } else if (roll < 70) {
            if (f == &app_->prog.Frmbingo && modals_.isEmpty()) {
                // A sheet complete in the round is often claimed.
                if (!app_->prog.frmatari.visible() && pick(3) == 0 && completeSheet())
                    return {.kind = Action::Kind::Menu, .form = form, .target = QStringLiteral("mnuatari")};
                QList<QAction*> items;
                for (auto* a : w->findChildren<QAction*>())
                    if (!a->isSeparator() && !a->objectName().isEmpty())
                        items << a;
                if (!items.isEmpty())
                    return {.kind = Action::Kind::Menu, .form = form, .target = items[pick(items.size())]->objectName()};
            }
        } else if (roll < 80) {
            return {.kind = Action::Kind::Key, .form = form, .amount = kKeys[pick(std::size(kKeys))]};
        } else if (roll < 88) {
            QList<QWidget*> boxes;
            for (auto* le : w->findChildren<QLineEdit*>())
                if (le->isVisible() && !le->isReadOnly())
                    boxes << le;
            for (auto* area : w->findChildren<QPlainTextEdit*>())
                if (area->isVisible() && !area->isReadOnly())
                    boxes << area;
            if (!boxes.isEmpty())
                return {.kind = Action::Kind::Type, .form = form, .target = boxes[pick(boxes.size())]->objectName(),
                        .text = kTexts[pick(kTexts.size())]};
        } else if (roll < 95) {
            QList<QWidget*> focusable;
            for (auto* c : w->findChildren<QWidget*>())
                if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !c->objectName().isEmpty())
                    focusable << c;
            if (!focusable.isEmpty())
                return {.kind = Action::Kind::Focus, .form = form, .target = focusable[pick(focusable.size())]->objectName()};
        } else {
            return {.kind = Action::Kind::Close, .form = form};
        }
    }
    // Now and then the printer changes: it works, fails to begin or to finish, is slow enough
    // for the progress window, or fails at one of the first pages.
    if (roll < 2)
        return {.kind = Action::Kind::Printer, .amount = qint64(pick(8))};
    // Time: a little, a whole roulette, or exactly up to the next tick.
    const qint64 next = app_->svc.clock.untilNext();
    switch (pick(4)) {
    case 0: return {.kind = Action::Kind::Advance, .amount = qint64(pick(300))};
    case 1: return {.kind = Action::Kind::Advance, .amount = qint64(pick(6000))};
    case 2: return {.kind = Action::Kind::Advance, .amount = next > 0 ? next : 1};
    default: return {.kind = Action::Kind::Advance, .amount = next > 0 ? next - 1 + qint64(pick(3)) : qint64(pick(1000))};
    }
}

std::optional<std::int64_t> RandomOperator::completeSheet() const
{
    Program& p = app_->prog;
    const auto event = p.storage.ledger().currentEvent();
    if (!event.ok())
        return std::nullopt;
    for (const PrintedSheet& sheet : p.storage.ledger().eventSheets(event.value.id).value)
        if (judgeSheet(sheet, p.m.draws(), p.game.round().pattern).complete)
            return sheet.serial;
    return std::nullopt;
}

void RandomOperator::apply(const Action& a)
{
    if (a.kind == Action::Kind::Advance) {
        app_->svc.clock.advance(a.amount);
        return;
    }
    if (a.kind == Action::Kind::Printer) {
        RecordingPrinter& printer = app_->svc.recorder;
        printer.failAtBegin = a.amount == 1;
        printer.failAtFinish = a.amount == 2;
        printer.msPerPage = a.amount == 3 ? 30 : 0;
        printer.failAtPage = a.amount > 3 ? int(a.amount - 3) : 0;
        return;
    }
    Form* f = nullptr;
    for (Form* candidate : reachableForms())
        if (candidate->name() == a.form)
            f = candidate;
    // A replayed list may name a window that is not on screen any more: nothing happens.
    if (!f)
        return;
    QWidget* w = f->window();
    switch (a.kind) {
    case Action::Kind::Click:
        if (auto* b = w->findChild<QAbstractButton*>(a.target); b && b->isVisible() && b->isEnabled())
            QTest::mouseClick(b, Qt::LeftButton);
        break;
    case Action::Kind::Menu:
        if (auto* item = w->findChild<QAction*>(a.target); item && modals_.isEmpty())
            item->trigger();
        break;
    case Action::Kind::Key:
        press(*f, Qt::Key(a.amount));
        break;
    case Action::Kind::Close:
        requestClose(*f);
        break;
    case Action::Kind::Type:
        if (auto* le = w->findChild<QLineEdit*>(a.target); le && le->isVisible() && !le->isReadOnly()) {
            le->setFocus();
            le->selectAll();
            le->insert(a.text);
        } else if (auto* area = w->findChild<QPlainTextEdit*>(a.target); area && area->isVisible() && !area->isReadOnly()) {
            // A line more of the prizes, or all of them typed anew.
            area->setFocus();
            if (a.text.size() % 2 == 0)
                area->selectAll();
            area->insertPlainText(a.text + QLatin1Char('\n'));
        }
        break;
    case Action::Kind::Focus:
        if (auto* c = w->findChild<QWidget*>(a.target); c && c->isVisible())
            c->setFocus();
        break;
    case Action::Kind::Advance:
    case Action::Kind::FontAnswer:
    case Action::Kind::Printer:
        break;
    }
}

QString RandomOperator::check(const Action& a)
{
    TestServices& svc = app_->svc;
    Program& p = app_->prog;
    const Module1& m = p.m;
    if (!svc.loadsAfterEnd.isEmpty())
        return QStringLiteral("%1 was loaded after the end").arg(svc.loadsAfterEnd.first());
    if (svc.ended()) {
        if (svc.clock.running() != 0)
            return QStringLiteral("a timer runs after the end");
        return {};
    }
    for (int i = -2; i <= 0; ++i)
        if (m.deme(i) != 0)
            return QStringLiteral("deme(%1) is %2").arg(i).arg(m.deme(i));
    if (m.kaisuu < 0 || m.kaisuu > 74)
        return QStringLiteral("kaisuu is %1").arg(m.kaisuu);
    std::set<int> drawn;
    for (int i = 1; i <= m.kaisuu; ++i) {
        if (m.deme(i) < 1 || m.deme(i) > 75 || !drawn.insert(m.deme(i)).second)
            return QStringLiteral("deme(%1) = %2 is not a new number").arg(i).arg(m.deme(i));
    }
    for (int i = m.kaisuu + 1; i <= 75; ++i)
        if (m.deme(i) != 0)
            return QStringLiteral("deme(%1) is %2 beyond kaisuu %3").arg(i).arg(m.deme(i)).arg(m.kaisuu);
    if (!validCard(m.card))
        return QStringLiteral("the big card's record is not a card");
    for (int n = 1; n <= 4; ++n)
        if (!validCard(m.kaad(n)))
            return QStringLiteral("small card %1's record is not a card").arg(n);
    longestGame_ = std::max(longestGame_, int(m.kaisuu));
    if (m.maime < lastMaime_)
        return QStringLiteral("maime went down");
    lastMaime_ = m.maime;

    const bool timerOn = p.Frmbingo.Timer1.enabled();
    if (timerOn && std::find(std::begin(kSchedule), std::end(kSchedule), m.kankaku) == std::end(kSchedule))
        return QStringLiteral("kankaku is %1 during the roulette").arg(m.kankaku);
    // While the draw is automatic, one stretch of time may hold its wait and further roulettes.
    const bool moreDraws = automaticBefore_ && m.kaisuu > kaisuuBefore_;
    if (a.kind == Action::Kind::Advance && timerWasOn_ && !timerOn && m.kaisuu != kaisuuBefore_ + 1 && !moreDraws)
        return QStringLiteral("a roulette ended with %1 draws").arg(m.kaisuu - kaisuuBefore_);
    if (a.kind == Action::Kind::Advance && !timerWasOn_ && m.kaisuu != kaisuuBefore_ && !moreDraws)
        return QStringLiteral("a number was drawn without a roulette");

    // Printing: serials run on without a gap over every page that reached paper within an
    // event, and the print sheet shows the last of them; a new event starts them at 1.
    if (!validCard(p.frminsatu.sheetCard))
        return QStringLiteral("the print run's record is not a card");
    const auto event = p.storage.ledger().currentEvent();
    if (!event.ok())
        return QStringLiteral("the ledger has no current event: %1").arg(event.status.reason);
    if (event.value.id != event_) {
        if (event_ != 0 && event.value.sheetCount != 0)
            return QStringLiteral("a new event begins with %1 sheets").arg(event.value.sheetCount);
        event_ = event.value.id;
        lastSerial_ = 0;
    }
    for (const PrintedJob& job : svc.recorder.jobs) {
        if (!job.finished)
            continue;
        for (const PrintedPage& page : job.pages) {
            if (page.serial != QString::number(lastSerial_ + 1))
                return QStringLiteral("page with serial %1 after %2").arg(page.serial).arg(lastSerial_);
            ++lastSerial_;
            ++pages_;
        }
    }
    const bool printed = std::any_of(svc.recorder.jobs.begin(), svc.recorder.jobs.end(),
                                     [](const PrintedJob& job) { return job.finished && !job.pages.empty(); });
    svc.recorder.jobs.clear();
    if (p.frminsatu.insatumaime != lastSerial_)
        return QStringLiteral("serial %1 but %2 sheets printed").arg(p.frminsatu.insatumaime).arg(lastSerial_);
    // The ledger of this program's own folder holds every sheet that reached paper.
    if (printed) {
        const std::int64_t recorded = p.storage.ledger().currentEvent().value.sheetCount;
        if (recorded != lastSerial_)
            return QStringLiteral("%1 sheets printed but the ledger holds %2").arg(lastSerial_).arg(recorded);
    }
    if (lastSerial_ > 0 && p.frmprint.loaded()) {
        const QString shown = find<Label>(p.frmprint, QStringLiteral("Label4"))->caption();
        if (shown != QString::number(lastSerial_))
            return QStringLiteral("the print sheet shows serial %1 after %2").arg(shown).arg(lastSerial_);
        for (int k = 1; k <= 25; ++k) {
            const QString cell = find<Label>(p.frmprint, QStringLiteral("Lblcard(%1)").arg(k))->caption();
            if (cell != QLatin1String("F") && cell != QString::number(p.frminsatu.sheetCard[std::size_t(k)]))
                return QStringLiteral("print sheet cell %1 reads %2").arg(k).arg(cell);
        }
    }

    if (p.frmdeme.visible()) {
        for (int n = 1; n <= 75; ++n) {
            Label* cell = find<Label>(p.frmdeme, QStringLiteral("Lbldeme(%1)").arg(n));
            if (cell->visibleFlag() != bool(drawn.count(n)))
                return QStringLiteral("the open board %1 cell %2").arg(drawn.count(n) ? "hides" : "shows").arg(n);
            if (cell->visibleFlag() && cell->caption() != QString::number(n))
                return QStringLiteral("board cell %1 reads %2").arg(n).arg(cell->caption());
        }
    }
    // The venue display shows the game as it stands: every cell its number, every number drawn
    // in this game lit, no other, the count, and between roulettes the latest number; while it
    // waits for a new game to be undone, the game it showed before.
    if (p.frmkaijou.loaded()) {
        const bool waits = p.frmkaijou.Timer3.enabled();
        if (!waits) {
            venueDrawn_ = drawn;
            venueCount_ = m.kaisuu;
        }
        int notDrawn = 1;
        while (venueDrawn_.count(notDrawn))
            ++notDrawn;
        const Colour tile = *p.frmkaijou.Lbldeme(notDrawn).backColor();
        for (int n = 1; n <= 75; ++n) {
            const Label& cell = p.frmkaijou.Lbldeme(n);
            if (cell.caption() != QString::number(n))
                return QStringLiteral("venue cell %1 reads \"%2\"").arg(n).arg(cell.caption());
            if ((*cell.backColor() != tile) != bool(venueDrawn_.count(n)))
                return QStringLiteral("venue cell %1 is %2%3")
                    .arg(n)
                    .arg(venueDrawn_.count(n) ? "dim" : "lit", waits ? " in the wait" : "");
        }
        const QString count = find<Label>(p.frmkaijou, QStringLiteral("lblkaisuu"))->caption();
        if (count != (venueCount_ > 0 ? QString::number(venueCount_) : QString()))
            return QStringLiteral("the venue shows the count %1 at %2").arg(count).arg(venueCount_);
        const QString shown = find<Label>(p.frmkaijou, QStringLiteral("lblsuuji"))->caption();
        if (!timerOn && !waits && shown != (m.kaisuu > 0 ? QString::number(m.deme(m.kaisuu)) : QString()))
            return QStringLiteral("the venue shows %1 after the draw of %2").arg(shown).arg(m.deme(m.kaisuu));
    }
    // A digit on a window that shows the game begins or carries on a serial in the claim check,
    // up to the box's ten digits.
    if (a.kind == Action::Kind::Key && isDigitKey(a.amount) &&
        (a.form == QLatin1String("Frmbingo") || a.form == QLatin1String("frmbig") ||
         a.form == QLatin1String("frmkaijou")) &&
        modals_.isEmpty()) {
        const QString typed = QString::number(a.amount - Qt::Key_0);
        auto* box = find<QLineEdit>(p.frmatari, QStringLiteral("Text1"));
        if (!p.frmatari.visible() || !box || !(box->text().endsWith(typed) || box->text().size() == box->maxLength()))
            return QStringLiteral("the digit %1 did not reach the claim check").arg(typed);
    }
    // The claim check marks exactly the drawn numbers of the sheet it shows, and its "F" cells.
    if (p.frmatari.loaded()) {
        for (int k = 1; k <= 25; ++k) {
            Label* cell = find<Label>(p.frmatari, QStringLiteral("Lblcard(%1)").arg(k));
            const QString shown = cell->caption();
            const bool marked = shown == QLatin1String("F") || (!shown.isEmpty() && drawn.count(shown.toInt()));
            if ((cell->foreColor() == markColour) != marked)
                return QStringLiteral("the claim check's cell %1 (%2) is %3marked").arg(k).arg(shown).arg(marked ? "not " : "");
        }
    }
    // The round: a sheet is a winner of it once, each given a prize of the list or none;
    // every window shows the same round with its winners.
    const GameRound& round = p.game.round();
    if (round.winners.size() > lastWinners_)
        winners_ += int(round.winners.size() - lastWinners_);
    lastWinners_ = round.winners.size();
    if (round.number < 1 || round.event > event.value.id)
        return QStringLiteral("round %1 of event %2 in event %3").arg(round.number).arg(round.event).arg(event.value.id);
    for (std::size_t i = 0; i < round.winners.size(); ++i)
        for (std::size_t j = i + 1; j < round.winners.size(); ++j)
            if (round.winners[i].event == round.winners[j].event && round.winners[i].serial == round.winners[j].serial)
                return QStringLiteral("sheet %1 is a winner twice").arg(round.winners[i].serial);
    if (p.frmatari.loaded()) {
        auto* withdraw = find<QAbstractButton>(p.frmatari, QStringLiteral("Command4"));
        if (withdraw->isEnabled() == round.winners.empty())
            return QStringLiteral("当選の取り消し is %1 with %2 winners")
                .arg(withdraw->isEnabled() ? "enabled" : "disabled")
                .arg(round.winners.size());
    }
    if (p.frmkaijou.loaded()) {
        // The band only for a round with something chosen; without, the display as it always was.
        const QString band = p.frmkaijou.round().bandText();
        if (band.isEmpty() == round.chosen() ||
            (round.chosen() && (!band.startsWith(QStringLiteral("第 %1 ゲーム　").arg(round.number)) ||
                                band.contains(QStringLiteral("当選")) == round.winners.empty())))
            return QStringLiteral("the venue shows \"%1\" for round %2 with %3 winners")
                .arg(band)
                .arg(round.number)
                .arg(round.winners.size());
    }
    if (p.frmitiran.loaded()) {
        const QString bingo = find<Label>(p.frmitiran, QStringLiteral("lblbingo"))->caption();
        const QAbstractItemModel* table = find<QTableView>(p.frmitiran, QStringLiteral("Grid1"))->model();
        const int rows = table->rowCount();
        if (bingo != QStringLiteral("ビンゴ %1 枚").arg(rows))
            return QStringLiteral("the winners list says %1 with %2 rows").arg(bingo).arg(rows);
        int marked = 0;
        for (int i = 0; i < rows; ++i)
            marked += table->index(i, WinnersTable::Won).data().toString().startsWith(QStringLiteral("★")) ? 1 : 0;
        if (marked > int(round.winners.size()))
            return QStringLiteral("the winners list marks %1 of %2 winners").arg(marked).arg(round.winners.size());
    }
    if (p.frmcard.loaded()) {
        const QString e = checkMarks("big card", drawn, m.card, [&](int k) {
            return find<Label>(p.frmcard, QStringLiteral("Lblcard(%1)").arg(k));
        });
        if (!e.isEmpty())
            return e;
    }
    if (p.frmkaad.loaded()) {
        static const char* const kArrays[] = {"lblsuuji", "lblsuu2", "lblsuu3", "lblsuu4"};
        for (int n = 1; n <= 4; ++n) {
            const QString e = checkMarks("small card", drawn, m.kaad(n), [&](int k) {
                return find<Label>(p.frmkaad, QStringLiteral("%1(%2)").arg(kArrays[n - 1]).arg(k));
            });
            if (!e.isEmpty())
                return e;
        }
    }
    return {};
}

} // namespace bingo::test
