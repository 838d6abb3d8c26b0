#include "core/paper.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace bingo {

namespace {

// The sizes an office in Japan prints cards on, in the order the dialog offers them.
struct CommonSize {
    const char* name;
    const char* label;
};
constexpr std::array<CommonSize, 8> kCommonSizes = {{
    {"iso_a4_210x297mm", "A4"},
    {"jis_b5_182x257mm", "B5"},
    {"iso_a5_148x210mm", "A5"},
    {"iso_a3_297x420mm", "A3"},
    {"jis_b4_257x364mm", "B4"},
    {"na_letter_8.5x11in", "Letter"},
    {"na_legal_8.5x14in", "Legal"},
    {"jpn_hagaki_100x148mm", QT_TRANSLATE_NOOP("paper", "はがき")},
}};

// A PWG self-describing name: class, size name, the size itself in mm or in, and what a
// spooler may add (such as "_borderless").
const QRegularExpression& pwgName()
{
    static const QRegularExpression re(QStringLiteral(
        "^([a-z0-9]+)_([a-z0-9.-]+)_([0-9]+(?:\\.[0-9]+)?)x([0-9]+(?:\\.[0-9]+)?)(mm|in)(?:_[a-z0-9_-]+)?$"));
    return re;
}

// The common size that a size is, within what rounding to points or hundredths of a
// millimetre leaves; -1 when none.
int commonSize(const QSizeF& mm)
{
    for (std::size_t i = 0; i < kCommonSizes.size(); ++i) {
        const QSizeF common = paperSizeOf(QString::fromLatin1(kCommonSizes[i].name));
        if (std::abs(mm.width() - common.width()) <= 1 && std::abs(mm.height() - common.height()) <= 1)
            return int(i);
    }
    return -1;
}

// Sizes that no printer makes, or a settings file edited by hand.
bool plausible(const QSizeF& mm)
{
    return mm.width() >= 50 && mm.height() >= 50 && mm.width() <= 2000 && mm.height() <= 2000;
}

const QString kGroup = QStringLiteral("paper");

} // namespace

QSizeF paperSizeOf(const QString& name)
{
    const QRegularExpressionMatch m = pwgName().match(name);
    if (!m.hasMatch())
        return {};
    const qreal unit = m.captured(5) == QLatin1String("in") ? 25.4 : 1.0;
    return {m.captured(3).toDouble() * unit, m.captured(4).toDouble() * unit};
}

QString paperLabel(const PaperSize& paper)
{
    if (const int common = commonSize(paper.mm); common >= 0)
        return QCoreApplication::translate("paper", kCommonSizes[std::size_t(common)].label);
    const QRegularExpressionMatch m = pwgName().match(paper.name);
    static const QRegularExpression series(QStringLiteral("^([abc])([0-9]+)$"));
    if (const QRegularExpressionMatch s = series.match(m.captured(2)); m.hasMatch() && s.hasMatch()) {
        const QString plain = s.captured(1).toUpper() + s.captured(2);
        // In Japan a B size is the JIS one; the ISO B sizes are named as such.
        if (m.captured(1) == QLatin1String("jis") || (m.captured(1) == QLatin1String("iso") && s.captured(1) != QLatin1String("b")))
            return plain;
        if (m.captured(1) == QLatin1String("iso"))
            return QStringLiteral("ISO ") + plain;
    }
    return QStringLiteral("%1 × %2 mm").arg(std::lround(paper.mm.width())).arg(std::lround(paper.mm.height()));
}

std::vector<PaperSize> pdfPaperSizes()
{
    std::vector<PaperSize> sizes;
    for (const CommonSize& common : kCommonSizes) {
        const QString name = QString::fromLatin1(common.name);
        sizes.push_back({name, paperSizeOf(name), {}});
    }
    return sizes;
}

std::vector<PaperSize> listedPapers(std::vector<PaperSize> sizes)
{
    // The printer's order, each size once; where it comes twice, the one with margins.
    std::vector<PaperSize> once;
    for (const PaperSize& s : sizes) {
        const QString label = paperLabel(s);
        auto seen = std::find_if(once.begin(), once.end(), [&](const PaperSize& o) { return paperLabel(o) == label; });
        if (seen == once.end())
            once.push_back(s);
        else if (seen->marginsMm.isNull() && !s.marginsMm.isNull())
            *seen = s;
    }
    // Then the common sizes first, in their order.
    std::stable_sort(once.begin(), once.end(), [](const PaperSize& a, const PaperSize& b) {
        const auto rank = [](const PaperSize& s) {
            const int common = commonSize(s.mm);
            return common < 0 ? int(kCommonSizes.size()) : common;
        };
        return rank(a) < rank(b);
    });
    return once;
}

