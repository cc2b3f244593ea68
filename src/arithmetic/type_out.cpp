/*
 * Shows a text letter by letter by reprinting an ever longer prefix; an empty text costs no time.
 */
#include "arithmetic/type_out.h"

#include "platform/platform.h"
#include "screen/cells.h"

namespace {
constexpr double kSecondsPerLetter = 0.06;
}

void type_out_text(int row, int col, const std::string& text) {
    for (std::size_t i = 1; i <= text.size(); ++i) {
        print_at(row, col, text.substr(0, i));
        platform::wait(kSecondsPerLetter);
    }
}
