#pragma once

#include "core/patterns.h"
#include "platform/form.h"

#include <QStringList>

#include <array>
#include <optional>

namespace bingo {

class Game;

struct FrmkaiControls {
    // Which round, and how far it has been played.
    Label* lblkai;
    Frame* Frame1;
    // 1 列, 2 列, 3 列, 四すみ, X, ふち, 全部, 好きな形: Option1 … Option8, at 0 … 7.
    std::array<OptionButton*, patternKindCount> Option;
    // The columns' letters over the cells.
    std::array<Label*, 5> Lblmoji;
    // The cells of the pattern, Chkmasu(1) … Chkmasu(25) in card order at 0 … 24: ticked where
    // the pattern takes the cell, to be ticked by hand for a pattern of one's own.
    std::array<CheckBox*, 25> Chkmasu;
    Label* Label2;
    // The prizes, one a line, in the order they are given.
    TextArea* Text1;
    Label* lblerror;
    CommandButton* Command1;
    CommandButton* Command2;
};

// "ゲームの設定": what the current round is played for, its pattern and its prizes. "OK" sets
// them from then on, also in the middle of a round, and every window judges again.
class frmkai : public FormOf<FrmkaiControls> {
public:
    frmkai(WindowSystem& windows, Game& game);
    using FormOf::ctl;

    CheckBox& Chkmasu(int k) { return *ctl().Chkmasu.at(std::size_t(k - 1)); }

    void Option_Click(int index);
    void Chkmasu_Click(int k);
    void Command1_Click();
    void Command2_Click();

    // The longest prize name and the most prizes a round takes.
    static constexpr int maxPrizeLength = 40;
    static constexpr int maxPrizes = 99;

protected:
    void build(FrmkaiControls& c, QWidget* client) override;
    void Form_Load() override;
    // No close box; a window manager's close request changes nothing, as "キャンセル" does.
    void closeBoxPressed() override { Command2_Click(); }

private:
    // The pattern the options and the cells say now.
    Pattern chosenPattern();
    // The cells of the pattern chosen, editable for the operator's own.
    void showCells();
    // The prize names typed, one a line, blank lines left out; none and the reason in why
    // when one is too long or there are too many.
    std::optional<QStringList> readPrizes(QString& why);
    void refuse(const QString& why);

    Game& game_;
    PatternKind kind_ = PatternKind::OneLine;
    // The operator's own cells, kept while another pattern is chosen.
    CellMask own_ = 0;
};

} // namespace bingo
