#pragma once

#include "core/module1.h"

#include <cstdint>

namespace bingo {

// A set of card cells: bit k − 1 stands for cell k (1–25).
using CellMask = std::uint32_t;

constexpr CellMask cellBit(int cell)
{
    return CellMask(1) << (cell - 1);
}

constexpr CellMask allCells = (CellMask(1) << 25) - 1;

// One printed sheet as it went to the printer: its serial within the run of the program that
// printed it, the 25 numbers as numbered (the centre's too, even when it shows "F"), and the
// cells that show "F" instead of their number.
struct PrintedSheet {
    std::int64_t serial = 0;
    CardRecord numbers{};
    CellMask free = 0;

    bool isFree(int cell) const { return (free & cellBit(cell)) != 0; }
    void setFree(int cell) { free |= cellBit(cell); }

    friend bool operator==(const PrintedSheet&, const PrintedSheet&) = default;
};

} // namespace bingo
