#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace bingo {

// The help viewer: a window that shows one of the program's own help files at its contents,
// with scrolling and a find bar. A file that is missing or unreadable is reported in the window.
class HelpViewer : public QWidget {
public:
    // locate turns a bare file name into the path of the program's copy, or empty.
    explicit HelpViewer(std::function<QString(const QString&)> locate);

    // Opens the file at its contents (the start of the file) and brings the window up.
    void showContents(const QString& file);
    // Finds the next (or previous) place of the text; false when there is none.
    bool find(const QString& text, bool backwards = false);

    QTextBrowser* browser() const { return browser_; }

private:
    std::function<QString(const QString&)> locate_;
    QTextBrowser* browser_;
    QLineEdit* findText_;
    QLabel* findResult_;
};

} // namespace bingo
