#include "platform/help_viewer.h"

#include "platform/help_document.h"
#include "platform/on_screen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace bingo {

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(QCoreApplication::translate("help_viewer", "marlop BINGO! ヘルプ"));
    resize(640, 560);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    // Only the file's own anchors are followed; nothing outside it is opened, and what it
    // shows comes from its document alone.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isRelative() && url.path().isEmpty() && !url.fragment().isEmpty())
            browser_->scrollToAnchor(url.fragment());
    });

    auto* findLabel = new QLabel(QCoreApplication::translate("help_viewer", "検索:"), this);
    findText_ = new QLineEdit(this);
    findText_->setObjectName(QStringLiteral("findText"));
    auto* next = new QPushButton(QCoreApplication::translate("help_viewer", "次を検索"), this);
    auto* previous = new QPushButton(QCoreApplication::translate("help_viewer", "前を検索"), this);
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

HelpViewer::~HelpViewer()
{
    // The browser lets go of the document before it goes.
    browser_->setDocument(nullptr);
}

QString HelpViewer::showContents(const QString& name, const QString& path)
{
    const QFileInfo file(path);
    auto document = std::make_unique<HelpDocument>(file.absolutePath());
    HelpProblem problem = HelpProblem::Missing;
    if (!path.isEmpty()) {
        const FolderFile read = readFolderFile(file.absolutePath(), file.fileName(), helplimits::kFileBytes);
        problem = read.problem == HelpProblem::None ? document->setHelp(QString::fromUtf8(read.bytes)) : read.problem;
    }
    const QString refusal = helpRefusal(problem, name);
    if (!refusal.isEmpty())
        document->setPlainText(refusal);
    // On screen first, so that the document is laid out once, at the window's own width: at
    // once as far as the window shows it, the rest a piece at a time while the viewer waits.
    if (!isVisible()) {
        keepOnScreen(*this, KeepSize::No);
        show();
    } else if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        // Where the platform has a front at all (the offscreen one has none).
        raise();
    }
    activateWindow();
    showDocument(std::move(document));
    findResult_->clear();
    return refusal;
}

void HelpViewer::showDocument(std::unique_ptr<HelpDocument> document)
{
    document->setDefaultFont(browser_->font());
    browser_->setDocument(document.get());
    document_ = std::move(document);
    browser_->moveCursor(QTextCursor::Start);
    browser_->ensureCursorVisible();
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
    findResult_->setText(found ? QString() : QCoreApplication::translate("help_viewer", "見つかりません"));
    return found;
}

} // namespace bingo
