#include "platform/controls.h"

#include "platform/look.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace bingo {

namespace {

Qt::Alignment horizontal(Align a)
{
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

void place(QWidget* w, Twips left, Twips top, Twips width, Twips height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

void setColourRole(QWidget* w, QPalette::ColorRole role, Colour c)
{
    QPalette pal = w->palette();
    pal.setColor(role, toQColor(c));
    w->setPalette(pal);
}

int inkSaving = 0;

// Where a line's ink lies, from its baseline's start. The stand-in faces have no italic, and
// the slant that Qt gives them leans past the box of their glyphs' metrics, further for a
// taller glyph: a slanted line's ink is taken from its outlines.
QRectF inkOf(const QFont& f, const QFontMetricsF& fm, const QString& text)
{
    if (!f.italic())
        return fm.tightBoundingRect(text);
    QPainterPath outline;
    outline.addText(0, 0, f, text);
    return outline.boundingRect();
}

// A label as assistive technology sees it: static text named by its caption, since the label
// draws its caption itself and no screen reader could read it otherwise.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const Label*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
    QColor foregroundColor() const override { return toQColor(static_cast<const Label*>(widget())->foreColor()); }
};

QAccessibleInterface* accessibleOf(const QString& className, QObject* object)
{
    if (className == QLatin1String("bingo::Label"))
        return new LabelAccessible(static_cast<Label*>(object));
    if (className == QLatin1String("bingo::Announcement"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

// What a label has announced, for assistive technology only. Orca speaks a notification as it
// appears, but no change of a caption that lacks the focus (a label never has it), so the
// announcement is a notification: it draws nothing and is shown just long enough to appear.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("announcement"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

InkSaving::InkSaving()
{
    ++inkSaving;
}

InkSaving::~InkSaving()
{
    --inkSaving;
}

bool InkSaving::active()
{
    return inkSaving > 0;
}

QString designText(const QWidget* within, const char* text)
{
    const QWidget* w = within ? within->window() : nullptr;
    if (!w || !*text)
        return QString::fromUtf8(text);
    return QCoreApplication::translate(qPrintable(w->objectName()), text);
}

Label::Label(QWidget* parent, const LabelSpec& design)
    : QWidget(parent),
      caption_(designText(parent, design.caption)),
      fore_(design.fore),
      back_(design.back),
      align_(horizontal(design.align) | Qt::AlignTop),
      border_(design.border),
      fit_(design.fit),
      inkSavingFore_(design.inkSavingFore)
{
    [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(accessibleOf), true);
    setObjectName(designName(design.name, design.index));
    setFont(designFont(design.font, parent->font()));
    place(this, design.left, design.top, design.width, design.height);
    setVisible(design.visible);
}

void Label::setCaption(const QString& text)
{
    if (text == caption_)
        return;
    caption_ = text;
    update();
    // Keeps what assistive technology knows of the caption current; it is not spoken. With
    // none listening, no accessible object is made for the news.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Label::announce()
{
    announce(caption_);
}

void Label::announce(const QString& said)
{
    if (!isVisible() || !isActiveWindow())
        return;
    if (!announcement_)
        announcement_ = new Announcement(this);
    announcement_->setAccessibleName(said);
    announcement_->show();
    announcement_->hide();
}

void Label::setForeColor(Colour c)
{
    if (c == fore_)
        return;
    fore_ = c;
    update();
}

void Label::setBackColor(Colour c)
{
    if (back_ == c)
        return;
    back_ = c;
    update();
}

void Label::changeFont(const QFont& f)
{
    setFont(f);
    update();
}

QString Label::fontName() const
{
    return faceOf(font());
}

void Label::setFontName(const QString& face)
{
    QFont f = font();
    setFace(f, face);
    // A face the operator chose may lack glyphs of the caption: draw those from another face.
    f.setStyleStrategy(QFont::PreferDefault);
    changeFont(f);
}

void Label::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    changeFont(f);
}

void Label::setFontBold(bool on)
{
    QFont f = font();
    f.setBold(on);
    changeFont(f);
}

void Label::setFontItalic(bool on)
{
    QFont f = font();
    f.setItalic(on);
    changeFont(f);
}

QRect Label::captionBox() const
{
    return border_ ? rect().adjusted(1, 1, -1, -1) : rect();
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (back_ && !InkSaving::active())
        p.fillRect(rect(), toQColor(*back_));
    if (border_) {
        // A one-pixel line just inside the edge, also at fractional scale factors.
        QPen pen(toQColor(sys::windowText), 1);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (caption_.isEmpty()) {
        drawn_ = {};
        return;
    }
    if (drawsFromImage(p)) {
        paintFromImage(p);
        return;
    }
    paintCaption(p);
}

QColor Label::penColour() const
{
    // Printed without the backgrounds, a caption is read on white paper.
    return toQColor(inkSavingFore_ && InkSaving::active() ? *inkSavingFore_ : fore_);
}

void Label::paintCaption(QPainter& p) const
{
    const QRect inside = captionBox();
    p.setPen(penColour());
    // FreeType emboldens a synthesized bold glyph by an amount taken from the size of the
    // font, not from the size the glyph is drawn at: through a scaling painter (a high-dpi
    // screen) the glyphs small enough for Qt's glyph cache came out ever thinner as the
    // scale grew, while larger ones, drawn as outlines, kept their weight. A font of the
    // size the caption shows at, under a painter that no longer scales, is emboldened for
    // that size.
    const QTransform device = p.deviceTransform();
    const qreal scale = device.m11();
    if (font().bold() && device.type() == QTransform::TxScale && scale > 0 && qFuzzyCompare(scale, device.m22())) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * scale);
        p.scale(1 / scale, 1 / scale);
        drawCaption(p, QRectF(QPointF(inside.topLeft()) * scale, QSizeF(inside.size()) * scale), f, scale);
        return;
    }
    drawCaption(p, inside, font(), 1);
}

std::optional<Label::Line> Label::layLine(const QRectF& inside, const QFont& f, qreal scale) const
{
    const int flags = int(align_) | Qt::TextWordWrap;
    const QFontMetricsF fm(f);
    const QRectF needed = fm.boundingRect(inside, flags, caption_);
    if (caption_.isEmpty() || needed.height() > fm.height() * 1.5)
        return std::nullopt;
    // One line. The Japanese faces stand in for wider, shorter ones than the design had:
    // keep the line's ink inside the box, squeezing it across and lifting it (and squeezing it
    // down where the box is shorter than its ink), rather than cutting it off; above a floor,
    // where one is set, too.
    Line line{.ink = inkOf(f, fm, caption_)};
    const QRectF& ink = line.ink;
    const qreal floor = inkFloor_ ? std::min(inside.height(), *inkFloor_ * scale - inside.top()) : inside.height();
    const qreal overflow = fm.ascent() + ink.bottom() - floor;
    const qreal lift = std::clamp(overflow, 0.0, std::max(0.0, fm.ascent() + ink.top()));
    // A squeezed line keeps a small margin to the border, as a line that fits would, and the
    // margin of its fit where that is wider.
    const qreal room = inside.width() * (1 - 2 * fit_.margin);
    const qreal squeeze = ink.width() > room ? std::min(room, inside.width() * 0.96) / ink.width() : 1.0;
    const qreal shrink = ink.height() > floor ? floor / ink.height() : 1.0;
    // Squeezed further than its fit allows, the line is made smaller instead.
    const qreal smaller = squeeze < fit_.leastSqueeze ? squeeze / fit_.leastSqueeze : 1.0;
    // A centred line is centred by its ink: the stand-ins' digits sit unevenly in their
    // advances (a "1" well left of the middle of its own), and at the big number's size
    // two digits are wider by their advances than the box.
    const bool centred = align_ & Qt::AlignHCenter;
    line.plain = lift == 0 && squeeze == 1.0 && shrink == 1.0 && !centred;
    line.sx = squeeze;
    line.sy = shrink * smaller;
    if (squeeze < 1.0 || centred)
        line.x = (inside.width() / squeeze - ink.width()) / 2 - ink.left();
    else if (align_ & Qt::AlignRight)
        line.x = inside.width() - fm.horizontalAdvance(caption_);
    // A line squeezed down is lifted all the way: the top of its ink at the top of the box.
    // One made smaller keeps the middle of its ink where it was.
    const qreal middle = fm.ascent() - lift + (ink.top() + ink.bottom()) / 2;
    line.baseline = shrink < 1.0 ? fm.ascent() - lift : middle / smaller - (ink.top() + ink.bottom()) / 2;
    // A line that fits as it is stays clear of the border, and clipping the big number's
    // outlines would slow its paint.
    line.clip = squeeze < 1.0 || lift > 0;
    return line;
}

void Label::drawCaption(QPainter& p, const QRectF& inside, const QFont& f, qreal scale) const
{
    p.setFont(f);
    const std::optional<Line> line = layLine(inside, f, scale);
    if (!line || line->plain) {
        p.drawText(inside, int(align_) | Qt::TextWordWrap, caption_);
        return;
    }
    if (line->clip)
        p.setClipRect(inside);
    p.translate(inside.left(), inside.top());
    p.scale(line->sx, line->sy);
    p.drawText(QPointF(line->x, line->baseline), caption_);
}

std::optional<QRectF> Label::lineInk() const
{
    const QRectF inside = captionBox();
    const std::optional<Line> line = layLine(inside, font(), 1);
    if (!line)
        return std::nullopt;
    const QRectF& ink = line->ink;
    return QRectF(inside.left() + (line->x + ink.left()) * line->sx, inside.top() + (line->baseline + ink.top()) * line->sy,
                  ink.width() * line->sx, ink.height() * line->sy);
}

void Label::keepInkAbove(qreal y)
{
    inkFloor_ = y;
    update();
}

// Qt's raster engine draws glyphs of up to 64 device pixels from its glyph cache and fills
// larger ones from their outlines at every paint, which for the numbers of a projector's
// screen costs milliseconds a label. Those are drawn once into an image and copied from it,
// which gives the same pixels wherever the label's corner falls on a whole device pixel.
// Printed and vector output (PDF, QPicture) always gets the text itself.
bool Label::drawsFromImage(const QPainter& p) const
{
    if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster)
        return false;
    const QTransform device = p.deviceTransform();
    const qreal scale = device.m11();
    if (device.type() > QTransform::TxScale || scale <= 0 || !qFuzzyCompare(scale, device.m22()))
        return false;
    auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (!whole(device.dx()) || !whole(device.dy()))
        return false;
    constexpr int kOutlinedFrom = 64;
    return QFontInfo(font()).pixelSize() * scale >= kOutlinedFrom;
}

void Label::paintFromImage(QPainter& p)
{
    const qreal scale = p.deviceTransform().m11();
    if (drawn_.caption != caption_ || drawn_.pen != penColour() || drawn_.font != font()
        || drawn_.inkFloor != inkFloor_ || drawn_.size != size() || drawn_.scale != scale) {
        // The image pays only for a caption painted again: one that changes at every paint (a
        // roulette's numbers) is drawn as it comes.
        drawn_ = {};
        drawn_.caption = caption_;
        drawn_.pen = penColour();
        drawn_.font = font();
        drawn_.inkFloor = inkFloor_;
        drawn_.size = size();
        drawn_.scale = scale;
        paintCaption(p);
        return;
    }
    if (!drawn_.made) {
        QImage whole(QSize(int(std::ceil(width() * scale)), int(std::ceil(height() * scale))),
                     QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(scale);
        whole.fill(Qt::transparent);
        {
            QPainter q(&whole);
            paintCaption(q);
        }
        // Only the ink is kept: a number's box is mostly empty.
        QRect ink;
        for (int y = 0; y < whole.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
            int left = 0;
            while (left < whole.width() && qAlpha(line[left]) == 0)
                ++left;
            if (left == whole.width())
                continue;
            int right = whole.width() - 1;
            while (qAlpha(line[right]) == 0)
                --right;
            ink |= QRect(left, y, right - left + 1, 1);
        }
        drawn_.image = whole.copy(ink);
        drawn_.image.setDevicePixelRatio(scale);
        drawn_.at = ink.topLeft();
        drawn_.made = true;
    }
    if (!drawn_.image.isNull())
        p.drawImage(QPointF(drawn_.at) / scale, drawn_.image);
}

CommandButton::CommandButton(QWidget* parent, const ButtonSpec& design, const QFont& windowFont)
    : QPushButton(designText(parent, design.caption), parent)
{
    setObjectName(QString::fromUtf8(design.name));
    setFont(designFont(design.font, windowFont));
    setAutoDefault(false);
    if (design.back)
        setColourRole(this, QPalette::Button, *design.back);
    place(this, design.left, design.top, design.width, design.height);
}

void CommandButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(inside, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

TextBox::TextBox(QWidget* parent, const TextBoxSpec& design, const QFont& windowFont)
    : QLineEdit(parent)
{
    setObjectName(designName(design.name, design.index));
    QFont f = designFont(design.font, windowFont);
    // What the operator types may need glyphs that the face lacks.
    if (!design.locked)
        f.setStyleStrategy(QFont::PreferDefault);
    setFont(f);
    if (design.maxLength > 0)
        setMaxLength(design.maxLength);
    setText(designText(parent, design.text));
    setReadOnly(design.locked);
    setFrame(design.border);
    setAlignment(horizontal(design.align) | Qt::AlignVCenter);
    if (design.back)
        setColourRole(this, QPalette::Base, *design.back);
    place(this, design.left, design.top, design.width, design.height);
    if (design.accessibleName)
        setAccessibleName(designText(parent, design.accessibleName));
    setCursorPosition(0);
    if (design.locked)
        fitFixedText();
}

void TextBox::fitFixedText()
{
    // A fixed text in a box sized for a narrower design face: condense the stand-in face
    // just enough that the whole text shows. The box keeps its own margins of 2 pixels.
    const int room = width() - 4 - (hasFrame() ? 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0);
    QFont f = font();
    const qreal needed = QFontMetricsF(f).horizontalAdvance(text());
    if (needed <= room || needed <= 0)
        return;
    f.setStretch(std::max(50, int(std::floor(100.0 * room / needed))));
    setFont(f);
}

TextArea::TextArea(QWidget* parent, const TextBoxSpec& design, const QFont& windowFont) : QPlainTextEdit(parent)
{
    setObjectName(designName(design.name, design.index));
    QFont f = designFont(design.font, windowFont);
    if (!design.locked)
        f.setStyleStrategy(QFont::PreferDefault);
    setFont(f);
    setPlainText(QString::fromUtf8(design.text));
    setReadOnly(design.locked);
    // Tab moves on to the next control, as in every other box of a window.
    setTabChangesFocus(true);
    if (!design.border)
        setFrameShape(QFrame::NoFrame);
    if (design.back)
        setColourRole(this, QPalette::Base, *design.back);
    place(this, design.left, design.top, design.width, design.height);
    if (design.accessibleName)
        setAccessibleName(designText(parent, design.accessibleName));
}

CheckBox::CheckBox(QWidget* parent, const CheckSpec& design, const QFont& windowFont)
    : QCheckBox(designText(parent, design.caption), parent)
{
    setObjectName(designName(design.name, design.index));
    setFont(designFont(design.font, windowFont));
    place(this, design.left, design.top, design.width, design.height);
}

Frame::Frame(QWidget* parent, const FrameSpec& design, const QFont& windowFont)
    : QGroupBox(designText(parent, design.caption), parent)
{
    setObjectName(QString::fromUtf8(design.name));
    setFont(designFont(design.font, windowFont));
    place(this, design.left, design.top, design.width, design.height);
}

OptionButton::OptionButton(Frame* frame, const CheckSpec& design, const QFont& windowFont)
    : QRadioButton(designText(frame, design.caption), frame)
{
    setObjectName(designName(design.name, design.index));
    setFont(designFont(design.font, windowFont));
    place(this, design.left, design.top, design.width, design.height);
}

ComboBox::ComboBox(QWidget* parent, const ComboBoxSpec& design, const QFont& windowFont) : QComboBox(parent)
{
    setObjectName(QString::fromUtf8(design.name));
    QFont f = designFont(design.font, windowFont);
    // The items are names from outside, such as a printer's, in any script.
    f.setStyleStrategy(QFont::PreferDefault);
    setFont(f);
    place(this, design.left, design.top, design.width, design.height);
    setVisible(design.visible);
}

ListBox::ListBox(QWidget* parent, const ListBoxSpec& design, const QFont& windowFont) : QListWidget(parent)
{
    setObjectName(QString::fromUtf8(design.name));
    setFont(designFont(design.font, windowFont));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line is one line high: the list need not measure each of its thousands of items.
    setUniformItemSizes(true);
    place(this, design.left, design.top, design.width, design.height);
    if (design.accessibleName)
        setAccessibleName(designText(parent, design.accessibleName));
}

Grid::Grid(QWidget* parent, const GridSpec& design, const QFont& windowFont) : QTableView(parent)
{
    setObjectName(QString::fromUtf8(design.name));
    setFont(designFont(design.font, windowFont));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    // Every row is one line high: the table need not measure each of its thousands of rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setHighlightSections(false);
    setSortingEnabled(true);
    place(this, design.left, design.top, design.width, design.height);
    if (design.accessibleName)
        setAccessibleName(designText(parent, design.accessibleName));
}

void Grid::setColumnWidths(std::span<const Twips> widths)
{
    for (std::size_t i = 0; i < widths.size(); ++i)
        setColumnWidth(int(i), px(widths[i]));
}

QString Grid::text() const
{
    QStringList lines;
    const QAbstractItemModel* m = model();
    if (!m)
        return {};
    QStringList cells;
    for (int column = 0; column < m->columnCount(); ++column)
        cells << m->headerData(column, Qt::Horizontal).toString();
    lines << cells.join(QLatin1Char('\t'));
    for (int row = 0; row < m->rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < m->columnCount(); ++column)
            cells << m->index(row, column).data().toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // The whole table, not only the cell that has the focus as an item view copies it.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

Line::Line(QWidget* parent, const LineSpec& design) : QWidget(parent)
{
    setObjectName(QString::fromUtf8(design.name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint a(px(design.x1), px(design.y1));
    const QPoint b(px(design.x2), px(design.y2));
    const QRect box = QRect(a, b).normalized().adjusted(0, 0, 1, 1);
    setGeometry(box);
    line_ = QLine(a - box.topLeft(), b - box.topLeft());
    lower();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(toQColor(sys::windowText));
    p.drawLine(line_);
}

Shape::Shape(QWidget* parent, const ShapeSpec& design) : QWidget(parent), borderWidth_(std::max(1, design.borderWidth))
{
    setObjectName(QString::fromUtf8(design.name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place(this, design.left, design.top, design.width, design.height);
    lower();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPen pen(toQColor(sys::windowText));
    pen.setWidth(borderWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // Keep the whole stroke inside the shape's box.
    const qreal half = borderWidth_ / 2.0;
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

QrPicture::QrPicture(QWidget* parent, const PictureSpec& design) : QWidget(parent)
{
    setObjectName(QString::fromUtf8(design.name));
    place(this, design.left, design.top, design.width, design.height);
    setVisible(design.visible);
}

void QrPicture::setCode(const QrCode& code, const QString& text)
{
    code_ = code;
    setAccessibleName(text.isEmpty() ? QString() : QCoreApplication::translate("QrPicture", "QR コード: %1").arg(text));
    update();
}

void QrPicture::paintEvent(QPaintEvent*)
{
    if (code_.isNull())
        return;
    // Four modules of white all round, as the standard asks.
    const int modules = code_.size + 8;
    const double side = std::min(width(), height());
    const double unit = side >= modules ? std::floor(side / modules) : side / modules;
    const double full = unit * modules;
    const QPointF origin((width() - full) / 2, (height() - full) / 2);
    QPainter p(this);
    p.fillRect(QRectF(origin, QSizeF(full, full)), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 0; y < code_.size; ++y)
        for (int x = 0; x < code_.size; ++x)
            if (code_.at(x, y))
                p.drawRect(QRectF(origin.x() + (x + 4) * unit, origin.y() + (y + 4) * unit, unit, unit));
}

} // namespace bingo

#include "controls.moc"
