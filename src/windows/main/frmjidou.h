#pragma once

#include "platform/form.h"

#include <optional>

namespace bingo {

struct FrmjidouControls {
    Label* Label1;
    ComboBox* Combo1;
    CommandButton* Command1;
    CommandButton* Command2;
};

// How many seconds after a call the automatic draw draws the next number.
class frmjidou : public FormOf<FrmjidouControls> {
public:
    explicit frmjidou(WindowSystem& windows);
    using FormOf::ctl;

    // Asks with the seconds set now chosen and waits: the seconds chosen, or nothing when the
    // operator cancels.
    std::optional<int> ask(int seconds);

    void Command1_Click();
    void Command2_Click();

protected:
    void build(FrmjidouControls& c, QWidget* client) override;

private:
    std::optional<int> chosen_;
};

} // namespace bingo
