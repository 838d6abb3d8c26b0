#pragma once

// The intrinsic controls of a window, each made from one row of its design table. They keep
// the design's own values (colour numbers, font faces) so that handlers and tests read back
// exactly what was set.

#include "core/colour.h"
#include "platform/design.h"
#include "platform/phone_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QWidget>

#include <span>

class QPainter;

namespace bingo {

// While one exists, the controls paint no backgrounds, only their text, borders and lines:
// how a page is printed to save ink. A window's own background is its printer's to leave out.
class InkSaving {
public:
    InkSaving();
    ~InkSaving();
    InkSaving(const InkSaving&) = delete;
    InkSaving& operator=(const InkSaving&) = delete;

    static bool active();
};

// A text of a window's design (a caption, a box's text, a name for assistive technology) in the
// program's language: the design tables mark them with QT_TRANSLATE_NOOP in the context of the
// window's design name, which is the object name of the window the control is made in.
QString designText(const QWidget* within, const char* text);

class Announcement;

// A caption on the window, always plain text. Its text starts at the top, aligned left,
// centred or right, and wraps onto further lines where it does not fit.
class Label : public QWidget {
    Q_OBJECT

public:
    Label(QWidget* parent, const LabelSpec& design);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& text);

    // Tells the operator's screen reader the caption on show, as news: a number just drawn,
    // the answer to a claim; or, where the caption alone would be heard wrongly, said in its
    // place ("O の 64" for the number "64"). A label speaks only from the active window, so
    // that a call shown in several windows is heard once; captions that change without it are
    // not spoken.
    void announce();
    void announce(const QString& said);

    Colour foreColor() const { return fore_; }
    void setForeColor(Colour c);
    // None: transparent, the window shows through.
    std::optional<Colour> backColor() const { return back_; }
    void setBackColor(Colour c);

    // The box the caption is drawn in: the label's inside its border.
    QRect captionBox() const;

    // Visible as the window's design sees it: set visible, whether the window is shown or not.
    bool visibleFlag() const { return !isHidden(); }

    QString fontName() const;
    double fontSize() const { return font().pointSizeF(); }
    bool fontBold() const { return font().bold(); }
    bool fontItalic() const { return font().italic(); }
    void setFontName(const QString& face);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);

    // Where the ink of a one-line caption is, in the label's coordinates; nothing for a
    // caption of more lines.
    std::optional<QRectF> lineInk() const;
    // Keeps the ink of a one-line caption above y, in the label's coordinates, lifting the
    // line as far as the top of the box allows: clear of another caption below it.
    void keepInkAbove(qreal y);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // How one line sits in the box inside the border, in the painter's units: drawn at x and
    // baseline under a scale of sx across and sy down, or plain as the text flags say.
    struct Line {
        QRectF ink;
        qreal x = 0;
        qreal baseline = 0;
        qreal sx = 1;
        qreal sy = 1;
        bool plain = true;
        bool clip = false;
    };

    void changeFont(const QFont& f);
    // The caption's line in the box inside the border, drawn with f in units scale times the
    // label's; nothing for a caption of more lines.
    std::optional<Line> layLine(const QRectF& inside, const QFont& f, qreal scale) const;
    void drawCaption(QPainter& p, const QRectF& inside, const QFont& f, qreal scale) const;

    // The caption last painted, and once it is painted again the same, the image it was drawn
    // into, cut to its ink: it is copied from there while what it was drawn from stays.
    struct Drawn {
        bool made = false;
        QImage image;
        QPoint at; // in device pixels, from the label's corner
        QString caption;
        QColor pen;
        QFont font;
        std::optional<qreal> inkFloor;
        QSize size;
        qreal scale = 0;
    };

    QColor penColour() const;
    // The caption, as a painter on this label's own box draws it.
    void paintCaption(QPainter& p) const;
    // Whether the caption is drawn through drawn_ by a painter of this device transform.
    bool drawsFromImage(const QPainter& p) const;
    void paintFromImage(QPainter& p);

    QString caption_;
    Colour fore_;
    std::optional<Colour> back_;
    Qt::Alignment align_;
    bool border_;
    LineFit fit_;
    std::optional<Colour> inkSavingFore_;
    std::optional<qreal> inkFloor_;
    Announcement* announcement_ = nullptr;
    Drawn drawn_;
};

// A command button; its caption wraps onto two lines where one is too narrow, and in the
// graphical style it shows its back colour.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    CommandButton(QWidget* parent, const ButtonSpec& design, const QFont& windowFont);

protected:
    void paintEvent(QPaintEvent*) override;
};

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    TextBox(QWidget* parent, const TextBoxSpec& design, const QFont& windowFont);

private:
    void fitFixedText();
};

// A box of several lines of text, one line of it per entry, typed or shown.
class TextArea : public QPlainTextEdit {
    Q_OBJECT

public:
    TextArea(QWidget* parent, const TextBoxSpec& design, const QFont& windowFont);
};

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    CheckBox(QWidget* parent, const CheckSpec& design, const QFont& windowFont);
    // 1 when ticked, 0 otherwise.
    int value() const { return isChecked() ? 1 : 0; }
};

class Frame : public QGroupBox {
    Q_OBJECT

public:
    Frame(QWidget* parent, const FrameSpec& design, const QFont& windowFont);
};

// Option buttons in one frame exclude each other; none need be selected.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    OptionButton(Frame* frame, const CheckSpec& design, const QFont& windowFont);
};

// A drop-down list whose items the operator chooses from; nothing can be typed into it.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    ComboBox(QWidget* parent, const ComboBoxSpec& design, const QFont& windowFont);
};

// Lines of text, one item each, the first at the top; one of them may be selected.
class ListBox : public QListWidget {
    Q_OBJECT

public:
    ListBox(QWidget* parent, const ListBoxSpec& design, const QFont& windowFont);
};

// Rows of a table model, one line high each, under a header that sorts them by the column
// clicked; whole rows are selected. Ctrl+C copies what it shows as text, the headers first,
// a line a row and a tab between columns, in the order shown, as a spreadsheet takes it.
class Grid : public QTableView {
    Q_OBJECT

public:
    Grid(QWidget* parent, const GridSpec& design, const QFont& windowFont);

    // The widths of the columns from the left, in twips; the last one takes what is left.
    void setColumnWidths(std::span<const Twips> widths);
    // The text Ctrl+C copies.
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Lines and shapes are drawn on the window's surface under every other control.
class Line : public QWidget {
    Q_OBJECT

public:
    Line(QWidget* parent, const LineSpec& design);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLine line_;
};

// A QR code, dark on white with the quiet zone around it that a reader needs, each module
// a whole number of pixels wherever the box allows, so that its edges stay sharp.
class QrPicture : public QWidget {
    Q_OBJECT

public:
    QrPicture(QWidget* parent, const PictureSpec& design);

    const QrCode& code() const { return code_; }
    // The code and the text it holds, which a screen reader reads out instead.
    void setCode(const QrCode& code, const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QrCode code_;
};

class Shape : public QWidget {
    Q_OBJECT

public:
    Shape(QWidget* parent, const ShapeSpec& design);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int borderWidth_;
};

} // namespace bingo
