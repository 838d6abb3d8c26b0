#include "platform/help_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace bingo {

HelpViewer::HelpViewer(std::function<QString(const QString&)> locate)
    : QWidget(nullptr, Qt::Window), locate_(std::move(locate))
{
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(QStringLiteral("marlop BINGO! ヘルプ"));
    resize(640, 560);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    // Only the file's own anchors are followed; nothing outside it is opened.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isRelative() && url.path().isEmpty() && !url.fragment().isEmpty())
            browser_->scrollToAnchor(url.fragment());
    });

    auto* findLabel = new QLabel(QStringLiteral("検索:"), this);
    findText_ = new QLineEdit(this);
    findText_->setObjectName(QStringLiteral("findText"));
    auto* next = new QPushButton(QStringLiteral("次を検索"), this);
    auto* previous = new QPushButton(QStringLiteral("前を検索"), this);
    findResult_ = new QLabel(this);
    findResult_->setTextFormat(Qt::PlainText);

    auto* bar = new QHBoxLayout;
    bar->addWidget(findLabel);
    bar->addWidget(findText_, 1);
    bar->addWidget(next);
    bar->addWidget(previous);
    bar->addWidget(findResult_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(bar);

    auto findNext = [this] { find(findText_->text()); };
    connect(findText_, &QLineEdit::returnPressed, this, findNext);
    connect(next, &QPushButton::clicked, this, findNext);
    connect(previous, &QPushButton::clicked, this, [this] { find(findText_->text(), true); });
    auto* focusFind = new QShortcut(QKeySequence::Find, this);
    connect(focusFind, &QShortcut::activated, this, [this] {
        findText_->setFocus();
        findText_->selectAll();
    });
}

void HelpViewer::showContents(const QString& file)
{
    const QString path = locate_(file);
    QFile f(path);
    if (path.isEmpty() || !f.exists()) {
        browser_->setPlainText(QStringLiteral("ヘルプファイル「%1」が見つかりません。").arg(file));
    } else if (!f.open(QIODevice::ReadOnly)) {
        browser_->setPlainText(QStringLiteral("ヘルプファイル「%1」を読み込めません。").arg(file));
    } else {
        browser_->setHtml(QString::fromUtf8(f.readAll()));
    }
    browser_->moveCursor(QTextCursor::Start);
    browser_->ensureCursorVisible();
    findResult_->clear();
    if (isVisible()) {
        raise();
    } else {
        show();
    }
    activateWindow();
}

bool HelpViewer::find(const QString& text, bool backwards)
{
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = browser_->find(text, flags);
    if (!found) {
        // Wrap around once, like the find bars the operator knows.
        browser_->moveCursor(backwards ? QTextCursor::End : QTextCursor::Start);
        found = browser_->find(text, flags);
    }
    findResult_->setText(found ? QString() : QStringLiteral("見つかりません"));
    return found;
}

} // namespace bingo
