#pragma once

#include "platform/form.h"

namespace bingo {

class Frmbingo;

struct FrmbigControls {
    CommandButton* Command1;
    Label* Label2;
    Label* Label1;
};

// The number on show, very large, with its letter, and a button that asks for the next one.
class frmbig : public FormOf<FrmbigControls> {
public:
    // Its button asks the main window for the next number.
    frmbig(Services& services, Frmbingo& main);
    using FormOf::ctl;

    void Command1_Click();

protected:
    void build(FrmbigControls& c, QWidget* client) override;

private:
    Frmbingo& main_;
};

} // namespace bingo
