#pragma once

#include "core/patterns.h"
#include "core/winners.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <vector>

namespace bingo {

// The sheets at bingo as ビンゴ一覧 shows them, a row each: 通し番号, 回目, ナンバー (with its
// letter), 当選 (the mark of a confirmed winner of the round, with its prize), 列. The rows come in the order in which the sheets completed, which is the order of
// 回目 and then of 通し番号, and sort by any column, the order of completion within equal
// values. A draw adds rows at the end of that order and changes a row only where its sheet
// completes more lines or its confirmation changes, so the model tells only those rows, and sorts again only where a
// column that can change is the one sorted by.
class WinnersTable : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Serial, Call, Number, Won, Lines, ColumnCount };

    explicit WinnersTable(QObject* parent = nullptr);

    // Brings the rows up to the tracker's winners, in the order they completed, named by the
    // lines of pattern; marks, when given, holds the 当選 text of each winner in that order.
    void update(const std::vector<Winner>& winners, const Pattern& pattern, const std::vector<QString>& marks = {});
    // No rows: another game, another pattern or another event.
    void clear();

    // The sheet of a row as shown.
    const Winner& winnerAt(int row) const { return winners_[order_[std::size_t(row)]]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // The text of a cell of the winner at index i of the order of completion.
    QString text(std::size_t i, int column) const;
    // order_ afresh from the order of completion, by the column sorted by.
    void arrange();
    // Sorts again, keeping what the view has selected on the same sheets.
    void rearrange();

    std::vector<Winner> winners_;
    // The 当選 text of each winner, by its index in winners_.
    std::vector<QString> marks_;
    Pattern pattern_;
    // The winners in the order shown, by their index in winners_.
    std::vector<std::size_t> order_;
    int column_ = Call;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace bingo
