// What a real screen shows of page one, and which cells changed since: the
// one comparison both the terminal and the window draw from.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Cells next to each other in one row that changed, first to last column
// (counted from 0, both included).
struct ChangedRun {
    int row = 0;
    int first = 0;
    int last = 0;
    bool operator==(const ChangedRun&) const = default;
};

class ShownPage {
public:
    // The runs of page one that differ from what is shown, row by row, left
    // to right; every row whole after forget(). Afterwards they count as
    // shown. The reference stays valid until the next call.
    const std::vector<ChangedRun>& take_changes(const std::array<std::uint8_t, kVideoBytes>& memory);
    // The screen shows something else now (cleared, resized): the next
    // changes are all cells.
    void forget() { valid_ = false; }
    // Character and attribute of a cell as shown.
    std::uint8_t character(int cell) const { return cells_[static_cast<std::size_t>(2 * cell)]; }
    std::uint8_t attribute(int cell) const { return cells_[static_cast<std::size_t>(2 * cell + 1)]; }

private:
    std::array<std::uint8_t, kPageBytes> cells_{};
    bool valid_ = false;
    std::vector<ChangedRun> runs_;
};

}  // namespace platform
