// Every caption of every window, as designed and as a game sets it, in the session's locale:
// CTest runs this program in a Japanese, an English and a plain C session (BINGO_TEST_LOCALE
// names the one it expects). The design's faces must come out the same in each, and each
// caption must be drawn whole by its own face and fit its control.

#include "core/lines.h"
#include "drive.h"
#include "platform/look.h"

#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>

using namespace bingo;
using bingo::test::App;

namespace {

// A caption as the operator sees it: where it is, its text, the font it is drawn in and the
// control that draws it.
struct Caption {
    QString where;
    QString text;
    QFont font;
    QWidget* control;
    // The column of a table's cell or header that shows it.
    int column = -1;
};
using Visit = std::function<void(const Caption&)>;

// Every caption the window shows now, control by control, its menu bar's included.
void captionsOf(Form& form, const Visit& visit)
{
    form.Load();
    QWidget* w = form.window();
    const QString name = form.name() + QLatin1Char('.');
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // What is not on show now is looked at when it is: a design's unused control never.
        if (c->isHidden())
            continue;
        c->ensurePolished();
        const QString where = name + c->objectName();
        if (auto* l = dynamic_cast<Label*>(c))
            visit({where, l->caption(), l->font(), l});
        else if (auto* b = qobject_cast<QAbstractButton*>(c))
            visit({where, b->text(), b->font(), b});
        else if (auto* e = qobject_cast<QLineEdit*>(c))
            visit({where, e->text(), e->font(), e});
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            visit({where, g->title(), g->font(), g});
        else if (auto* box = qobject_cast<QComboBox*>(c)) {
            visit({where, box->placeholderText(), box->font(), box});
            for (int i = 0; i < box->count(); ++i)
                visit({where, box->itemText(i), box->font(), box});
        } else if (auto* list = qobject_cast<QListWidget*>(c)) {
            for (int i = 0; i < list->count(); ++i)
                visit({where, list->item(i)->text(), list->font(), list});
        } else if (auto* header = qobject_cast<QHeaderView*>(c)) {
            const QAbstractItemModel* model = header->model();
            for (int i = 0; model && header->orientation() == Qt::Horizontal && i < model->columnCount(); ++i)
                visit({where, model->headerData(i, Qt::Horizontal).toString(), header->font(), header, i});
        } else if (auto* table = qobject_cast<QTableView*>(c)) {
            const QAbstractItemModel* model = table->model();
            for (int row = 0; model && row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    visit({where, model->index(row, column).data().toString(), table->font(), table, column});
        } else if (auto* bar = qobject_cast<QMenuBar*>(c)) {
            for (QAction* a : bar->findChildren<QAction*>())
                visit({name + a->objectName(), a->text(), bar->font(), nullptr});
        }
    }
}

// Plays an evening that sets every kind of caption the windows have, and shows each at the
// moment it is set: a game taken up again from an earlier run, cards on show, a paper chosen,
// a count typed wrong and then two sheets printed, every answer of the claim check, the
// winners list on a sheet at bingo on every kind of line. Then every window of the program as
// it stands at the end, those made by no step of the evening as designed.
void everyCaption(const Visit& visit)
{
    QTemporaryDir data;
    {
        App earlier(1, test::dataIn(data.path()));
        earlier.drawUpTo(3);
        // The journal writes once the draw's event is done.
        QCoreApplication::processEvents();
    }
    App app(1, [&](test::TestServices& s) {
        s.dataFolderInUse = data.path();
        s.modalAnswers.push_back([&](Form& question) {
            captionsOf(question, visit);
            test::click(question, "Command1");
        });
    });
    QCOMPARE(int(app.prog.m.kaisuu), 3);
    app.drawUpTo(5);
    test::click(app.prog.Frmbingo, "Command3");
    test::trigger(app.prog.Frmbingo, "mnuryou");
    test::trigger(app.prog.Frmbingo, "mnurireki");
    app.svc.modalAnswers.push_back([](Form& paper) {
        test::click(paper, "Option3");
        test::click(paper, "Command1");
    });
    test::trigger(app.prog.Frmbingo, "mnuyousi");
    app.svc.modalAnswers.push_back([&](Form& print) {
        auto* count = test::find<QLineEdit>(print, "Text1");
        QTest::keyClicks(count, "x");
        test::click(print, "Command1");
        captionsOf(print, visit);
        count->clear();
        QTest::keyClicks(count, "2");
        test::click(print, "Option4");
        test::click(print, "Command1");
    });
    test::click(app.prog.Frmbingo, "Command6");
    QCOMPARE(app.prog.frminsatu.insatumaime, std::int64_t(2));

    // A sheet of this run at bingo on every kind of line: the top row holds the five numbers
    // drawn, and "F" cells fill a column and both diagonals.
    PrintedSheet winner{.serial = 3};
    for (int k = 1; k <= 25; ++k)
        winner.numbers[std::size_t(k)] = Integer(15 * cellColumn(k) + cellRow(k) + 1);
    for (int i = 0; i < 5; ++i)
        winner.numbers[std::size_t(5 * i + 1)] = app.prog.m.deme(i + 1);
    for (int k : {2, 3, 4, 5, 7, 9, 13, 17, 19, 25})
        winner.setFree(k);
    PrintRunRecord run;
    run.started = run.finished = QDateTime::currentDateTime();
    run.printer = "p";
    run.sheets = {winner};
    QVERIFY(app.prog.storage.ledger().record(run).ok());
    test::trigger(app.prog.Frmbingo, "mnuitiran");
    test::trigger(app.prog.Frmbingo, "mnuatari");

    Form& atari = app.prog.frmatari;
    auto* serial = test::find<QLineEdit>(atari, "Text1");
    Label& kekka = test::label(atari, "lblkekka");
    for (const char* typed : {"", "x", "0", "99", "1", "3"}) {
        serial->setText(QString::fromUtf8(typed));
        test::click(atari, "Command1");
        captionsOf(atari, visit);
    }
    // The answers this evening's sheets do not give.
    for (const char* text : {"リーチ（あと 1 つ）が 2 列", "まだです", "ビンゴ！ 引く前からそろっています",
                             "通し番号 9999999999 のカードは記録にありません"}) {
        kekka.setCaption(QString::fromUtf8(text));
        visit({"frmatari.lblkekka", kekka.caption(), kekka.font(), &kekka});
    }
    for (Form* f : app.svc.forms())
        captionsOf(*f, visit);
}

// The rectangle a button's style gives its caption.
QRect captionRoom(QAbstractButton* b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    if (qobject_cast<QRadioButton*>(b))
        return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b);
    if (qobject_cast<QCheckBox*>(b))
        return b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b);
    return b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
}

