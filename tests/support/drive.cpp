/*
 * Finds controls by object name and sends them clicks, keys and menu triggers, and builds a
 * started program on test services to do it with. Lookups that fail in label(), window(), click()
 * and trigger() end the run through qFatal, naming what was missing. App's helpers combine these
 * steps: a modal window's answer or a scripted random value is queued first, then the click or
 * menu item that uses it is sent.
 */
#include "drive.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>

namespace bingo::test {

Label& label(Form& form, const QString& name)
{
    Label* l = find<Label>(form, name);
    if (!l)
        qFatal("no label %s on %s", qPrintable(name), qPrintable(form.name()));
    return *l;
}

std::vector<Form*> windows(Program& p)
{
    // These point at members of the program, so the list must not outlive it.
    return {&p.Frmbingo, &p.frmcard,   &p.frmprint, &p.frmbig,    &p.frmsyo,   &p.frmdeme,   &p.frmkaad,
            &p.frmowari, &p.frminsatu, &p.frmkaijou, &p.frmyousi, &p.frmzokkou, &p.frmrireki, &p.frmatari,
            &p.frmitiran, &p.frmtaikai, &p.frmkai,   &p.frmkiroku};
}

Form& window(Program& program, const QString& name)
{
    for (Form* f : windows(program))
        if (f->name() == name)
            return *f;
    qFatal("no window %s", qPrintable(name));
}

void click(Form& form, const QString& name)
{
    auto* b = find<QAbstractButton>(form, name);
    if (!b)
        qFatal("no button %s on %s", qPrintable(name), qPrintable(form.name()));
    // A check box takes a click on its box or its caption, not on the rest of its width.
    if (auto* check = qobject_cast<QCheckBox*>(b)) {
        QStyleOptionButton option;
        option.initFrom(check);
        // The click goes to the centre of the indicator as the current style lays it out, since
        // the middle of a wide check box with a short caption may lie beyond both.
        const QRect box = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        QTest::mouseClick(b, Qt::LeftButton, {}, box.center());
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

void trigger(Form& form, const QString& menuItem)
{
    auto* a = form.window() ? form.window()->findChild<QAction*>(menuItem) : nullptr;
    if (!a)
        qFatal("no menu item %s on %s", qPrintable(menuItem), qPrintable(form.name()));
    a->trigger();
}

void press(Form& form, Qt::Key key)
{
    QWidget* w = form.window();
    if (!w)
        qFatal("%s is not loaded", qPrintable(form.name()));
    QApplication::setActiveWindow(w);
    // The key goes to the window itself when none of its children has the focus.
    QWidget* target = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(target, key);
}

void requestClose(Form& form)
{
    if (QWidget* w = form.window())
        w->close();
}

void answer(Form& form, const QString& how)
{
    if (how == QLatin1String("Esc"))
        press(form, Qt::Key_Escape);
    else if (how == QLatin1String("Enter"))
        press(form, Qt::Key_Return);
    else if (how == QLatin1String("close"))
        requestClose(form);
    else
        click(form, how);
}

QProgressDialog* progressWindow()
{
    // A progress dialog that is hidden but not yet destroyed is still among the top-level widgets,
    // hence the visibility test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

std::function<void(TestServices&)> dataIn(const QString& folder)
{
    // The folder is captured by value, so the returned function stays usable after the caller's
    // string is gone.
    return [folder](TestServices& s) { s.dataFolderInUse = folder; };
}

std::function<void(TestServices&)> settingsIn(const QString& file)
{
    return [file](TestServices& s) { s.settingsFileInUse = file; };
}

// svc is declared before prog in App, so the services exist when the program is built on them and
// outlive it on destruction.
App::App(std::uint64_t seed) : svc(seed), prog(svc)
{
    prog.start();
}

// The program takes its data folder when it is made, so the services are set up first.
App::App(std::uint64_t seed, const std::function<void(TestServices&)>& before)
    : svc(seed), prog((before(svc), svc))
{
    prog.start();
}

void App::draw()
{
    trigger(prog.Frmbingo, QStringLiteral("mnutugi"));
    // The roulette runs on the manual clock, so its ticks come from this advance of 6000 ms and
    // not from real waiting.
    svc.clock.advance(6000);
}

void App::drawNumber(int x)
{
    // Each of the nine ticks shows one roulette number; then comes the candidate.
    for (int i = 0; i < 9; ++i)
        svc.rnd.push(0.0);
    // The candidate is queued after the nine display values because the draw takes them in that
    // order; all ten must be in place before draw().
    svc.rnd.pushPick(x, 75, 1);
    draw();
}

void App::drawUpTo(int count)
{
    // Does nothing when the game already holds count numbers or more.
    while (prog.m.kaisuu < count)
        draw();
}

void App::print(const QString& count, const QString& option)
{
    // Queued before the click below, which opens the window this answers. The captures are copies,
    // as the function is kept in the services' queue.
    svc.modalAnswers.push_back([=](Form& f) {
        QTest::keyClicks(find<QLineEdit>(f, QStringLiteral("Text1")), count);
        if (!option.isEmpty())
            click(f, option);
        click(f, QStringLiteral("Command1"));
    });
    click(prog.Frmbingo, QStringLiteral("Command6"));
}

void App::chooseRound(const Pattern& pattern, const QStringList& prizes)
{
    svc.modalAnswers.push_back([=](Form& f) {
        // A click where the option's caption is: a short one ends before the middle of its box.
        find<QAbstractButton>(f, QStringLiteral("Option%1").arg(int(pattern.kind) + 1))->click();
        // Each cell is clicked only where its tick differs from the pattern, because a click
        // toggles: a cell already ticked and wanted stays as it is, whatever the window showed on
        // opening.
        if (pattern.kind == PatternKind::Custom)
            for (int k = 1; k <= 25; ++k)
                if (find<QAbstractButton>(f, QStringLiteral("Chkmasu(%1)").arg(k))->isChecked() !=
                    bool(pattern.cells() & cellBit(k)))
                    click(f, QStringLiteral("Chkmasu(%1)").arg(k));
        find<QPlainTextEdit>(f, QStringLiteral("Text1"))->setPlainText(prizes.join(QLatin1Char('\n')));
        click(f, QStringLiteral("Command1"));
    });
    trigger(prog.Frmbingo, QStringLiteral("mnukai"));
}

} // namespace bingo::test