QString describe(const PaperChoice& choice)
{
    QStringList parts{paperLabel(choice.paper), QCoreApplication::translate("paper", "%1 枚／ページ").arg(choice.perPage),
                      choice.printer.isEmpty() ? QStringLiteral("PDF") : choice.printer};
    if (choice.inkSaving)
        parts << QCoreApplication::translate("paper", "インク節約");
    return parts.join(QCoreApplication::translate("paper", "・"));
}

std::optional<PaperChoice> readPaperChoice(QSettings& settings)
{
    settings.beginGroup(kGroup);
    PaperChoice c;
    const bool kept = settings.contains(QStringLiteral("perPage"));
    c.printer = settings.value(QStringLiteral("printer")).toString();
    c.paper.name = settings.value(QStringLiteral("paper")).toString();
    c.paper.mm = QSizeF(settings.value(QStringLiteral("widthMm")).toDouble(),
                        settings.value(QStringLiteral("heightMm")).toDouble());
    bool number = false;
    c.perPage = settings.value(QStringLiteral("perPage")).toInt(&number);
    c.inkSaving = settings.value(QStringLiteral("inkSaving"), false).toBool();
    settings.endGroup();
    if (!kept || !number || (c.perPage != 1 && c.perPage != 2 && c.perPage != 4) || c.paper.name.isEmpty()
        || !plausible(c.paper.mm))
        return std::nullopt;
    return c;
}

void writePaperChoice(QSettings& settings, const PaperChoice& choice)
{
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("printer"), choice.printer);
    settings.setValue(QStringLiteral("paper"), choice.paper.name);
    settings.setValue(QStringLiteral("widthMm"), choice.paper.mm.width());
    settings.setValue(QStringLiteral("heightMm"), choice.paper.mm.height());
    settings.setValue(QStringLiteral("perPage"), choice.perPage);
    settings.setValue(QStringLiteral("inkSaving"), choice.inkSaving);
    settings.endGroup();
}

std::vector<CardPlace> cardPlaces(const QRectF& area, const QSizeF& card, int perPage, qreal gap)
{
    struct Grid {
        int columns;
        int rows;
        bool turned;
        qreal scale;
    };
    std::optional<Grid> best;
    for (int columns = 1; columns <= perPage; ++columns) {
        if (perPage % columns != 0)
            continue;
        const int rows = perPage / columns;
        // A card alone on its page stands upright, as it always has.
        for (bool turned : {false, true}) {
            if (turned && perPage == 1)
                continue;
            const QSizeF onPage = turned ? card.transposed() : card;
            const qreal cellWidth = (area.width() - gap * (columns - 1)) / columns;
            const qreal cellHeight = (area.height() - gap * (rows - 1)) / rows;
            const qreal scale = std::min(cellWidth / onPage.width(), cellHeight / onPage.height());
            if (!best || scale > best->scale * (1 + 1e-9))
                best = Grid{columns, rows, turned, scale};
        }
    }
    const Grid& g = *best;
    const QSizeF onPage = (g.turned ? card.transposed() : card) * g.scale;
    const qreal cellWidth = (area.width() - gap * (g.columns - 1)) / g.columns;
    const qreal cellHeight = (area.height() - gap * (g.rows - 1)) / g.rows;
    auto place = [&](int column, int row) {
        const QPointF cellCentre(area.left() + column * (cellWidth + gap) + cellWidth / 2,
                                 area.top() + row * (cellHeight + gap) + cellHeight / 2);
        return CardPlace{QRectF(cellCentre - QPointF(onPage.width() / 2, onPage.height() / 2), onPage), g.turned};
    };
    std::vector<CardPlace> places;
    if (!g.turned) {
        for (int row = 0; row < g.rows; ++row)
            for (int column = 0; column < g.columns; ++column)
                places.push_back(place(column, row));
        return places;
    }
    // Turned cards are read with the page turned a quarter back: its right-hand column is
    // then the top row, and its top the left.
    for (int column = g.columns - 1; column >= 0; --column)
        for (int row = 0; row < g.rows; ++row)
            places.push_back(place(column, row));
    return places;
}

} // namespace bingo
