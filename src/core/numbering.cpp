#include "core/numbering.h"

namespace bingo {

void numberCard(CardRecord& card, RandomSource& random, const std::function<void(int, Integer)>& show)
{
    for (int c = 0; c < 5; ++c) {
        const int first = 5 * c + 1;
        for (int k = first; k < first + 5; ++k) {
            Integer x;
            bool taken;
            do {
                x = Integer(pickInt(random.next(), 15, 15 * c + 1));
                taken = false;
                for (int j = first; j < first + 4 && !taken; ++j)
                    taken = card[std::size_t(j)] == x;
            } while (taken);
            card[std::size_t(k)] = x;
            show(k, x);
        }
    }
}

} // namespace bingo
