#pragma once

#include <cstdint>

namespace bingo {

// A colour as the designs write it: r + 256·g + 65536·b. A value with the top bit set
// (&H800000nn) names system colour nn of the desktop instead of a fixed colour.
using Colour = std::uint32_t;

constexpr Colour rgb(int r, int g, int b)
{
    return Colour(r) | Colour(g) << 8 | Colour(b) << 16;
}

constexpr Colour systemColour(int index)
{
    return 0x80000000u | Colour(index);
}

constexpr bool isSystemColour(Colour c)
{
    return (c & 0x80000000u) != 0;
}

namespace sys {
constexpr Colour menuBar = systemColour(4);
constexpr Colour windowBackground = systemColour(5);
constexpr Colour menuText = systemColour(7);
constexpr Colour windowText = systemColour(8);
constexpr Colour titleBarText = systemColour(9);
constexpr Colour highlightText = systemColour(14);
}

// The letter colours of the drawn-number board's rows and of the print sheet's letters, B to O:
// their own, not those of the main window (I and G differ).
constexpr Colour rowColours[5] = {0xFF0000, 0xFFFF, 0xFF, 0x800080, 0xC000};

// The states of a card cell, told apart by the colour of its number.
constexpr Colour inkColour = rgb(5, 5, 5);        // not marked
constexpr Colour markColour = rgb(240, 5, 5);     // marked by a draw after the card was made
constexpr Colour hitColour = rgb(250, 5, 5);      // drawn before the card was made, and the centre "F"
constexpr Colour printFreeColour = rgb(240, 55, 55);

} // namespace bingo
