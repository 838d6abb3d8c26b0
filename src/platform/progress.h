#pragma once

#include <QString>

#include <functional>
#include <memory>

class QProgressDialog;

namespace bingo {

// How far a long operation on the user-interface thread has come, with a button that asks it
// to stop. While it is up, the other windows take no input, and each step lets the window
// redraw and take the operator's click.
class ProgressWindow {
public:
    // A total of 0: the operation cannot say how far it has come, only that it goes on.
    ProgressWindow(const QString& title, const QString& stopCaption, int total, const QString& text = {});
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void setProgress(int done, const QString& text);
    bool stopRequested() const;
    // Runs stop as soon as the button is pressed, for an operation that does not ask.
    void whenStopped(std::function<void()> stop);

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace bingo
