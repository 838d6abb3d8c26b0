#pragma once

#include <optional>

namespace bingo {

// Where the sheets of the current event stand after the game's draws: how many are complete in
// the round's pattern, and how many are a cell short of it.
struct SheetCounts {
    int bingo = 0;
    int reach = 0;

    friend bool operator==(const SheetCounts&, const SheetCounts&) = default;
};

// The counts as they stand now, for a window that shows them to the room; none while there
// are no sheets of the event to count or their record cannot be read.
class SheetCountSource {
public:
    virtual std::optional<SheetCounts> sheetCounts() = 0;

protected:
    ~SheetCountSource() = default;
};

} // namespace bingo
