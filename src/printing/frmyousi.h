#pragma once

#include "core/paper.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/settings_store.h"

#include <optional>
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
    // Says below the design's inside that the spooler does not answer.
    Label* lbljoutai;
};

// Paper and printer: which printer (or a PDF file) the print run goes to, on which paper,
// how many cards a page, and whether the sheet's background colours are left off to save
// ink. "OK" keeps the choice for this and every later run of the program, or says why it
// could not. The printers and their sizes are asked for without waiting: the dialog opens at
// once and lists them as the spooler answers, and says so when it does not.
class frmyousi : public FormOf<FrmyousiControls> {
public:
    // It asks the printer what there is to choose and keeps the choice in the settings.
    frmyousi(WindowSystem& windows, Messages& messages, SettingsStore& settings, Printer& printer);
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
    // Lists the printers in Combo1, with the PDF file last; the queues are none until the
    // spooler has answered.
    void listQueues(const std::vector<PrintQueue>& queues, bool answered);
    // Lists the sizes of Combo1's printer in Combo2, once the printer has said them, with the
    // size of that label selected where the printer has it, else the printer's usual one.
    void listPapers(const QString& preferred);
    void showPapers(const PaperOffer& offer, const QString& preferred);
    void tell(const QString& problem);

    Messages& messages_;
    SettingsStore& settings_;
    Printer& printer_;
    // The choice kept when the dialog opened.
    std::optional<PaperChoice> kept_;
    // The sizes behind Combo2's items, in its order.
    std::vector<PaperSize> sizes_;
    // Which question each answer is to: an answer to an earlier opening, or to the sizes of
    // a printer no longer selected, is not for the dialog as it is now.
    int queuesAsked_ = 0;
    int papersAsked_ = 0;
    // The operator chose a printer before the spooler named them all.
    bool printerChosen_ = false;
};

} // namespace bingo
