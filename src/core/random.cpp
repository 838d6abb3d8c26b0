#include "core/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace bingo {

int pickInt(double r, int n, int b)
{
    // r < 1 keeps r × n below n, but clamp so a rounding can never leave the range.
    const int whole = static_cast<int>(std::floor(r * n));
    return std::clamp(whole, 0, n - 1) + b;
}

double Mt64Random::next()
{
    return double(gen_() >> 11) * 0x1.0p-53;
}

void Mt64Random::seedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    gen_.seed(std::uint64_t(now) ^ (std::uint64_t(steady) << 1));
}

} // namespace bingo
