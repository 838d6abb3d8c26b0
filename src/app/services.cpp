/*
 * Leaves the event loop only when endWindows() returns true, and by default runs first-paint work
 * synchronously, inside the call.
 */
#include "app/services.h"

namespace bingo {

void Services::endProgram()
{
    if (endWindows())
        leaveEventLoop();
}

void Services::afterFirstPaint(Form&, std::function<void()> work)
{
    work();
}

} // namespace bingo
