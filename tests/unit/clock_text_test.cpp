// The clock's texts as the status field shows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace {

// A time of day takes two digits a part; anything else (a clock gone
// wrong) is shown as printf shows it, never cut or garbled.
TEST(FormatTime, GivesWhatPrintfGives) {
    struct Case { int h, m, s; };
    for (const Case& c : {Case{0, 0, 0}, Case{9, 5, 7}, Case{10, 15, 0}, Case{23, 59, 59}, Case{99, 99, 99},
                          Case{100, 0, 0}, Case{-1, 30, 0}, Case{12, -5, 60}, Case{7, 8, 123}}) {
        char expected[48];
        std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", c.h, c.m, c.s);
        EXPECT_EQ(platform::format_time(c.h, c.m, c.s), expected) << c.h << " " << c.m << " " << c.s;
    }
}

}  // namespace
