#pragma once

// Drives the real windows the way an operator does: clicks, keys, menu items, close boxes.

#include "app/program.h"
#include "platform/form.h"
#include "test_services.h"

#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QTest>

#include <vector>

namespace bingo::test {

template <class T = QWidget>
T* find(Form& form, const QString& name)
{
    if (!form.window())
        return nullptr;
    if (form.window()->objectName() == name)
        return dynamic_cast<T*>(static_cast<QWidget*>(form.window()));
    return form.window()->findChild<T*>(name);
}

// The control must exist: a missing one fails the test instead of crashing it.
Label& label(Form& form, const QString& name);

// Every window of the program, and one of them by its name.
std::vector<Form*> windows(Program& program);
Form& window(Program& program, const QString& name);

void click(Form& form, const QString& name);
void trigger(Form& form, const QString& menuItem);
// A key pressed in the window, sent to whatever has the focus there.
void press(Form& form, Qt::Key key);
// The close box, or a window manager's close request.
void requestClose(Form& form);
// Answers a window as an operator would: "Esc", "Enter", "close" (its close box) or the name
// of the button to click.
void answer(Form& form, const QString& how);

// The progress window of a long operation, while it is on screen.
QProgressDialog* progressWindow();

// Set-ups of the services for App: the records in a folder an earlier program object used, as
// after a restart; the settings in a file of the test's.
std::function<void(TestServices&)> dataIn(const QString& folder);
std::function<void(TestServices&)> settingsIn(const QString& file);

// The program with test services, started as the real one starts.
struct App {
    explicit App(std::uint64_t seed = 1);
    // before sets up the services (a data folder, the answers to modal windows) before the
    // program starts.
    App(std::uint64_t seed, const std::function<void(TestServices&)>& before);
    TestServices svc;
    Program prog;

    // One whole roulette from a main-window request, to its drawn number.
    void draw();
    // A drawn number chosen by the test: the roulette's display values are seeded, the
    // candidate is scripted.
    void drawNumber(int x);
    // Draws until the game holds count numbers.
    void drawUpTo(int count);
    // "カード印刷" from the main window's button, answered with the count typed and, when
    // given, an option button clicked before "OK".
    void print(const QString& count, const QString& option = {});
    // "ゲームの設定" from its menu item: the pattern chosen (an option button, and the cells
    // of one's own ticked), the prizes typed one a line, then "OK".
    void chooseRound(const Pattern& pattern, const QStringList& prizes = {});
};

} // namespace bingo::test

// A test program with the application set up as the real program sets it up.
#define BINGO_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char* argv[])                                                              \
    {                                                                                             \
        bingo::prepareEnvironment();                                                              \
        QApplication app(argc, argv);                                                             \
        QApplication::setQuitOnLastWindowClosed(false);                                           \
        bingo::applyLook(app);                                                                    \
        TestClass tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                     \
    }
