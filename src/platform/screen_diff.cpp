#include "platform/screen_diff.h"

#include <algorithm>

namespace platform {

const std::vector<ChangedRun>& ShownPage::take_changes(const std::array<std::uint8_t, kVideoBytes>& memory) {
    runs_.clear();
    // Most drawings change nothing (a wait in slices, a clock that has not
    // moved on): one comparison of the whole page answers them.
    if (valid_ && std::equal(cells_.begin(), cells_.end(), memory.begin())) return runs_;
    for (int row = 0; row < kRows; ++row) {
        int start = -1;
        for (int column = 0; column <= kColumns; ++column) {
            const auto at = static_cast<std::size_t>(2 * (row * kColumns + column));
            const bool changed = column < kColumns && (!valid_ || cells_[at] != memory[at] || cells_[at + 1] != memory[at + 1]);
            if (changed && start < 0) start = column;
            if (!changed && start >= 0) {
                runs_.push_back({row, start, column - 1});
                start = -1;
            }
        }
    }
    std::copy(memory.begin(), memory.begin() + kPageBytes, cells_.begin());
    valid_ = true;
    return runs_;
}

}  // namespace platform
