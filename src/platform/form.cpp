#include "platform/form.h"

#include "platform/look.h"
#include "platform/on_screen.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include <stdexcept>

namespace bingo {

namespace {

// The window of the program last brought to the front, by the program or by the operator.
QPointer<QWidget> front;

// A window of the program is a window to assistive technology too (a frame to AT-SPI), not
// the anonymous pane a plain widget would be: screen readers follow windows by it. One shown
// modally is a dialog, whose text a screen reader reads as it opens.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QAccessible::Role role() const override
    {
        return widget()->windowModality() == Qt::NonModal ? QAccessible::Window : QAccessible::Dialog;
    }
};

QAccessibleInterface* accessibleOf(const QString&, QObject* object)
{
    if (auto* w = dynamic_cast<FormWindow*>(object))
        return new FormAccessible(w);
    return nullptr;
}

} // namespace

FormWindow::FormWindow(Form& form) : QWidget(nullptr), form_(form), client_(new QWidget(this))
{
    [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(accessibleOf), true);
    client_->setObjectName(QStringLiteral("client"));
}

void FormWindow::setMenuBar(QMenuBar* bar)
{
    menuBar_ = bar;
}

int FormWindow::clientTop() const
{
    return menuBar_ ? menuBar_->height() : 0;
}

void FormWindow::setClientHeight(int height)
{
    client_->resize(client_->width(), height);
    if (!scroller_)
        resize(width(), clientTop() + height);
    else if (isVisible())
        fitOnScreen(Fit::Scroll);
}

void FormWindow::fitOnScreen(Fit fit)
{
    // The platform's window exists from here on, so that its frame is known where it can be.
    winId();
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = this->screen();
    const QRect inside = geometry();
    const QRect outside = frameGeometry();
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    if (fit == Fit::Shrink) {
        setMinimumSize(minimumSize().boundedTo(room));
        resize(size().boundedTo(room));
        keepOnScreen(*this);
        return;
    }
    const QSize whole(client_->width(), clientTop() + client_->height());
    if (scroller_ || whole.width() > room.width() || whole.height() > room.height()) {
        if (!scroller_) {
            scroller_ = new QScrollArea(this);
            scroller_->setObjectName(QStringLiteral("scroller"));
            scroller_->setFrameShape(QFrame::NoFrame);
            // The window's own background shows around the client area.
            scroller_->viewport()->setAutoFillBackground(false);
            scroller_->setWidget(client_);
            scroller_->show();
            form_.clientScrolls();
        }
        // As large as the client area with the scroll bars it needs, within the room.
        QSize wanted = whole;
        if (wanted.height() > room.height())
            wanted.rwidth() += scroller_->verticalScrollBar()->sizeHint().width();
        if (wanted.width() > room.width())
            wanted.rheight() += scroller_->horizontalScrollBar()->sizeHint().height();
        resize(wanted.boundedTo(room));
        scroller_->setGeometry(0, clientTop(), width(), height() - clientTop());
    }
    keepOnScreen(*this);
}

void FormWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        front = this;
    QWidget::changeEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides: unload, hide, or press its own way out.
    event->ignore();
    form_.closeRequest();
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    // A key reaches the window itself when no control took it; only text counts, never a
    // command chord.
    constexpr Qt::KeyboardModifiers chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->text().isEmpty() || (event->modifiers() & chords)) {
        QWidget::keyPressEvent(event);
        return;
    }
    form_.guarded([this, text = event->text()] { form_.Form_KeyPress(text); });
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), menuBar_->height());
    if (scroller_)
        scroller_->setGeometry(0, clientTop(), width(), height() - clientTop());
}

Form::Form(WindowSystem& windows, const FormSpec& design) : windows_(windows), design_(design)
{
    setObjectName(name());
    windows_.add(this);
}

Form::~Form()
{
    windows_.remove(this);
}

bool Form::visible() const
{
    return window_ && window_->isVisible();
}

QFont Form::windowFont() const
{
    return window_ ? window_->font() : QFont();
}

void Form::build()
{
    window_ = std::make_unique<FormWindow>(*this);
    FormWindow& w = *window_;
    w.setObjectName(name());
    w.setWindowTitle(QCoreApplication::translate(design_.name, design_.caption));

    Qt::WindowFlags flags = design_.inTaskbar ? Qt::Window : Qt::Tool;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (design_.controlBox) {
        flags |= Qt::WindowSystemMenuHint;
        if (design_.closeBox)
            flags |= Qt::WindowCloseButtonHint;
        if (design_.minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (design_.maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    w.setWindowFlags(flags);

    w.setFont(designFont(design_.font, QApplication::font()));
    if (design_.back) {
        QPalette pal = w.palette();
        pal.setColor(QPalette::Window, toQColor(*design_.back));
        w.setPalette(pal);
        w.setAutoFillBackground(true);
    }

    int menuHeight = 0;
    if (design_.menus) {
        auto* bar = new QMenuBar(&w);
        bar->setObjectName(QStringLiteral("menuBar"));
        for (const MenuSpec& m : *design_.menus) {
            QMenu* menu = bar->addMenu(QCoreApplication::translate(design_.name, m.caption));
            menu->setObjectName(QString::fromUtf8(m.name));
            addMenuItems(menu, m.items);
        }
        menuHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, px(design_.width), menuHeight);
        w.setMenuBar(bar);
    }

    const int width = px(design_.width);
    const int height = px(design_.height);
    w.client()->setGeometry(0, menuHeight, width, height);
    w.setGeometry(px(design_.left), px(design_.top) - menuHeight, width, height + menuHeight);
}

void Form::addMenuItems(QMenu* menu, const std::vector<MenuItemSpec>& items)
{
    for (const MenuItemSpec& item : items) {
        const QString caption = QCoreApplication::translate(design_.name, item.caption);
        QAction* a = nullptr;
        if (caption == QLatin1String("-")) {
            a = menu->addSeparator();
        } else if (item.items) {
            QMenu* submenu = menu->addMenu(caption);
            submenu->setObjectName(QString::fromUtf8(item.name));
            addMenuItems(submenu, *item.items);
            a = submenu->menuAction();
        } else {
            a = menu->addAction(caption);
        }
        a->setObjectName(QString::fromUtf8(item.name));
        a->setCheckable(item.checkable);
        if (item.shortcut)
            a->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut), QKeySequence::PortableText));
        a->setEnabled(item.enabled);
    }
}

