#pragma once

#include "core/module1.h"
#include "core/random.h"
#include "platform/controls.h"

#include <functional>

namespace bingo {

// A card generated on screen: every cell back to the ink colour, numbered afresh, the
// numbers already drawn in this game in the hit colour, and "F" in the hit colour on the
// centre, whose number stays in the record so that its draw still marks it.
void generateScreenCard(const Module1& m, RandomSource& random, CardRecord& card, const std::function<Label&(int)>& cell);

} // namespace bingo
