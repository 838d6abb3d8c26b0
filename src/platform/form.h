#pragma once

#include "platform/controls.h"
#include "platform/design.h"
#include "platform/window_system.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QMenu;
class QMenuBar;
class QScrollArea;

namespace bingo {

class Form;

// The top-level widget of a loaded window. The window's controls live in its client area,
// under the menu bar when the window has one.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form);
    Form& form() const { return form_; }
    QWidget* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    void setMenuBar(QMenuBar* bar);
    // The client area as tall as given, the window with it.
    void setClientHeight(int height);
    // How a window larger than its screen's room fits: its client area scrolls, or, for a
    // window that lays itself out from its size, it is made smaller.
    enum class Fit { Scroll, Shrink };
    // Where the window is about to be shown: inside the available area of its screen, moved no
    // further than it takes. A window larger than the area is made as large as the area, and
    // its controls stay within reach as fit says.
    void fitOnScreen(Fit fit);
    // The scroll area the client area is in, on a screen too small for it; none otherwise.
    QScrollArea* scroller() const { return scroller_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int clientTop() const;

    Form& form_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    QScrollArea* scroller_ = nullptr;
};

// One window of the program. It exists for the whole run; its widgets exist only while it
// is loaded. Loading runs Form_Load; the widgets are built in their design state when first
// needed (a control touched, the window shown), so a window loaded hidden at start-up costs
// nothing until it is used. Unloading runs Form_Unload and throws them away, while the
// window's own member variables stay.
class Form : public QObject {
    Q_OBJECT

public:
    Form(WindowSystem& windows, const FormSpec& design);
    ~Form() override;

    QString name() const { return QString::fromUtf8(design_.name); }
    bool loaded() const { return loaded_; }
    // Whether the widgets exist: a loaded window builds them when first touched or shown, so
    // until then its controls are as designed.
    bool built() const { return window_ != nullptr; }
    bool visible() const;

    void Load();
    void Show();
    void ShowModal();
    void Hide();
    void Unload();

    // The top-level widget, built if need be, or none while the window is not loaded.
    FormWindow* window();

    // The end of the program: gone at once, without Form_Unload.
    void destroyAtEnd();
    // The close box, or a window manager's close request (Alt+F4).
    void closeRequest();

Q_SIGNALS:
    // Hidden or unloaded: a modal wait on this window is over.
    void closed();

protected:
    virtual void createControls(QWidget* client) = 0;
    virtual void releaseControls() = 0;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // A window with a close box unloads; the others map the request to their own way out.
    virtual void closeBoxPressed() { Unload(); }
    // Text typed on the window that none of its controls took (a digit on a button), without
    // Ctrl, Alt or the logo key.
    virtual void Form_KeyPress(const QString& text) { (void)text; }
    // The screen is too small for the window's inside, which scrolls from now on: a window
    // may bring what matters most to the top, where it shows without scrolling.
    virtual void clientScrolls() {}

    QFont windowFont() const;
    // Makes the loaded window's inside taller or shorter than its design, at the same place.
    void setClientHeight(Twips height);
    // A menu item of the loaded window's menu bar, by its design name.
    QAction* menuItem(const char* name) const;
    // Enter presses the default button and Esc the cancel button, wherever the focus is.
    void bindKeys(CommandButton* defaultButton, CommandButton* cancelButton);

    template <class Handler>
    void onClick(QAbstractButton* button, Handler handler)
    {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { guarded(handler); });
    }
    template <class Handler>
    void onTriggered(QAction* action, Handler handler)
    {
        connect(action, &QAction::triggered, this, [this, handler] { guarded(handler); });
    }
    // Runs a handler unless the program has ended. While it runs, the window's widgets are
    // only ever deleted later, since the event that called it is still using them.
    template <class Handler>
    void guarded(Handler&& handler)
    {
        if (windows_.ended())
            return;
        const Busy busy(busy_);
        handler();
    }
    bool ended() const { return windows_.ended(); }

private:
    friend class FormWindow;

    // Counts a handler as running for as long as it runs, also when it leaves by an exception.
    class Busy {
    public:
        explicit Busy(int& count) : count_(count) { ++count_; }
        ~Busy() { --count_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        int& count_;
    };

    void build();
    void addMenuItems(QMenu* menu, const std::vector<MenuItemSpec>& items);
    void construct();
    void bringUp();
    void destroy();
    void giveBackTheFront();

    WindowSystem& windows_;
    const FormSpec& design_;
    std::unique_ptr<FormWindow> window_;
    bool loaded_ = false;
    // The window that was in front when this one came up: it gets the keyboard back.
    QPointer<QWidget> opener_;
    bool unloading_ = false;
    int busy_ = 0;
};

// A window whose controls are the struct C, built by build() and reached through ctl(),
// which loads the window first: touching a control of an unloaded window loads it.
template <class C>
class FormOf : public Form {
public:
    using Form::Form;

protected:
    using Controls = C;
    C& ctl()
    {
        Load();
        window();
        return *controls_;
    }
    virtual void build(C& c, QWidget* client) = 0;

private:
    void createControls(QWidget* client) final
    {
        controls_ = std::make_unique<C>();
        build(*controls_, client);
    }
    void releaseControls() final { controls_.reset(); }

    std::unique_ptr<C> controls_;
};

// Lets a window's controls be reached by index with the range checked.
template <class T, std::size_t N>
T& member(const std::array<T*, N>& array, int index)
{
    return *array.at(std::size_t(index));
}

} // namespace bingo
