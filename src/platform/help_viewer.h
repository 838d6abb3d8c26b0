#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace bingo {

class HelpDocument;

// The help viewer: a window that shows one of the program's own help files at its contents,
// with scrolling and a find bar. A file that is missing, unreadable or more than lays out at
// once is not shown: the window says what is wrong with it instead.
class HelpViewer : public QWidget {
public:
    HelpViewer();
    ~HelpViewer() override;

    // Opens the file at path, called name, at its contents (the start of the file) and brings
    // the window up. An empty path: there is no such file. Empty when the file is shown;
    // otherwise what the window says in its place.
    QString showContents(const QString& name, const QString& path);
    // Finds the next (or previous) place of the text; false when there is none.
    bool find(const QString& text, bool backwards = false);

    QTextBrowser* browser() const { return browser_; }

private:
    void showDocument(std::unique_ptr<HelpDocument> document);

    std::unique_ptr<HelpDocument> document_;
    QTextBrowser* browser_;
    QLineEdit* findText_;
    QLabel* findResult_;
};

} // namespace bingo