void Form::setClientHeight(Twips height)
{
    window()->setClientHeight(px(height));
}

QAction* Form::menuItem(const char* itemName) const
{
    QAction* a = window_ ? window_->findChild<QAction*>(QString::fromUtf8(itemName)) : nullptr;
    // A misspelt name would leave a menu item that does nothing, in every build.
    if (!a)
        throw std::logic_error(name().toStdString() + " has no menu item " + itemName);
    return a;
}

void Form::bindKeys(CommandButton* defaultButton, CommandButton* cancelButton)
{
    auto bind = [this](QKeySequence key, CommandButton* button) {
        auto* shortcut = new QShortcut(key, window_.get());
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    };
    if (defaultButton) {
        bind(QKeySequence(Qt::Key_Return), defaultButton);
        bind(QKeySequence(Qt::Key_Enter), defaultButton);
        // Only the look: the style marks it as the button that Enter presses.
        defaultButton->setDefault(true);
    } else {
        // Without a default button, Enter presses the button that has the focus.
        for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(key), window_.get());
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, window_.get(), [w = window_.get()] {
                if (auto* button = dynamic_cast<CommandButton*>(w->focusWidget()); button && button->isEnabled())
                    button->click();
            });
        }
    }
    if (cancelButton)
        bind(QKeySequence(Qt::Key_Escape), cancelButton);
}

FormWindow* Form::window()
{
    if (loaded_ && !window_)
        construct();
    return window_.get();
}

void Form::construct()
{
    build();
    createControls(window_->client());
}

void Form::Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    windows_.formEvent(*this, FormEvent::Loaded);
    // After the end a window touched by code that is still returning is built, so that the
    // touch finds its controls, but its Form_Load does not run and it is never shown.
    guarded([this] { Form_Load(); });
}

void Form::Show()
{
    if (windows_.ended())
        return;
    Load();
    if (!window())
        return;
    bringUp();
    windows_.formEvent(*this, FormEvent::Shown);
}

void Form::bringUp()
{
    if (front != window_.get()) {
        opener_ = front;
        front = window_.get();
    }
    // A window that appears is in front already; one on screen is brought there, where the
    // platform has a front (the offscreen one has none, and says so at every try).
    if (!window_->isVisible()) {
        // A window without a designed size lays itself out from the size it is given.
        window_->fitOnScreen(design_.width > 0 && design_.height > 0 ? FormWindow::Fit::Scroll
                                                                     : FormWindow::Fit::Shrink);
        window_->show();
    } else if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window_->raise();
    window_->activateWindow();
}

void Form::giveBackTheFront()
{
    // Only the window in front hands it on: one that goes while another has come up since
    // leaves that one where it is.
    if (front != window_.get() || windows_.ended())
        return;
    // Without a window manager no window would be active once this one goes, and Enter and
    // Esc would reach none until the operator clicked one. Where the opener has gone too,
    // the window that opened it.
    QWidget* to = opener_;
    QList<QWidget*> tried;
    while (to && !to->isVisible() && !tried.contains(to)) {
        tried << to;
        auto* earlier = dynamic_cast<FormWindow*>(to);
        to = earlier ? earlier->form().opener_.data() : nullptr;
    }
    if (!to || !to->isVisible())
        return;
    front = to;
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        to->raise();
    to->activateWindow();
}

void Form::ShowModal()
{
    if (windows_.ended())
        return;
    Load();
    if (!window())
        return;
    // Qt takes a change of modality only while the window is hidden.
    if (window_->isVisible())
        window_->hide();
    window_->setWindowModality(Qt::ApplicationModal);
    bringUp();
    windows_.formEvent(*this, FormEvent::Shown);
    windows_.runModal(*this);
    if (window_ && !window_->isVisible())
        window_->setWindowModality(Qt::NonModal);
}

void Form::Hide()
{
    Load();
    if (!window_ || window_->isHidden())
        return;
    giveBackTheFront();
    window_->hide();
    windows_.formEvent(*this, FormEvent::Hidden);
    Q_EMIT closed();
}

void Form::Unload()
{
    if (!loaded_ || unloading_)
        return;
    unloading_ = true;
    guarded([this] { Form_Unload(); });
    unloading_ = false;
    if (!loaded_)
        return;
    destroy();
    windows_.formEvent(*this, FormEvent::Unloaded);
}

void Form::destroyAtEnd()
{
    destroy();
}

void Form::closeRequest()
{
    guarded([this] { closeBoxPressed(); });
}

void Form::destroy()
{
    loaded_ = false;
    if (!window_)
        return;
    giveBackTheFront();
    releaseControls();
    std::unique_ptr<FormWindow> w = std::move(window_);
    w->hide();
    // Otherwise the widgets go with w, here and now.
    if (busy_ > 0)
        w.release()->deleteLater();
    Q_EMIT closed();
}

} // namespace bingo
