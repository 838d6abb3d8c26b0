#pragma once

#include "core/paper.h"
#include "platform/form.h"

#include <vector>

namespace bingo {

struct FrmyousiControls {
    Label* Label1;
    ComboBox* Combo1;
    Label* Label2;
    ComboBox* Combo2;
    Frame* Frame1;
    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option3;
    CheckBox* Check1;
    CommandButton* Command1;
    CommandButton* Command2;
};

// Paper and printer: which printer (or a PDF file) the print run goes to, on which paper,
// how many cards a page, and whether the sheet's background colours are left off to save
// ink. "OK" keeps the choice for this and every later run of the program, or says why it
// could not.
class frmyousi : public FormOf<FrmyousiControls> {
public:
    // It asks the printer what there is to choose and keeps the choice in the settings.
    explicit frmyousi(Services& services);
    using FormOf::ctl;

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void build(FrmyousiControls& c, QWidget* client) override;
    void Form_Load() override;
    // No close box; a window manager's close request counts as "キャンセル".
    void closeBoxPressed() override { Command2_Click(); }

private:
    // Lists the sizes of Combo1's printer in Combo2, with the size of that label selected
    // where the printer has it, else the printer's usual one.
    void listPapers(const QString& preferred);

    // The sizes behind Combo2's items, in its order.
    std::vector<PaperSize> sizes_;
};

} // namespace bingo
