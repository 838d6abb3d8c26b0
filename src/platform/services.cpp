#include "platform/services.h"

#include "platform/form.h"

#include <algorithm>

namespace bingo {

void Services::endProgram()
{
    if (ended_)
        return;
    ended_ = true;
    for (Timer* t : timers_)
        t->stopForGood();
    // Copy: closing a window may not change the list, but a copy keeps that obvious.
    const auto forms = forms_;
    for (Form* f : forms)
        f->destroyAtEnd();
    leaveEventLoop();
}

void Services::afterFirstPaint(Form&, std::function<void()> work)
{
    work();
}

void Services::remove(Form* f)
{
    std::erase(forms_, f);
}

void Services::remove(Timer* t)
{
    std::erase(timers_, t);
}

} // namespace bingo
