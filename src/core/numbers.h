#pragma once

#include "core/colour.h"
#include "core/module1.h"
#include "core/random.h"

#include <QString>

namespace bingo {

// Column letter of a bingo number: B 1–15, I 16–30, N 31–45, G 46–60, O 61–75.
QString letterOf(int x);
// A call as it is said, its letter first: "O の 64".
QString spokenCall(int x);

// Colour of that letter on the main window and the big number window.
Colour letterColour(int x);

// The number a draw stores: candidates from the random source until one is not yet among
// deme(1) … deme(kaisuu), with kaisuu already counting the new, still empty slot.
Integer chooseNewNumber(const Module1& m, RandomSource& random);

} // namespace bingo
