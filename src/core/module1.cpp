#include "core/module1.h"

#include <stdexcept>

namespace bingo {

const Module1::SmallCard& Module1::smallCard(int n)
{
    static const SmallCard cards[] = {
        {&Module1::kaad1, &Module1::namae1},
        {&Module1::kaad2, &Module1::namae2},
        {&Module1::kaad3, &Module1::namae3},
        {&Module1::kaad4, &Module1::namae4},
    };
    if (n < 1 || n > 4)
        throw std::out_of_range("small card number");
    return cards[n - 1];
}

} // namespace bingo
