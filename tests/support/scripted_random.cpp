#include "scripted_random.h"

namespace bingo::test {

double ScriptedRandom::next()
{
    ++used_;
    if (script_.empty())
        return SeededRandom::next();
    const double r = script_.front();
    script_.pop_front();
    return r;
}

} // namespace bingo::test
