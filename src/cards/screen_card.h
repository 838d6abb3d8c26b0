#pragma once

#include "core/game.h"
#include "platform/controls.h"

#include <functional>

namespace bingo {

// Paints a card on screen as its face says: the card's numbers and the centre's "F", or the
// cells as designed (design(k) is cell k's row of the window's design table), each number in
// its ink: as designed, plain, the hit colour (called before the card was made, and the "F")
// or the mark colour (called after).
void showScreenCard(const CardFace& face, const CardRecord& numbers, const std::function<LabelSpec(int)>& design,
                    const std::function<Label&(int)>& cell);

} // namespace bingo
