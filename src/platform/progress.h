#pragma once

#include <QString>

#include <memory>

class QProgressDialog;

namespace bingo {

// How far a long operation on the user-interface thread has come, with a button that asks it
// to stop. While it is up, the other windows take no input, and each step lets the window
// redraw and take the operator's click.
class ProgressWindow {
public:
    ProgressWindow(const QString& title, const QString& stopCaption, int total);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void setProgress(int done, const QString& text);
    bool stopRequested() const;

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace bingo
