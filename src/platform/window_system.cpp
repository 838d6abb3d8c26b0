#include "platform/window_system.h"

#include "platform/form.h"
#include "platform/timer.h"

#include <algorithm>

namespace bingo {

bool WindowSystem::endWindows()
{
    if (ended_)
        return false;
    ended_ = true;
    for (Timer* t : timers_)
        t->stopForGood();
    // Copy: closing a window may not change the list, but a copy keeps that obvious.
    const auto forms = forms_;
    for (Form* f : forms)
        f->destroyAtEnd();
    return true;
}

void WindowSystem::remove(Form* f)
{
    std::erase(forms_, f);
}

void WindowSystem::remove(Timer* t)
{
    std::erase(timers_, t);
}

} // namespace bingo
