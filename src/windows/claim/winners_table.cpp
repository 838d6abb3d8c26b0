/*
 * Serves the completed sheets to an item view as a table that sorts without moving its data.
 * winners_ and marks_ run in parallel in the order update receives them, while order_ maps each
 * shown row to an index into both. update either resets the model or applies just the differences,
 * and both it and sort go through rearrange when shown rows have to move. The sort column and
 * direction outlast updates and clear, so later sheets fall in where that sort puts them.
 */
#include "windows/claim/winners_table.h"

#include "core/numbers.h"
#include "windows/claim/claim_text.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace bingo {

namespace {

const char* const kHeaders[WinnersTable::ColumnCount] = {
    QT_TRANSLATE_NOOP("frmitiran", "通し番号"), QT_TRANSLATE_NOOP("frmitiran", "回目"),
    QT_TRANSLATE_NOOP("frmitiran", "ナンバー"), QT_TRANSLATE_NOOP("frmitiran", "当選"),
    QT_TRANSLATE_NOOP("frmitiran", "列")};

// The sheet's lines and its confirmation can still change after its row is shown; its serial,
// call and number never.
bool changes(int column)
{
    return column == WinnersTable::Lines || column == WinnersTable::Won;
}

} // namespace

WinnersTable::WinnersTable(QObject* parent) : QAbstractTableModel(parent) {}

void WinnersTable::update(const std::vector<Winner>& winners, const Pattern& pattern, const std::vector<QString>& marks)
{
    // marks may be shorter than winners; a sheet beyond its end counts as having an empty mark.
    auto markOf = [&](std::size_t i) { return i < marks.size() ? marks[i] : QString(); };
    // The new list continues the old one when the pattern is the same and the old serials are its
    // beginning. The size test has to come before std::equal, which would otherwise read past the
    // end of a shorter list.
    const bool follows = pattern == pattern_ && winners.size() >= winners_.size() &&
                         std::equal(winners_.begin(), winners_.end(), winners.begin(),
                                    [](const Winner& a, const Winner& b) { return a.serial == b.serial; });
    if (!follows) {
        beginResetModel();
        pattern_ = pattern;
        winners_ = winners;
        marks_.clear();
        for (std::size_t i = 0; i < winners_.size(); ++i)
            marks_.push_back(markOf(i));
        arrange();
        endResetModel();
        return;
    }
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < winners_.size(); ++i)
        if (winners_[i] != winners[i] || marks_[i] != markOf(i)) {
            winners_[i] = winners[i];
            marks_[i] = markOf(i);
            changed.push_back(i);
        }
    if (!changed.empty()) {
        // The inverse of order_, from sheet to shown row: an order_ of {2, 0, 1} gives {1, 2, 0},
        // so a change to sheet 0 is announced for row 1.
        std::vector<std::size_t> shownAt(order_.size());
        for (std::size_t row = 0; row < order_.size(); ++row)
            shownAt[order_[row]] = row;
        for (std::size_t i : changed)
            Q_EMIT dataChanged(index(int(shownAt[i]), 0), index(int(shownAt[i]), ColumnCount - 1));
    }
    const std::size_t before = winners_.size();
    if (winners.size() > before) {
        // The last row is inclusive: going from 3 sheets to 5 announces rows 3 and 4. winners_,
        // marks_ and order_ must all have grown before endInsertRows, when views may ask for the
        // new cells.
        beginInsertRows({}, int(before), int(winners.size() - 1));
        winners_.insert(winners_.end(), winners.begin() + std::ptrdiff_t(before), winners.end());
        for (std::size_t i = before; i < winners_.size(); ++i) {
            marks_.push_back(markOf(i));
            order_.push_back(i);
        }
        endInsertRows();
    }
    // New rows belong at the end only in the order of completion.
    const bool completionOrder = column_ == Call && sortOrder_ == Qt::AscendingOrder;
    if ((winners.size() > before && !completionOrder) || (!changed.empty() && changes(column_)))
        rearrange();
}

// The pattern stays, so the next update with the same one counts as a continuation of an empty
// list and inserts its rows without a reset.
void WinnersTable::clear()
{
    beginResetModel();
    winners_.clear();
    marks_.clear();
    order_.clear();
    endResetModel();
}

int WinnersTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(order_.size());
}

int WinnersTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WinnersTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(order_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return text(order_[std::size_t(index.row())], index.column());
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == Serial || index.column() == Call;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant WinnersTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QCoreApplication::translate("frmitiran", kHeaders[section]);
}

void WinnersTable::sort(int column, Qt::SortOrder order)
{
    // No column: the order of completion.
    column_ = column >= 0 && column < ColumnCount ? column : Call;
    sortOrder_ = column >= 0 ? order : Qt::AscendingOrder;
    rearrange();
}

QString WinnersTable::text(std::size_t i, int column) const
{
    const Winner& w = winners_[i];
    switch (column) {
    case Serial: return QString::number(w.serial);
    case Call: return w.call > 0 ? QString::number(w.call) : QCoreApplication::translate("frmitiran", "引く前から");
    case Number: return w.call > 0 ? QStringLiteral("%1-%2").arg(letterOf(w.number)).arg(w.number) : QString();
    case Won: return marks_[i];
    case Lines: return completionCaption(pattern_, w.lines, w.later);
    default: return {};
    }
}

void WinnersTable::arrange()
{
    order_.resize(winners_.size());
    std::iota(order_.begin(), order_.end(), std::size_t(0));
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // Stable, so that rows of equal values keep the order in which they completed, whichever
    // way the column runs.
    auto by = [&](auto key) {
        // Descending swaps the operands instead of reversing the result: equal keys compare false
        // both ways, which is what lets the stable sort leave them in place.
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return descending ? key(b) < key(a) : key(a) < key(b);
        });
    };
    switch (column_) {
    case Serial: by([&](std::size_t i) { return winners_[i].serial; }); break;
    // Ascending needs no sort, since the indexes just filled in already stand in the order of
    // completion.
    case Call:
        if (descending)
            by([&](std::size_t i) { return winners_[i].call; });
        break;
    case Number: by([&](std::size_t i) { return winners_[i].number; }); break;
    case Lines: {
        // By the text shown; the sheets share a few sets of lines, each named once.
        QHash<std::uint32_t, std::size_t> named;
        std::vector<QString> names;
        std::vector<std::size_t> keys(winners_.size());
        for (std::size_t i = 0; i < winners_.size(); ++i) {
            const std::uint32_t lines = std::uint32_t(winners_[i].lines) << 16 | std::uint32_t(winners_[i].later);
            auto found = named.constFind(lines);
            if (found == named.constEnd()) {
                // The size is taken before the push, so it is the index the new name is about to
                // get.
                found = named.insert(lines, names.size());
                names.push_back(text(i, Lines));
            }
            keys[i] = found.value();
        }
        by([&](std::size_t i) -> const QString& { return names[keys[i]]; });
        break;
    }
    // The explicit return type hands the sort a reference; without it each comparison would copy
    // two strings.
    case Won: by([&](std::size_t i) -> const QString& { return marks_[i]; }); break;
    default: break;
    }
}

// Persistent indexes, such as those a view keeps for its selection, have to follow their sheets to
// the new rows. They are collected after the first signal, which lets views store theirs, and
// replaced before the second.
void WinnersTable::rearrange()
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList kept = persistentIndexList();
    // The sheet behind each index is noted now, because arrange overwrites the order_ that tells
    // it.
    std::vector<std::size_t> sheets;
    sheets.reserve(std::size_t(kept.size()));
    for (const QModelIndex& i : kept)
        sheets.push_back(order_[std::size_t(i.row())]);
    arrange();
    std::vector<std::size_t> shownAt(order_.size());
    for (std::size_t row = 0; row < order_.size(); ++row)
        shownAt[order_[row]] = row;
    // Built in the same sequence as kept, since the two lists are matched by position: an index on
    // row 0 showing sheet 0 moves to row 1 when order_ becomes {2, 0, 1}, its column unchanged.
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (qsizetype k = 0; k < kept.size(); ++k)
        moved << index(int(shownAt[sheets[std::size_t(k)]]), kept[k].column());
    changePersistentIndexList(kept, moved);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace bingo
