#pragma once

#include "platform/form.h"

namespace bingo {

class Program;

struct FrmbigControls {
    CommandButton* Command1;
    Label* Label2;
    Label* Label1;
};

// The number on show, very large, with its letter, and a button that asks for the next one.
class frmbig : public FormOf<FrmbigControls> {
public:
    explicit frmbig(Program& program);
    using FormOf::ctl;

    void Command1_Click();

protected:
    void build(FrmbigControls& c, QWidget* client) override;

private:
    Program& p;
};

} // namespace bingo
