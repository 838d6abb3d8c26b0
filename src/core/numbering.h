#pragma once

#include "core/module1.h"
#include "core/random.h"

#include <functional>

namespace bingo {

// Fills cells 1–25 of a card: column c (B, I, N, G, O) gets five different numbers from
// 15c + 1 to 15c + 15, top to bottom. Each candidate is compared with the column's first
// four cells as they stand at that moment, so the cells not yet refilled still hold the
// previous card's numbers and keep the new card from repeating them there. Every accepted
// number is shown at once through show(cell, number). Cell 0 is never touched.
void numberCard(CardRecord& card, RandomSource& random, const std::function<void(int cell, Integer number)>& show);

} // namespace bingo