// Why the caption does not fit its control, or nothing when it does.
QString misfit(const Caption& c)
{
    if (c.text.isEmpty() || !c.control)
        return {};
    const QFontMetricsF fm(c.font);
    const qreal width = fm.horizontalAdvance(c.text);
    auto tooWide = [&](qreal room) {
        return width > room + 0.5 ? QStringLiteral("%1 px wide in %2").arg(width, 0, 'f', 1).arg(room, 0, 'f', 1)
                                  : QString();
    };
    if (auto* l = dynamic_cast<Label*>(c.control)) {
        // A caption that wraps must show all its lines; one on a single line is kept whole
        // by the label, which condenses it across where it must, but never by more than a
        // reader would take for another face.
        const QRectF inside = l->captionBox();
        const QRectF laid = fm.boundingRect(inside, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, c.text);
        if (laid.height() > fm.height() * 1.5) {
            if (laid.height() > inside.height() + 0.5)
                return QStringLiteral("%1 lines %2 px high in %3").arg(std::lround(laid.height() / fm.lineSpacing()))
                    .arg(laid.height(), 0, 'f', 1).arg(inside.height(), 0, 'f', 1);
            return {};
        }
        const QRectF ink = fm.tightBoundingRect(c.text);
        if (ink.width() > inside.width() / 0.8)
            return QStringLiteral("condensed to %1 %").arg(std::lround(100 * inside.width() / ink.width()));
        // Squeezed down no further either.
        if (ink.height() > inside.height() / 0.8)
            return QStringLiteral("ink %1 px high in %2").arg(ink.height(), 0, 'f', 1).arg(inside.height(), 0, 'f', 1);
        return {};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(c.control)) {
        const QRect room = captionRoom(b);
        if (qobject_cast<QPushButton*>(b)) {
            // A command button wraps its caption onto further lines.
            const QRectF laid = fm.boundingRect(QRectF(room), Qt::AlignCenter | Qt::TextWordWrap, c.text);
            if (laid.width() > room.width() + 0.5 || laid.height() > room.height() + 0.5)
                return QStringLiteral("%1 × %2 px in %3 × %4").arg(laid.width(), 0, 'f', 1).arg(laid.height(), 0, 'f', 1)
                    .arg(room.width()).arg(room.height());
            return {};
        }
        // An option or a check box draws its caption on one line from its indicator on, cut
        // off at its edge.
        return tooWide(b->width() - room.left());
    }
    if (auto* e = qobject_cast<QLineEdit*>(c.control)) {
        QStyleOptionFrame option;
        option.initFrom(e);
        option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
        const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
        // The box keeps a margin of 2 pixels on each side of its text.
        return tooWide(room.width() - 4);
    }
    if (auto* g = qobject_cast<QGroupBox*>(c.control)) {
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        return tooWide(g->width() - title.left());
    }
    if (auto* box = qobject_cast<QComboBox*>(c.control)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect room =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        return tooWide(room.width());
    }
    if (auto* header = qobject_cast<QHeaderView*>(c.control)) {
        // A header keeps its margins each side, and room for the mark of the column sorted by.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int mark = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        return tooWide(header->sectionSize(c.column) - 2 * margin - mark - margin);
    }
    if (auto* table = qobject_cast<QTableView*>(c.control)) {
        // A cell shows its text between the focus frame's margins, cut short with "…" where it
        // does not fit; the last column stretches to the viewport's edge, also once the table
        // has grown a scroll bar.
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        int room = table->columnWidth(c.column);
        if (c.column == table->model()->columnCount() - 1) {
            const int bar = table->verticalScrollBar()->isVisible() ? 0 : table->verticalScrollBar()->sizeHint().width();
            room = table->viewport()->width() - table->columnViewportPosition(c.column) - bar;
        }
        return tooWide(room - 2 * margin);
    }
    if (auto* list = qobject_cast<QListWidget*>(c.control)) {
        // An item shows its text between the focus frame's margins, cut short with "…" where
        // it does not fit, also once the list has grown a scroll bar.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const int bar = list->verticalScrollBar()->isVisible() ? 0 : list->verticalScrollBar()->sizeHint().width();
        return tooWide(list->viewport()->width() - bar - 2 * margin);
    }
    return {};
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The session is the one CTest asked for, and the C library knows its locale.
    void initTestCase()
    {
        const QByteArray expected = qgetenv("BINGO_TEST_LOCALE");
        QVERIFY(!expected.isEmpty());
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        QCOMPARE(QByteArray(ctype), expected);
    }

    // Each of the design's faces comes out as the face it stands for in every locale, not
    // as the face that the session's language puts first.
    void designFacesResolveToTheirStandIns_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("ＭＳ Ｐゴシック") << "ＭＳ Ｐゴシック" << "IPAPGothic";
        QTest::newRow("ＭＳ ゴシック") << "ＭＳ ゴシック" << "IPAGothic";
        QTest::newRow("HG丸ｺﾞｼｯｸM-PRO") << "HG丸ｺﾞｼｯｸM-PRO" << "MotoyaLMaru";
        QTest::newRow("ＤＦＰPOP体") << "ＤＦＰPOP体" << "RocknRoll One";
        QTest::newRow("ＤＦPOP体") << "ＤＦPOP体" << "RocknRoll One";
        QTest::newRow("ＨＧｺﾞｼｯｸE-PRO") << "ＨＧｺﾞｼｯｸE-PRO" << "Noto Sans CJK JP";
        QTest::newRow("the window's default") << QString() << "IPAPGothic";
    }
    void designFacesResolveToTheirStandIns()
    {
        QFETCH(QString, design);
        QFETCH(QString, standIn);
        const QByteArray face = design.toUtf8();
        const QFont drawn = design.isEmpty() ? QApplication::font()
                                             : designFont({face.constData(), 12}, QApplication::font());
        QFont wanted(standIn, 12);
        wanted.setStyleStrategy(QFont::NoFontMerging);
        // Compared by the face's name in the session's language, which both resolve to.
        QCOMPARE(QFontInfo(drawn).family(), QFontInfo(wanted).family());
        QVERIFY(QFontInfo(wanted).family() != QFontInfo(QFont(QStringLiteral("Noto Sans CJK JP"))).family() ||
                standIn == QLatin1String("Noto Sans CJK JP"));
    }

    // The design's captions are drawn without looking for glyphs in other faces, so each
    // caption must find every glyph in its own face.
    void everyCaptionIsDrawnFromItsOwnFace()
    {
        QStringList missing;
        everyCaption([&](const Caption& c) {
            if (!(c.font.styleStrategy() & QFont::NoFontMerging))
                return;
            const QFontMetricsF metrics(c.font);
            // A line break is no glyph: the label starts a new line there.
            for (char32_t ch : c.text.toUcs4())
                if (ch != U'\n' && !metrics.inFontUcs4(ch))
                    missing << QString("%1: U+%2 in %3").arg(c.where).arg(uint(ch), 4, 16, QChar('0')).arg(QFontInfo(c.font).family());
        });
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("\n")));
    }

    // Where a list shows a call such as "O-69" (呼んだ順, ビンゴ一覧), its letter O cannot be
    // taken for the digit 0: their glyphs in the list's face differ in most of their ink, on a
    // screen of scale 1 and 2. Every list of every window is looked at.
    void listsTellTheLetterOFromTheDigit0_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 2") << 2.0;
    }
    void listsTellTheLetterOFromTheDigit0()
    {
        QFETCH(double, scale);
        App app;
        QStringList alike;
        int lists = 0;
        for (Form* f : app.svc.forms()) {
            f->Load();
            QList<QAbstractItemView*> views;
            for (QListWidget* list : f->window()->findChildren<QListWidget*>())
                views << list;
            for (QTableView* table : f->window()->findChildren<QTableView*>())
                views << table;
            for (QAbstractItemView* list : views) {
                ++lists;
                const QFont font = list->font();
                auto drawn = [&](QChar ch) {
                    const QFontMetricsF fm(font);
                    const int side = int(std::ceil(2 * fm.height() * scale));
                    QImage image(QSize(side, side), QImage::Format_RGB32);
                    image.setDevicePixelRatio(scale);
                    image.fill(Qt::white);
                    QPainter p(&image);
                    p.setFont(font);
                    p.setPen(Qt::black);
                    p.drawText(QPointF(fm.height() / 2, fm.ascent() + fm.height() / 2), QString(ch));
                    return image;
                };
                const QImage letter = drawn(QLatin1Char('O'));
                const QImage digit = drawn(QLatin1Char('0'));
                int inked = 0, differing = 0;
                for (int y = 0; y < letter.height(); ++y)
                    for (int x = 0; x < letter.width(); ++x) {
                        const int a = qGray(letter.pixel(x, y)), b = qGray(digit.pixel(x, y));
                        inked += a < 128 || b < 128;
                        differing += std::abs(a - b) >= 128;
                    }
                if (inked == 0 || differing < 0.3 * inked)
                    alike << QStringLiteral("%1.%2: %3 of %4 inked pixels differ in %5")
                                 .arg(f->name(), list->objectName()).arg(differing).arg(inked)
                                 .arg(QFontInfo(font).family());
            }
        }
        QVERIFY(lists >= 2);
        QVERIFY2(alike.isEmpty(), qPrintable(alike.join("\n")));
    }

    // Every caption shows whole in its control: none runs past its edge or below its foot.
    void everyCaptionFitsItsControl()
    {
        QStringList cut;
        everyCaption([&](const Caption& c) {
            if (const QString why = misfit(c); !why.isEmpty())
                cut << QStringLiteral("%1 「%2」 in %3: %4").arg(c.where, c.text, QFontInfo(c.font).family(), why);
        });
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
    }
};

BINGO_TEST_MAIN(TestCaptions)
#include "test_captions.moc"
